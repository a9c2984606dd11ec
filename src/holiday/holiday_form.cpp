/*
 * A dialog to enter or change one holiday working licence (a TATIL row) that belongs to a
 * workplace licence KAYNO, and to print its two documents. openNew and openChange run the start
 * inside runCommand. open() sets the mode and numbers and fits the boxes to the columns;
 * activate() then reads the institution, the workplace panel and either a fresh row or the stored
 * one, and runModal returns the stored TNO. The widgets are bound to TATIL columns through
 * binding_. toScreen and row() move a HolidayLicence onto and off the screen, and stored_ with
 * state_ tell saveStep whether anything changed. opened_ and previewFlag_ decide whether a later
 * activation reloads.
 */
#include "holiday_form.h"

#include "holiday_documents.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>
#include <licences/installation_variants.h>
#include <reports/engine/report_preview.h>
#include <ui/amount_edit.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/field_check.h>
#include <ui/messages.h>
#include <ui/number_edit.h>
#include <ui/upper_line_edit.h>

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace holiday {

namespace {

const QString kTable = QStringLiteral("TATIL");
const QString kNoHolder = QStringLiteral("DİKKAT! Mükellef Sicili Seçili Değil..");
const QString kNoSerial = QStringLiteral("DİKKAT! Rusat Sıra Numarası Belirtilmelidir..");
const QString kSerialEmpty = QStringLiteral("Dikkat! Ruhsat Sıra No Boş Geçilemez..");

// A null column value becomes an empty string.
QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

// openedYear_ is taken once, at construction. When steps_ supplies no calendar year, proposals and
// saves use the year the window was made in. Printer choice and report showing get defaults only
// when the caller left them empty.
TFRMTATILBIL::TFRMTATILBIL(ui::AppContext& context, HolidayFormSteps steps, QWidget* parent)
    : WorkDialog(context.messages, parent), ctx_(context), steps_(std::move(steps)),
      openedYear_(context.now().date().year()) {
    if (!steps_.choosePrinter)
        steps_.choosePrinter = [](QWidget* owner) { return reports::engine::choosePrinter(owner); };
    if (!steps_.showReport)
        steps_.showReport = [this](reports::engine::Layout& l,
                                   const reports::engine::PrinterChoice& printer) {
            reports::engine::ReportPreview::run(l, messages(), this, printer);
        };
    setWindowTitle(QStringLiteral("TATİL GÜNLERİ ÇALIŞMA RUHSATI  RUHSATI"));
    // The window closes only through its commands: no close box, and Esc does nothing.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    build();
}

TFRMTATILBIL::~TFRMTATILBIL() = default;

void TFRMTATILBIL::build() {
    auto* outer = new QVBoxLayout(this);

    auto* workplace = new QGroupBox(QStringLiteral("İŞYERİ DERIVO BİLGİLERİ"), this);
    auto* workplaceForm = new QFormLayout(workplace);
    const QList<std::pair<const char*, QString>> panelRows = {
        {"ADSOY", QStringLiteral("Adı ve Soyadı")},
        {"ISADR", QStringLiteral("İkamet Adresi")},
        {"SNO", QStringLiteral("Ruhsat Sıra No / Yılı")},
        {"ISTUR", QStringLiteral("Faaliyeti")},
        {"UNVANI", QStringLiteral("İşyeri Ünvanı (Adı)")}};
    // panelLabels_ is keyed by these column names. showPanel indexes it with operator[], so its
    // names must stay the same as this list.
    for (const auto& [column, caption] : panelRows) {
        auto* value = new QLabel(workplace);
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(360);
        panelLabels_[QLatin1String(column)] = value;
        workplaceForm->addRow(caption, value);
    }
    outer->addWidget(workplace);

    auto* licence = new QGroupBox(QStringLiteral("TATİL  GÜNLERİ ÇALIŞMA RUHSATI  BİLGİLERİ"), this);
    auto* licenceForm = new QFormLayout(licence);
    auto* sno = new ui::NumberEdit(licence);
    sno->setObjectName(QStringLiteral("SNO"));
    sno->setMaximumWidth(110);
    // The filter catches a double-click here, which proposes the next serial (see eventFilter).
    sno->installEventFilter(this);
    sno->setToolTip(QStringLiteral("Yeni sıra numarası için çift tıklayın"));
    ui::setFieldCaption(sno, QStringLiteral("Ruhsat Sıra No"));
    kaynoLabel_ = new QLabel(licence);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(sno);
    numberRow->addWidget(kaynoLabel_);
    numberRow->addStretch();
    licenceForm->addRow(QStringLiteral("Ruhsat Sıra No"), numberRow);
    for (const auto& [column, caption] : QList<std::pair<const char*, QString>>{
             {"TARIH", QStringLiteral("Ruhsat Tarihi")}, {"MAKTAR", QStringLiteral("Makbuz Tarihi")}}) {
        auto* date = new ui::DateEdit(licence);
        date->setObjectName(QLatin1String(column));
        date->setMaximumWidth(110);
        licenceForm->addRow(caption, date);
    }
    auto* tutar = new ui::AmountEdit(licence);
    tutar->setObjectName(QStringLiteral("TUTAR"));
    tutar->setMaximumWidth(160);
    licenceForm->addRow(QStringLiteral("Alınan Miktar"), tutar);
    auto* makno = new ui::UpperLineEdit(licence);
    makno->setObjectName(QStringLiteral("MAKNO"));
    makno->setMaximumWidth(160);
    licenceForm->addRow(QStringLiteral("Makbuz No"), makno);
    outer->addWidget(licence);

    auto* approver = new QGroupBox(QStringLiteral("ONAYLAYAN"), this);
    auto* approverForm = new QFormLayout(approver);
    auto* onay = new QLineEdit(approver);
    onay->setObjectName(QStringLiteral("ONAY"));
    approverForm->addRow(QStringLiteral("Adı Soyadı"), onay);
    auto* unv = new QPlainTextEdit(approver);
    unv->setObjectName(QStringLiteral("UNV"));
    unv->setMaximumHeight(50);
    unv->setTabChangesFocus(true);
    approverForm->addRow(QStringLiteral("Ünvanı"), unv);
    // The second approver's boxes stay hidden until activate finds ONYDUR "1".
    secondApprover_ = new QWidget(approver);
    auto* second = new QFormLayout(secondApprover_);
    second->setContentsMargins(0, 0, 0, 0);
    auto* onay1 = new QLineEdit(secondApprover_);
    onay1->setObjectName(QStringLiteral("ONAY1"));
    second->addRow(QStringLiteral("Adı Soyadı"), onay1);
    auto* unv1 = new QLineEdit(secondApprover_);
    unv1->setObjectName(QStringLiteral("UNV1"));
    second->addRow(QStringLiteral("Ünvanı"), unv1);
    approverForm->addRow(secondApprover_);
    secondApprover_->hide();
    outer->addWidget(approver);

    // The keys act anywhere in the window through its context menu's entries.
    QAction* save = bindCommand(QStringLiteral("F5 KAYIT"), Qt::Key_F5, [this] { KAYIT(); });
    QAction* cancel = bindCommand(QStringLiteral("F6 VAZGEÇ"), Qt::Key_F6, [this] { VAZGEC(); });
    QAction* print = bindCommand(QStringLiteral("F7 YAZDIR"), Qt::Key_F7, [this] { YAZDIR(); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { commandMenu()->popup(mapToGlobal(at)); });
    // Buttons are not auto-default, so Enter in a box presses none of them. A click triggers the
    // same action as the key.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [this, buttons](const QString& caption, QAction* action) {
        auto* b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("F5- Kayıt"), save);
    button(QStringLiteral("F6-Vazgeç"), cancel);
    // Kept so that YAZDIR can pop the print menu at this button's top-right corner.
    printButton_ = button(QStringLiteral("F7-Yazdır"), print);
    outer->addLayout(buttons);
    printMenu_ = new QMenu(this);
    connect(printMenu_->addAction(QStringLiteral("Ruhsat Başvuru Formu")), &QAction::triggered, this,
            &TFRMTATILBIL::printApplication);
    connect(printMenu_->addAction(QStringLiteral("Ruhsat")), &QAction::triggered, this,
            &TFRMTATILBIL::printCertificate);

    // ONAY1 and UNV1 are bound even while their boxes are hidden, so they are still read and
    // written with the row.
    for (const char* column : {"SNO", "TARIH", "MAKTAR", "TUTAR", "MAKNO", "ONAY", "UNV", "ONAY1", "UNV1"})
        binding_.bind(kTable, QLatin1String(column), this);
}

int TFRMTATILBIL::calendarYear() const {
    return steps_.calendarYear ? steps_.calendarYear() : openedYear_;
}

QWidget* TFRMTATILBIL::field(const QString& column) const {
    return binding_.widget(kTable, column);
}

// A column with no bound widget, or whose widget is neither a plain text edit nor a line edit,
// gives an empty string.
QString TFRMTATILBIL::fieldText(const QString& column) const {
    QWidget* w = field(column);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w)) return multi->toPlainText();
    if (auto* line = qobject_cast<QLineEdit*>(w)) return line->text();
    return {};
}

// The date case is tested before the line edit case, so an empty text clears a date box instead of
// being set as its text.
void TFRMTATILBIL::setFieldText(const QString& column, const QString& text) {
    QWidget* w = field(column);
    if (auto* multi = qobject_cast<QPlainTextEdit*>(w))
        multi->setPlainText(text);
    else if (auto* date = qobject_cast<ui::DateEdit*>(w))
        text.isEmpty() ? date->clearDate() : date->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
}

// Unlike showPanel, an unknown column gives null here rather than inserting an entry.
QLabel* TFRMTATILBIL::panelLabel(const QString& column) const {
    const auto it = panelLabels_.find(column);
    return it == panelLabels_.end() ? nullptr : it->second;
}

// A new row has no TNO, so open gets 0.
void TFRMTATILBIL::startNew(int kayno) {
    open(Mode::New, 0, kayno);
}

void TFRMTATILBIL::startChange(int tno, int kayno) {
    open(Mode::Change, tno, kayno);
}

// If the start throws, runCommand returns false: no dialog is shown and the caller gets nothing.
std::optional<int> TFRMTATILBIL::openNew(int kayno) {
    if (!runCommand([&] { startNew(kayno); })) return std::nullopt;
    return runModal();
}

std::optional<int> TFRMTATILBIL::openChange(int tno, int kayno) {
    if (!runCommand([&] { startChange(tno, kayno); })) return std::nullopt;
    return runModal();
}

// The dialog's result code is not used. Whatever closed the window, the answer is the TNO of the
// row stored at that moment.
std::optional<int> TFRMTATILBIL::runModal() {
    exec();
    return storedTNO();
}

// A new row that was never saved is still Appended and gives nothing. An opened row that is Edited
// gives its TNO even when nothing was changed.
std::optional<int> TFRMTATILBIL::storedTNO() const {
    if (state_ == RowState::Appended || !stored_.TNO) return std::nullopt;
    return stored_.TNO;
}

// opened_ is false while activate runs, so activate reloads whatever state_ says. previewFlag_ is
// cleared so that activate does not return at once. If activate throws, opened_ stays false.
void TFRMTATILBIL::open(Mode mode, int tno, int kayno) {
    mode_ = mode;
    tno_ = tno;
    kayno_ = kayno;
    opened_ = false;
    previewFlag_ = false;
    // Limits of the boxes from the database's own column definitions.
    binding_.fit(ctx_.connection);
    activate();
    opened_ = true;
}

// Only the first row of RTANIM is used. With no row, every value is empty, so ONYDUR is not "1"
// and the second approver stays hidden.
void TFRMTATILBIL::readInstitution() {
    QSqlQuery q = db::run(ctx_.connection,
                          QStringLiteral("SELECT BASKAN,BASKAN1,UNV,UNV1,ACIK,ONYDUR,KURUM FROM RTANIM T"));
    const bool found = q.next();
    const auto value = [&](int i) { return found ? text(q.value(i)) : QString(); };
    BASKAN_ = value(0);
    BASKAN1_ = value(1);
    UNV_ = value(2);
    UNV1_ = value(3);
    ONYDUR_ = value(5);
}

void TFRMTATILBIL::activate() {
    if (previewFlag_) return;
    readInstitution();
    // Visibility is refreshed on every activation, even when the typed row is kept.
    secondApprover_->setVisible(ONYDUR_ == QLatin1String("1"));
    // A row still being typed stays as it is; a fresh opening or a saved row starts again.
    if (opened_ && state_ != RowState::Saved) return;
    // The workplace panel is read again on each fresh start. saveStep depends on its TEKSICNO.
    panel_ = readPanel(ctx_.connection, kayno_);
    showPanel();
    if (mode_ == Mode::New) {
        HolidayLicence h;
        h.KAYNO = kayno_;
        // The institution's titles may be wider than the row's columns: cut to fit.
        const auto fit = [this](const QString& column, const QString& value) {
            for (const ui::FieldBinding::Field& f : binding_.fields())
                if (f.column == column && f.type.length > 0) return value.left(f.type.length).trimmed();
            return value;
        };
        h.ONAY = fit(QStringLiteral("ONAY"), BASKAN_);
        h.UNV = fit(QStringLiteral("UNV"), UNV_);
        if (ONYDUR_ == QLatin1String("1")) {
            h.ONAY1 = fit(QStringLiteral("ONAY1"), BASKAN1_);
            h.UNV1 = fit(QStringLiteral("UNV1"), UNV1_);
        }
        // An empty stored_ with Appended means storedTNO gives nothing and sameAsStored compares
        // against a blank row until the first save.
        stored_ = HolidayLicence{};
        state_ = RowState::Appended;
        toScreen(h);
    } else {
        const std::optional<HolidayLicence> h = readHolidayLicence(ctx_.connection, tno_);
        // The screen is blanked and the state reset before throwing, so no earlier row's values
        // remain. The throw makes runCommand fail, and openChange then shows no window.
        if (!h) {
            stored_ = HolidayLicence{};
            state_ = RowState::Appended;
            toScreen(HolidayLicence{});
            throw db::DbError(QStringLiteral("Tatil ruhsatı kaydı bulunamadı (No %1).").arg(tno_));
        }
        stored_ = *h;
        state_ = RowState::Edited;
        toScreen(*h);
    }
    focusSerial();
}

void TFRMTATILBIL::showPanel() {
    const auto set = [this](const char* column, const QString& value) {
        panelLabels_[QLatin1String(column)]->setText(value);
    };
    set("ADSOY", panel_.ADSOY);
    set("ISADR", panel_.ISADR);
    set("SNO", panel_.found ? QString::number(panel_.SNO) + QStringLiteral(" / ") + panel_.YIL : QString());
    set("ISTUR", panel_.ISTUR);
    set("UNVANI", panel_.UNVANI);
    // A KAYNO of 0 or below leaves the label empty.
    kaynoLabel_->setText(kayno_ > 0 ? QString::number(kayno_) : QString());
}

void TFRMTATILBIL::toScreen(const HolidayLicence& h) {
    // A missing number or amount becomes a null variant, which leaves its box blank.
    const auto number = [](const std::optional<int>& n) { return n ? QVariant(*n) : QVariant(); };
    binding_.setValue(kTable, QStringLiteral("SNO"), number(h.SNO));
    binding_.setValue(kTable, QStringLiteral("TARIH"), h.TARIH);
    binding_.setValue(kTable, QStringLiteral("MAKTAR"), h.MAKTAR);
    binding_.setValue(kTable, QStringLiteral("TUTAR"), h.TUTAR ? QVariant(*h.TUTAR) : QVariant());
    binding_.setValue(kTable, QStringLiteral("MAKNO"), h.MAKNO);
    binding_.setValue(kTable, QStringLiteral("ONAY"), h.ONAY);
    binding_.setValue(kTable, QStringLiteral("UNV"), h.UNV);
    binding_.setValue(kTable, QStringLiteral("ONAY1"), h.ONAY1);
    binding_.setValue(kTable, QStringLiteral("UNV1"), h.UNV1);
}

// TNO comes from stored_, not from the screen, and KAYNO from the opening. Only the bound columns
// are taken from the boxes.
HolidayLicence TFRMTATILBIL::row() const {
    HolidayLicence h;
    h.TNO = stored_.TNO;
    h.KAYNO = kayno_;
    const auto v = [this](const char* column) { return binding_.value(kTable, QLatin1String(column)); };
    if (!v("SNO").isNull()) h.SNO = v("SNO").toInt();
    h.TARIH = v("TARIH").toDate();
    h.MAKTAR = v("MAKTAR").toDate();
    if (!v("TUTAR").isNull()) h.TUTAR = v("TUTAR").toDouble();
    h.MAKNO = text(v("MAKNO"));
    h.ONAY = text(v("ONAY"));
    h.UNV = text(v("UNV"));
    h.ONAY1 = text(v("ONAY1"));
    h.UNV1 = text(v("UNV1"));
    return h;
}

bool TFRMTATILBIL::sameAsStored() const {
    return row() == stored_;
}

void TFRMTATILBIL::focusSerial() {
    if (QWidget* sno = field(QStringLiteral("SNO"))) sno->setFocus();
}

// The double-click is consumed even outside New mode, where proposeSerial does nothing. An error
// from the proposal is handled by runCommand.
bool TFRMTATILBIL::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick && watched == field(QStringLiteral("SNO"))) {
        runCommand([this] { proposeSerial(); });
        return true;
    }
    return WorkDialog::eventFilter(watched, event);
}

// In New mode, this reactivation after a save starts a fresh blank row; in Change mode it reads
// the stored row again.
void TFRMTATILBIL::changeEvent(QEvent* event) {
    WorkDialog::changeEvent(event);
    // Only a saved row makes a later activation do anything; a failing read is then shown once,
    // not again each time its own message box closes.
    if (event->type() == QEvent::ActivationChange && opened_ && isActiveWindow() &&
        state_ == RowState::Saved && !previewFlag_)
        runCommand([this] { activate(); });
}

// Only a new row gets a proposal, computed for calendarYear(); a changed row keeps its serial.
void TFRMTATILBIL::proposeSerial() {
    if (mode_ != Mode::New) return;
    binding_.setValue(kTable, QStringLiteral("SNO"), nextSerial(ctx_.connection, calendarYear()));
}

// The checks run in order: holder, serial present, field checks, then the write. The first failing
// check shows its message and stops the rest.
TFRMTATILBIL::StepResult TFRMTATILBIL::saveStep() {
    if (panel_.TEKSICNO == 0) {
        messages().warn(kNoHolder);
        return StepResult::Stopped;
    }
    // Only a blank serial is refused here; a serial of 0 passes. KAYIT refuses 0 before it calls
    // this step, but the print path does not.
    if (qobject_cast<ui::NumberEdit*>(field(QStringLiteral("SNO")))->isBlank()) {
        messages().warn(kNoSerial);
        focusSerial();
        return StepResult::Stopped;
    }
    // An impossible date, a number beyond its column or a character the database cannot hold is
    // never stored.
    if (!checkFields()) return StepResult::Stopped;
    // A saved row with nothing changed since counts as saved without another write.
    if (state_ == RowState::Saved && sameAsStored()) return StepResult::Saved;
    HolidayLicence h = row();
    // A row counts as an insert when it has no TNO or a TNO of 0. Only an insert gets today's date
    // when the licence date was left empty.
    const bool inserting = !h.TNO || *h.TNO == 0;
    if (inserting && !h.TARIH.isValid()) h.TARIH = ctx_.now().date();
    const SaveOutcome outcome = saveHolidayLicence(ctx_.connection, h, calendarYear());
    switch (outcome) {
    case SaveOutcome::Saved:
        // stored_ and the screen take h as it is after saveHolidayLicence, so whatever that call
        // sets on the row is kept and shown.
        stored_ = h;
        state_ = RowState::Saved;
        toScreen(h);
        return StepResult::Saved;
    case SaveOutcome::LicenceGone:
        messages().warn(QStringLiteral(
            "DİKKAT! Bu tatil ruhsatının bağlı olduğu işyeri ruhsatı başka bir iş istasyonunda silinmiş. "
            "Kayıt yapılmadı."));
        break;
    case SaveOutcome::Gone:
        messages().warn(
            QStringLiteral("DİKKAT! Bu tatil ruhsatı, siz açtıktan sonra başka bir iş istasyonunda silinmiş. "
                           "Kayıt yapılmadı.\nYazdıklarınız ekranda duruyor; F6 ile çıkabilirsiniz."));
        break;
    case SaveOutcome::KaynoTooLarge:
        messages().warn(QStringLiteral("DİKKAT! Bu işyeri ruhsatının kayıt numarası (%1), tatil ruhsatı "
                                       "tablosunun alabileceği en büyük kayıt numarasından (%2) büyük. Bu "
                                       "ruhsata Tatil Günleri Çalışma Ruhsatı verilemez; kayıt yapılmadı.")
                            .arg(kayno_)
                            .arg(numberLimits(ctx_.connection).KAYNO));
        break;
    case SaveOutcome::NumbersUsedUp:
        messages().warn(QStringLiteral("DİKKAT! Tatil ruhsatı numaraları tükendi: tablo en fazla %1 numara "
                                       "alabilir. Kayıt yapılmadı.")
                            .arg(numberLimits(ctx_.connection).TNO));
        break;
    }
    // Every outcome other than Saved leaves state_, stored_ and the typed values as they were.
    return StepResult::Stopped;
}

// The serial box's own check runs first, then a blank or 0 serial is refused. Example: a typed 0
// gives kSerialEmpty and focus returns to the box.
void TFRMTATILBIL::KAYIT() {
    auto* sno = qobject_cast<ui::NumberEdit*>(field(QStringLiteral("SNO")));
    if (!sno->check(messages())) return;
    if (sno->isBlank() || sno->value().value_or(0) == 0) {
        messages().warn(kSerialEmpty);
        focusSerial();
        return;
    }
    // The window stays open with everything typed when the save step stopped at its message.
    if (saveStep() == StepResult::Saved) closeWith(1);
}

// Every way of closing clears previewFlag_, so the next opening's activation is not skipped.
void TFRMTATILBIL::done(int result) {
    previewFlag_ = false;
    WorkDialog::done(result);
}

void TFRMTATILBIL::VAZGEC() {
    closeWith(0);
}

void TFRMTATILBIL::YAZDIR() {
    printMenu_->popup(printButton_->mapToGlobal(QPoint(printButton_->width(), 0)));
}

// A printer is chosen, the row is saved, the form is shown, and then the window closes. It returns
// 1 only when the row ended up Saved.
void TFRMTATILBIL::printApplication() {
    runCommand([this] {
        reports::engine::PrinterChoice printer;
        std::optional<HolidayDocumentInput> in = documentInput(printer);
        if (!in) return;
        reports::engine::Layout layout = TQRTATIL1(*in);
        steps_.showReport(layout, printer);
        closeWith(state_ == RowState::Saved ? 1 : 0);
    });
}

// Unlike the application form, the window stays open after the certificate.
void TFRMTATILBIL::printCertificate() {
    runCommand([this] {
        reports::engine::PrinterChoice printer;
        std::optional<HolidayDocumentInput> in = documentInput(printer);
        if (!in) return;
        reports::engine::Layout layout = TQRTATIL2(*in);
        // Returning from the preview must not start another row.
        previewFlag_ = true;
        steps_.showReport(layout, printer);
    });
}

// Cancelling the printer choice returns nothing before any save. Otherwise the document is built
// from row(), the values on screen, even when the save stopped. The institution name comes from
// the context, and the second official from RTANIM.
std::optional<HolidayDocumentInput> TFRMTATILBIL::documentInput(reports::engine::PrinterChoice& printer) {
    const std::optional<reports::engine::PrinterChoice> chosen = steps_.choosePrinter(this);
    if (!chosen) return std::nullopt;
    printer = *chosen;
    // The print goes on whether or not the save step stopped at one of its messages.
    saveStep();
    HolidayDocumentInput in;
    in.row = row();
    in.panel = panel_;
    in.extras = readApplicationExtras(ctx_.connection, kayno_);
    in.KURUM = ctx_.institution.KURUM;
    in.BASKAN1 = BASKAN1_;
    in.UNV1 = UNV1_;
    in.LOGO = ctx_.logo.toImage();
    in.KENAR = ctx_.border.toImage();
    in.buildingLine = licences::InstallationVariants::read(ctx_.registry).buildingLine;
    return in;
}

} // namespace holiday
