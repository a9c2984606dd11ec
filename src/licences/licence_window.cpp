/*
 * Builds and runs the licence form. Layout helpers create boxes named after ISACMA columns;
 * finishLayout binds them through binding_ and wires the command keys and the number check.
 * openNew and openChange fill record_ and push it to the boxes with toScreen, and fromScreen
 * copies the boxes back. saveStep passes record_ to insertLicence or updateLicence and turns each
 * SaveOutcome into a message, a reread or an overwrite. read_ holds the licence as last read or
 * stored, for the change check, and each print entry first saves, then builds a CertificateInput
 * and hands the layout to steps_.showReport.
 */
#include "licence_window.h"

#include "certificates.h"
#include "licence_store.h"

#include <db/connection.h>
#include <db/statements.h>
#include <reports/engine/layout.h>
#include <reports/engine/report_preview.h>
#include <ui/amount_edit.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/field_check.h>
#include <ui/messages.h>
#include <ui/neighbourhood_street.h>
#include <ui/number_edit.h>
#include <ui/upper_line_edit.h>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace licences {

namespace {

const QString kTable = QStringLiteral("ISACMA");
const QString kDuplicate = QStringLiteral("DİKKAT! Bu Sicil Numarası Kullanılmıştır..");

// The six initials columns. The same names are read from RTANIM by institutionOfficials, so they
// serve both as the licence columns and as the institution's defaults.
const QStringList kInitials = {QStringLiteral("MEMUR1"), QStringLiteral("MUNV1"),  QStringLiteral("MEMUR2"),
                               QStringLiteral("MUNV2"),  QStringLiteral("MEMUR3"), QStringLiteral("MUNV3")};

// Role number and column, e.g. role 2 with "AD" gives "2:AD", so each of the three panels keeps
// its own labels under the same column names.
QString panelKey(LicenceWindow::Role role, const QString& what) {
    return QString::number(int(role)) + QLatin1Char(':') + what;
}

} // namespace

// When the caller gives no showReport step, reports open in the preview.
LicenceWindow::LicenceWindow(ui::AppContext& context, LicenceFormSteps steps, Options options,
                             QWidget* parent)
    : WorkDialog(context.messages, parent), ctx_(context), steps_(std::move(steps)),
      options_(std::move(options)), variants_(InstallationVariants::read(context.registry)) {
    if (!steps_.showReport)
        steps_.showReport = [this](reports::engine::Layout& l) {
            reports::engine::ReportPreview::run(l, messages(), this);
        };
    setWindowTitle(options_.title);
}

LicenceWindow::~LicenceWindow() {
    // Closing a window that is still shown moves the focus out of the number field; its check must
    // not run on a window that is going away.
    if (QLineEdit* sno = field(QStringLiteral("SNO"))) disconnect(sno, nullptr, this, nullptr);
}

// The object name is the column, which is how binding_ and field() find the box.
QLineEdit* LicenceWindow::line(const QString& column, bool upper, QWidget* parent) {
    QLineEdit* e = upper ? new ui::UpperLineEdit(parent) : new QLineEdit(parent);
    e->setObjectName(column);
    return e;
}

// Whole numbers and amounts have the kit's boxes; the binding fits them to their columns (range,
// decimals, the name in a refusal).
QLineEdit* LicenceWindow::number(const QString& column, QWidget* parent) {
    auto* e = new ui::NumberEdit(parent);
    e->setObjectName(column);
    return e;
}

QLineEdit* LicenceWindow::amount(const QString& column, QWidget* parent) {
    auto* e = new ui::AmountEdit(parent);
    e->setObjectName(column);
    return e;
}

QPlainTextEdit* LicenceWindow::multi(const QString& column, QWidget* parent) {
    auto* e = new QPlainTextEdit(parent);
    e->setObjectName(column);
    return e;
}

// The tabs live inside body_, so disabling body_ disables every page while widgets added later to
// the outer layout, such as the template panel and the buttons, stay usable.
QVBoxLayout* LicenceWindow::startLayout() {
    auto* outer = new QVBoxLayout(this);
    body_ = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body_);
    pages_ = new QTabWidget(body_);
    bodyLayout->addWidget(pages_);
    return outer;
}

// A row whose caption is empty gets no label, and panelText then returns empty for it. The address
// row uses the key passed in, so the panel shows EVADR or ISADR.
QGroupBox* LicenceWindow::personPanel(QWidget* parent, const QString& title, Role role,
                                      const PanelCaptions& captions, const QString& address,
                                      const QString& pickCaption) {
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    const std::pair<QString, QString> rows[] = {
        {captions.number, QStringLiteral("TEKSICNO")}, {captions.identity, QStringLiteral("TCKNO")},
        {captions.name, QStringLiteral("AD")},         {captions.father, QStringLiteral("BABA")},
        {captions.birth, QStringLiteral("DYTAR")},     {captions.address, address}};
    for (const auto& [caption, key] : rows) {
        if (caption.isEmpty()) continue;
        auto* value = new QLabel(box);
        value->setFrameShape(QFrame::StyledPanel);
        value->setMinimumWidth(320);
        value->setWordWrap(true);
        panels_.insert(panelKey(role, key), value);
        form->addRow(caption, value);
    }
    form->addRow(QString(), commandButton(
                                pickCaption, QKeySequence(), [this, role] { pick(role); }, box));
    return box;
}

// The father row is left out through its empty caption.
QGroupBox* LicenceWindow::managerPanel(QWidget* parent, const QString& title, const QString& identityCaption,
                                       const QString& address) {
    return personPanel(parent, title, Role::Manager,
                       {QStringLiteral("Mesul Müdür"), identityCaption, QStringLiteral("Adı ve Soyadı"),
                        QString(), QStringLiteral("D.Yeri-Tarihi"), QStringLiteral("İkamet Adresi")},
                       address, QStringLiteral("Mesul Müdür Seç"));
}

// The SNO caption is the name used when a value is refused.
QHBoxLayout* LicenceWindow::numberRow(QWidget* parent) {
    auto* sno = number(QStringLiteral("SNO"), parent);
    ui::setFieldCaption(sno, QStringLiteral("Ruhsat Sıra No"));
    auto* yil = line(QStringLiteral("YIL"), true, parent);
    sno->setMaximumWidth(110);
    yil->setMaximumWidth(70);
    yearWrite_ = new QCheckBox(QStringLiteral("Yılı Yaz"), parent);
    state_ = new QComboBox(parent);
    // Index 0 is stored as DURUM "A" and index 1 as "K" (fromScreen).
    state_->addItems({QStringLiteral("Açık"), QStringLiteral("Kapalı")});
    auto* row = new QHBoxLayout;
    row->addWidget(sno);
    row->addWidget(new QLabel(QStringLiteral("Yılı"), parent));
    row->addWidget(yil);
    row->addWidget(yearWrite_);
    row->addStretch();
    row->addWidget(state_);
    return row;
}

// Index -1 means no class; saveStep stores the index as SINIF text "0" to "2", and openChange maps
// it back.
QComboBox* LicenceWindow::makeClassBox(QWidget* parent) {
    class_ = new QComboBox(parent);
    class_->addItems({QStringLiteral("1. Sınıf"), QStringLiteral("2. Sınıf"), QStringLiteral("3. Sınıf")});
    class_->setCurrentIndex(-1);
    return class_;
}

ui::DateEdit* LicenceWindow::makeIssueDate(QWidget* parent) {
    issueDate_ = new ui::DateEdit(parent);
    issueDate_->setObjectName(QStringLiteral("VERTAR"));
    return issueDate_;
}

// ISKOD is read-only and fromScreen skips it; only pickType and addActivity set it, in both the
// box and record_.
QHBoxLayout* LicenceWindow::activityRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(line(QStringLiteral("FAALIYET"), true, parent), 1);
    auto* iskod = number(QStringLiteral("ISKOD"), parent);
    iskod->setReadOnly(true);
    iskod->setMaximumWidth(60);
    row->addWidget(iskod);
    row->addWidget(commandButton(
        QStringLiteral("..."), QKeySequence(), [this] { pickType(); }, parent));
    return row;
}

void LicenceWindow::makePlaces(QWidget* parent, const QString& neighbourhoods, const QString& streets) {
    neighbourhood_ = new QComboBox(parent);
    street_ = new QComboBox(parent);
    places_ = new ui::NeighbourhoodStreet(
        ctx_.connection, neighbourhood_, street_, {neighbourhoods, streets}, false,
        [this](const std::function<void()>& f) { runCommand(f); }, this);
}

QHBoxLayout* LicenceWindow::cadastreRow(QWidget* parent) {
    auto* row = new QHBoxLayout;
    for (const auto& [column, caption] :
         {std::pair{"ADA", "Ada"}, std::pair{"PAFTA", "Pafta"}, std::pair{"PARSEL", "Parsel"}}) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), parent));
        row->addWidget(line(QLatin1String(column), true, parent));
    }
    return row;
}

// The second approver rows are shown only when the institution's ONYDUR is "1" (openingSteps).
QGroupBox* LicenceWindow::approverGroup(QWidget* parent) {
    auto* approver = new QGroupBox(QStringLiteral("Onaylayan"), parent);
    auto* form = new QFormLayout(approver);
    form->addRow(QStringLiteral(" Adı Soyadı"), line(QStringLiteral("ONAYLAYAN"), false, approver));
    auto* unv = multi(QStringLiteral("ONAYUNV"), approver);
    unv->setMaximumHeight(50);
    form->addRow(QStringLiteral(" Ünvanı"), unv);
    secondApprover_ = new QWidget(approver);
    auto* second = new QFormLayout(secondApprover_);
    second->setContentsMargins(0, 0, 0, 0);
    second->addRow(QStringLiteral(" Adı Soyadı"), line(QStringLiteral("ONAYLAYAN1"), false, secondApprover_));
    auto* unv1 = multi(QStringLiteral("ONAYUNV1"), secondApprover_);
    unv1->setMaximumHeight(50);
    second->addRow(QStringLiteral(" Ünvanı"), unv1);
    form->addRow(secondApprover_);
    return approver;
}

// Row i holds MEMURi and MUNVi, the same columns listed in kInitials.
QGroupBox* LicenceWindow::initialsGroup(QWidget* parent) {
    auto* initials = new QGroupBox(QStringLiteral("Paraf"), parent);
    auto* grid = new QGridLayout(initials);
    grid->addWidget(new QLabel(QStringLiteral(" Adı Soyadı"), initials), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral(" Ünvanı"), initials), 0, 1);
    for (int i = 1; i <= 3; ++i) {
        grid->addWidget(line(QStringLiteral("MEMUR%1").arg(i), false, initials), i, 0);
        grid->addWidget(line(QStringLiteral("MUNV%1").arg(i), false, initials), i, 1);
    }
    return initials;
}

QPlainTextEdit* LicenceWindow::explanations(QWidget* parent) {
    auto* acik = multi(QStringLiteral("ACIK"), parent);
    addTemplateEntry(acik);
    return acik;
}

// The context menu entry opens the template panel, whose choice fills ACIK.
void LicenceWindow::addTemplateEntry(QWidget* widget) {
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* fromTemplate = new QAction(QStringLiteral("Şablondan Getir"), widget);
    connect(fromTemplate, &QAction::triggered, this, [this] { runCommand([this] { showTemplates(); }); });
    widget->addAction(fromTemplate);
}

void LicenceWindow::finishLayout(QVBoxLayout* outer, const QString& cancelCaption,
                                 const QList<std::pair<QString, std::function<void()>>>& morePrintEntries,
                                 const QStringList& initialsDoubleClick) {
    // Template panel over the window.
    templatePanel_ = new QFrame(this);
    templatePanel_->setFrameShape(QFrame::Box);
    auto* tl = new QVBoxLayout(templatePanel_);
    auto* th = new QHBoxLayout;
    th->addWidget(new QLabel(QStringLiteral("Açıklama Şablonları"), templatePanel_));
    th->addWidget(commandButton(
        QStringLiteral("X"), QKeySequence(), [this] { closeTemplates(); }, templatePanel_));
    tl->addLayout(th);
    templates_ = new QListWidget(templatePanel_);
    templates_->setToolTip(QStringLiteral("Seçmek için çıft tıklayın.."));
    connect(templates_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { runCommand([&] { chooseTemplate(templates_->row(item)); }); });
    tl->addWidget(templates_);
    templatePanel_->hide();
    outer->addWidget(templatePanel_);

    // Command buttons and keys.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // KAYIT and the print entries guard themselves (the tests call them as they are); the key and
    // the button run the unguarded step, so that each path goes through the boundary once.
    buttons->addWidget(commandButton(QStringLiteral("F5-Kayıt"), Qt::Key_F5, [this] { saveAndClose(); }));
    buttons->addWidget(commandButton(cancelCaption, Qt::Key_F6, [this] { IPTAL(); }));
    printButton_ = commandButton(QStringLiteral("F7-Yazdır"), Qt::Key_F7, [this] { YAZDIR(); });
    // A right click on the print button opens the same menu as a left click.
    printButton_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(printButton_, &QWidget::customContextMenuRequested, this, [this] { YAZDIR(); });
    buttons->addWidget(printButton_);
    outer->addLayout(buttons);
    printMenu_ = new QMenu(this);
    connect(printMenu_->addAction(QStringLiteral("İşyeri Açma Ruhsatı")), &QAction::triggered, this,
            &LicenceWindow::printLicence);
    connect(printMenu_->addAction(QStringLiteral("Mesul Müdür Belgesi")), &QAction::triggered, this,
            &LicenceWindow::printManager);
    for (const auto& [caption, command] : morePrintEntries)
        connect(printMenu_->addAction(caption), &QAction::triggered, this, command);

    // Every column of the licence that has a box of its name on the window.
    for (const QString& column : Licence::columns())
        binding_.bind(kTable, column, this);
    // SNO and YIL, plus any columns the caller names, get the double-click handling of
    // eventFilter.
    for (const QString& column :
         QStringList{QStringLiteral("SNO"), QStringLiteral("YIL")} + initialsDoubleClick)
        field(column)->installEventFilter(this);
    // Leaving the number box checks the number against the year's stored licences.
    connect(field(QStringLiteral("SNO")), &QLineEdit::editingFinished, this,
            [this] { runCommand([this] { checkNumber(); }); });
}

// A double click on SNO or YIL proposes a number, and on any other filtered box fills the
// initials. Returning true consumes the event, so the box does not handle the double click itself.
bool LicenceWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        const QString name = watched->objectName();
        if (name == QLatin1String("SNO") || name == QLatin1String("YIL"))
            runCommand([this] { proposeNumber(); });
        else
            runCommand([this] { fillInitials(); });
        return true;
    }
    return WorkDialog::eventFilter(watched, event);
}

// A null or empty key returns empty without a query; otherwise the first column of the first row.
QString LicenceWindow::lookup(const QString& sql, const QVariant& key) const {
    if (key.isNull() || key.toString().isEmpty()) return {};
    QSqlQuery q = db::run(ctx_.connection, sql, {key});
    return q.next() ? q.value(0).toString() : QString();
}

// A memo that arrives as bytes is decoded as UTF-8; any other value is converted as text.
QString LicenceWindow::memoText(const QVariant& value) {
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                   : value.toString();
}

QSqlRecord LicenceWindow::institutionOfficials() const {
    QSqlQuery q =
        db::run(ctx_.connection,
                QStringLiteral(
                    "SELECT BASKAN,BASKAN1,UNV,UNV1,MEMUR1,MEMUR2,MEMUR3,MUNV1,MUNV2,MUNV3 FROM RTANIM T"));
    // Without an institution row every value reads as empty.
    return q.next() ? q.record() : QSqlRecord();
}

// A null key clears the box, and so does a key no item carries, since findData then returns -1.
void LicenceWindow::setComboKey(QComboBox* box, const QVariant& key) {
    box->setCurrentIndex(key.isNull() ? -1 : box->findData(key.toInt()));
}

// Shared by openNew and openChange. It resets people, page and template panel and reloads the
// lists; clearing checkedNumber_ makes the first number typed be checked again.
void LicenceWindow::openingSteps() {
    // Limits of the boxes from the database's own column definitions.
    binding_.fit(ctx_.connection);
    holderPickPending_ = false;
    holder_ = partner_ = manager_ = Person{};
    for (Role r : {Role::Holder, Role::Partner, Role::Manager})
        showPerson(r, Person{});
    pages_->setCurrentIndex(0);
    templatePanel_->hide();
    body_->setEnabled(true);
    loadOwnLists();
    places_->load();
    secondApprover_->setVisible(ctx_.institution.ONYDUR == QLatin1String("1"));
    checkedNumber_.clear();
}

// openingNumber_ 0 means every number typed is checked. Defaults: VERTAR today, DURUM "A", YIL the
// working year, approver and title from the institution.
void LicenceWindow::openNew(const QString& kind) {
    mode_ = Mode::New;
    openingNumber_ = 0;
    openingSteps();
    record_ = Licence{};
    const QSqlRecord officials = institutionOfficials();
    const auto inst = [&](const char* column) { return officials.value(QLatin1String(column)); };
    record_.set(QStringLiteral("VERTAR"), ctx_.now().date());
    record_.set(QStringLiteral("DURUM"), QStringLiteral("A"));
    record_.set(QStringLiteral("YIL"), ctx_.settings.YIL);
    record_.set(QStringLiteral("ONAYLAYAN"), inst("BASKAN"));
    record_.set(QStringLiteral("ONAYUNV"), inst("UNV"));
    if (ctx_.institution.ONYDUR == QLatin1String("1")) {
        record_.set(QStringLiteral("ONAYLAYAN1"), inst("BASKAN1"));
        record_.set(QStringLiteral("ONAYUNV1"), inst("UNV1"));
    }
    // Initials are copied only when the institution's TUR is "3" or the buildingLine variant is
    // set.
    if (ctx_.institution.TUR == QLatin1String("3") || variants_.buildingLine)
        for (const QString& column : kInitials)
            record_.set(column, inst(column.toLatin1().constData()));
    record_.set(QStringLiteral("TUR"), kind);
    newOwnDefaults();
    toScreen();
    state_->setCurrentIndex(0);
    field(QStringLiteral("SNO"))->setFocus();
    // The holder pick waits for the window to be shown: a visible window schedules it here,
    // otherwise showEvent does.
    holderPickPending_ = true;
    if (isVisible()) QTimer::singleShot(0, this, [this] { pickPendingHolder(); });
}

void LicenceWindow::showEvent(QShowEvent* event) {
    WorkDialog::showEvent(event);
    if (holderPickPending_) QTimer::singleShot(0, this, [this] { pickPendingHolder(); });
}

// The flag is cleared before the pick, so when both openNew and showEvent scheduled it the picker
// still opens once. Focus goes back to SNO afterwards.
void LicenceWindow::pickPendingHolder() {
    if (!holderPickPending_ || !isVisible()) return;
    holderPickPending_ = false;
    runCommand([this] { pick(Role::Holder); });
    field(QStringLiteral("SNO"))->setFocus();
}

// read_ keeps the licence as read, for the change check in updateLicence; openingNumber_ keeps the
// record's own number from being refused as used.
void LicenceWindow::openChange(int kayno) {
    mode_ = Mode::Change;
    openingSteps();
    record_ = readLicence(ctx_.connection, kayno);
    read_ = record_;
    ctx_.handOff.currentLicence = kayno;
    openingNumber_ = record_.SNO();
    toScreen();
    const struct {
        const char* column;
        Role role;
    } people[] = {{"TEKSICNO", Role::Holder}, {"TEKSICNO1", Role::Partner}, {"MUDUR", Role::Manager}};
    for (const auto& p : people) {
        // A person column of zero keeps the empty panel set by openingSteps.
        const int sicil = record_.number(QLatin1String(p.column));
        if (sicil > 0)
            showPerson(p.role, readPerson(ctx_.connection, sicil,
                                          p.role == Role::Manager && options_.managerStatement));
    }
    // SINIF "1" selects index 1; text that is not a number, or lies outside 0 to 2, gives -1.
    const QString sinif = record_.text(QStringLiteral("SINIF"));
    if (!sinif.isEmpty()) {
        bool ok = false;
        const int n = sinif.toInt(&ok);
        class_->setCurrentIndex(ok && n >= 0 && n <= 2 ? n : -1);
    }
    state_->setCurrentIndex(record_.text(QStringLiteral("DURUM")) == QLatin1String("K") ? 1 : 0);
    changeOwnSteps();
    field(QStringLiteral("SNO"))->setFocus();
}

// Every bound box gets its column's value, and neighbourhood and street are set from their codes.
void LicenceWindow::toScreen() {
    for (const ui::FieldBinding::Field& f : binding_.fields())
        binding_.setValue(f.table, f.column, record_.value(f.column));
    places_->setCodes(record_.value(QStringLiteral("MKOD")), record_.value(QStringLiteral("CKOD")));
}

void LicenceWindow::fromScreen() {
    for (const ui::FieldBinding::Field& f : binding_.fields())
        if (f.column != QLatin1String("ISKOD")) // set by the type picks only
            record_.set(f.column, binding_.value(f.table, f.column));
    // A missing code is stored as a null value.
    const auto code = [](std::optional<int> c) { return c ? QVariant(*c) : QVariant(); };
    record_.set(QStringLiteral("MKOD"), code(places_->neighbourhood()));
    record_.set(QStringLiteral("CKOD"), code(places_->street()));
    record_.set(QStringLiteral("DURUM"),
                state_->currentIndex() == 1 ? QStringLiteral("K") : QStringLiteral("A"));
}

// Null when the column has no box or its box is not a line edit (ACIK, for example, is a
// QPlainTextEdit).
QLineEdit* LicenceWindow::field(const QString& column) const {
    return qobject_cast<QLineEdit*>(binding_.widget(kTable, column));
}

QPlainTextEdit* LicenceWindow::textField(const QString& column) const {
    return qobject_cast<QPlainTextEdit*>(binding_.widget(kTable, column));
}

QString LicenceWindow::panelText(Role role, const QString& what) const {
    const QLabel* l = panels_.value(panelKey(role, what));
    return l ? l->text() : QString();
}

// Besides the labels, the person is kept in holder_, partner_ or manager_, which fillInput passes
// to the certificates. Both addresses are set; only the key the panel was built with has a label.
void LicenceWindow::showPerson(Role role, const Person& p) {
    const auto set = [&](const char* what, const QString& text) {
        if (QLabel* l = panels_.value(panelKey(role, QLatin1String(what)))) l->setText(text);
    };
    set("TEKSICNO", p.TEKSICNO > 0 ? QString::number(p.TEKSICNO) : QString());
    set("TCKNO", p.TCKNO);
    set("AD", options_.panelNameByType ? p.name() : p.ADSOY);
    set("BABA", p.BABA);
    set("DYTAR", p.DYTAR);
    set("EVADR", p.EVADR);
    set("ISADR", p.ISADR);
    (role == Role::Holder ? holder_ : role == Role::Partner ? partner_ : manager_) = p;
}

// No picker, or a cancelled pick, changes nothing. The column is set directly in record_, because
// the panel labels are not bound.
void LicenceWindow::pick(Role role) {
    if (!steps_.pickPerson) return;
    const std::optional<int> chosen = steps_.pickPerson();
    if (!chosen) return;
    const Person p = readPerson(ctx_.connection, *chosen, role == Role::Manager && options_.managerStatement);
    const char* column = role == Role::Holder ? "TEKSICNO" : role == Role::Partner ? "TEKSICNO1" : "MUDUR";
    record_.set(QLatin1String(column), *chosen);
    showPerson(role, p);
}

void LicenceWindow::pickHolder() {
    pick(Role::Holder);
}
void LicenceWindow::pickPartner() {
    pick(Role::Partner);
}
void LicenceWindow::pickManager() {
    pick(Role::Manager);
}

// ISKOD goes into both the box and record_, since fromScreen never reads it; FAALIYET gets the
// type's name from ISTUR.
void LicenceWindow::pickType() {
    if (!steps_.pickType) return;
    const std::optional<int> iskod = steps_.pickType();
    if (!iskod) return;
    field(QStringLiteral("ISKOD"))->setText(QString::number(*iskod));
    record_.set(QStringLiteral("ISKOD"), *iskod);
    field(QStringLiteral("FAALIYET"))
        ->setText(lookup(QStringLiteral("SELECT ISTUR FROM ISTUR WHERE ISKOD=:K"), *iskod));
}

// Unlike pickType, this leaves FAALIYET as it is.
void LicenceWindow::addActivity() {
    if (!steps_.addActivity) return;
    const std::optional<int> iskod = steps_.addActivity();
    if (!iskod) return;
    field(QStringLiteral("ISKOD"))->setText(QString::number(*iskod));
    record_.set(QStringLiteral("ISKOD"), *iskod);
}

// Runs only when the number box is empty or 0. The year is filled first (when proposeFillsYear is
// set), so the query uses the year the box will show; with a highest SNO of 41 the box gets 42,
// which is then checked.
void LicenceWindow::proposeNumber() {
    QLineEdit* sno = field(QStringLiteral("SNO"));
    if (sno->text().trimmed().toInt() != 0) return;
    QLineEdit* yil = field(QStringLiteral("YIL"));
    if (options_.proposeFillsYear && yil->text().trimmed().isEmpty()) yil->setText(ctx_.settings.YIL);
    const int next = licences::proposeNumber(ctx_.connection, yil->text());
    sno->setText(QString::number(next));
    checkNumber();
}

// Always returns false, so callers can write "return refuse(...)"; the box's page is shown before
// focus moves to it.
bool LicenceWindow::refuse(const QString& text, const QString& column) {
    messages().warn(text);
    QWidget* w = binding_.widget(kTable, column);
    showPageOf(w);
    if (w) w->setFocus();
    return false;
}

// A QTabWidget keeps its pages in a QStackedWidget, so the ancestor whose parent is that stack is
// the page to make current.
void LicenceWindow::showPageOf(QWidget* w) {
    for (QWidget* p = w; p && p != this; p = p->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(p);
}

const QString LicenceWindow::kNoType = QStringLiteral("Dikkat! İşyerinin Faaliyetini Giriniz..");
const QString LicenceWindow::kNoName = QStringLiteral("Dikkat! İşyeri Ünvanını Giriniz..");

// Checks run in the order SNO, ISKOD (only with withType), UNVANI, and each refusal puts the focus
// on the SNO box.
bool LicenceWindow::numberTypeNameChecks(bool withType) {
    const QString sno = QStringLiteral("SNO");
    if (record_.SNO() <= 0) return refuse(QStringLiteral("Dikkat! Ruhsat Sıra No Boş Geçilemez.."), sno);
    if (withType && record_.number(QStringLiteral("ISKOD")) == 0) return refuse(kNoType, sno);
    if (record_.text(QStringLiteral("UNVANI")).isEmpty()) return refuse(kNoName, sno);
    return true;
}

// The refused number is selected so the clerk can type over it.
void LicenceWindow::numberRefused() {
    refuse(kDuplicate, QStringLiteral("SNO"));
    field(QStringLiteral("SNO"))->selectAll();
}

// checking_ makes any call made while a check runs return true at once.
bool LicenceWindow::checkNumber() {
    if (checking_) return true;
    const int sno = field(QStringLiteral("SNO"))->text().trimmed().toInt();
    const QString yil = field(QStringLiteral("YIL"))->text();
    // Only a change of the number is checked; a refused number stays until the clerk corrects it.
    const QString key = QString::number(sno) + QLatin1Char('/') + yil;
    // Number 12 with year text Y gives key "12/Y". Once accepted, the same key returns true
    // without a query; a used number leaves checkedNumber_ as it was, so the next check queries
    // again.
    if (sno <= 0 || sno == openingNumber_ || key == checkedNumber_) return true;
    checking_ = true;
    const bool used = numberUsed(ctx_.connection, sno, yil);
    if (used)
        numberRefused();
    else
        checkedNumber_ = key;
    checking_ = false;
    return !used;
}

// Only empty boxes are filled, so initials already typed are kept.
void LicenceWindow::fillInitials() {
    const QSqlRecord officials = institutionOfficials();
    for (const QString& column : kInitials)
        if (field(column)->text().isEmpty()) field(column)->setText(officials.value(column).toString());
}

// Each item shows BASLIK and carries the ACIK text; the form body is disabled until the panel is
// closed.
void LicenceWindow::showTemplates() {
    templates_->clear();
    QSqlQuery q =
        db::run(ctx_.connection, QStringLiteral("SELECT KAYNO,BASLIK,ACIK FROM SABLON ORDER BY KAYNO"));
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(1).toString(), templates_);
        item->setData(Qt::UserRole, memoText(q.value(2)));
    }
    body_->setEnabled(false);
    templatePanel_->show();
}

// A row with no item only closes the panel, and an empty template leaves ACIK as it is.
void LicenceWindow::chooseTemplate(int row) {
    if (QListWidgetItem* item = templates_->item(row)) {
        const QString text = item->data(Qt::UserRole).toString();
        if (!text.isEmpty()) textField(QStringLiteral("ACIK"))->setPlainText(text);
    }
    closeTemplates();
}

void LicenceWindow::closeTemplates() {
    templatePanel_->hide();
    body_->setEnabled(true);
}

// Order: field limits, copy from screen, readyToStore, then the store. Every refused path returns
// false and leaves the typing on the screen.
bool LicenceWindow::saveStep() {
    // Nothing is stored from a field that holds what its column cannot take.
    if (!checkFields()) return false;
    fromScreen();
    if (!readyToStore()) return false;
    const int classIndex = class_->currentIndex();
    SaveOutcome outcome;
    if (mode_ == Mode::New) {
        // A new licence without a chosen class stores SINIF as null.
        record_.set(QStringLiteral("SINIF"),
                    classIndex >= 0 ? QVariant(QString::number(classIndex)) : QVariant());
        outcome = insertLicence(ctx_.connection, record_);
        if (outcome == SaveOutcome::Saved) {
            // Switching to Change makes a later save in this window, such as before printing,
            // update the stored row instead of inserting it again.
            ctx_.handOff.currentLicence = record_.KAYNO();
            mode_ = Mode::Change;
        }
    } else {
        // With no class chosen, a change keeps the SINIF already in record_.
        if (classIndex >= 0) record_.set(QStringLiteral("SINIF"), QString::number(classIndex));
        outcome = updateLicence(ctx_.connection, record_, &read_);
        if (outcome == SaveOutcome::Changed) {
            // No rereads the licence and drops the screen changes; Yes repeats the write with
            // overwrite, which skips the comparison.
            if (!messages().ask(QStringLiteral(
                    "DİKKAT! Bu ruhsat, siz açtıktan sonra başka bir iş istasyonunda değiştirilmiş.\n"
                    "Sizin yazdıklarınız diğer değişikliklerin üzerine yazılsın mı?\n\n"
                    "Evet: ekrandaki bilgiler kaydedilir.\nHayır: ruhsat yeniden okunur, ekrandaki "
                    "değişiklikleriniz bırakılır."))) {
                openChange(record_.KAYNO());
                return false;
            }
            outcome = updateLicence(ctx_.connection, record_, &read_, true);
        }
    }
    switch (outcome) {
    case SaveOutcome::Saved:
        break;
    case SaveOutcome::Duplicate:
        numberRefused();
        return false;
    case SaveOutcome::HolderGone:
        messages().warn(
            QStringLiteral("DİKKAT! Ruhsatta seçili sicil kaydı (işyeri sahibi, ortak ya da mesul müdür) "
                           "artık yok: başka bir iş istasyonunda silinmiş ya da numarası değiştirilmiş. "
                           "Ruhsat kaydedilmedi.\nYazdıklarınız ekranda duruyor: kişiyi yeniden seçip "
                           "kaydedin."));
        return false;
    case SaveOutcome::Gone:
        messages().warn(
            QStringLiteral("DİKKAT! Bu ruhsat, siz açtıktan sonra başka bir iş istasyonunda silinmiş. "
                           "Kayıt yapılmadı.\nYazdıklarınız ekranda duruyor; F6 ile çıkabilirsiniz."));
        return false;
    case SaveOutcome::Changed:
        return false;
    }
    // The next save from this window compares against what it stored itself, not against the first
    // read.
    read_ = record_;
    // The stored number is now the record's own; retyping it is no change.
    openingNumber_ = record_.SNO();
    afterStore();
    return true;
}

void LicenceWindow::KAYIT() {
    runCommand([this] { saveAndClose(); });
}

// checkFields and fromScreen run here and again in saveStep; saveChecks sits between them. The
// window closes with 1 only after the licence is stored.
void LicenceWindow::saveAndClose() {
    // An impossible date, a number beyond its column or a character the database cannot hold is
    // never stored.
    if (!checkFields()) return;
    fromScreen();
    if (!saveChecks() || !saveStep()) return;
    closeWith(1);
}

void LicenceWindow::IPTAL() {
    closeWith(0);
}

// The menu opens at the button's top-right corner.
void LicenceWindow::YAZDIR() {
    printMenu_->popup(printButton_->mapToGlobal(QPoint(printButton_->width(), 0)));
}

// fromScreen runs first, so the codes and BINABIL come from the boxes; the names come from the
// combos' current text.
AddressParts LicenceWindow::addressParts() {
    fromScreen();
    AddressParts a;
    a.MKOD = record_.number(QStringLiteral("MKOD"));
    a.MAHALLE = neighbourhood_->currentText();
    a.CKOD = record_.number(QStringLiteral("CKOD"));
    a.CADDE = street_->currentText();
    a.BINABIL = record_.text(QStringLiteral("BINABIL"));
    return a;
}

void LicenceWindow::fillInput(CertificateInput& in) {
    in.address = addressText();
    in.licence = record_;
    in.holder = holder_;
    in.partner = partner_;
    in.manager = manager_;
    in.yearWrite = yearWrite_->isChecked();
    in.institutionName = ctx_.institution.KURUM;
    in.layoutKind = ctx_.institution.TUR;
    in.workingYear = ctx_.settings.YIL;
    in.KENAR = ctx_.border.toImage();
    in.LOGO = ctx_.logo.toImage();
    in.variants = variants_;
}

// The licence is saved first and a refused save prints nothing, so the document shows the stored
// row.
void LicenceWindow::printDocument(
    const std::function<reports::engine::Layout(const CertificateInput&)>& make) {
    if (!saveStep()) return;
    CertificateInput in;
    fillInput(in);
    reports::engine::Layout layout = make(in);
    steps_.showReport(layout);
}

// printChecks must pass before the save and the print.
void LicenceWindow::printLicence() {
    runCommand([this] {
        if (printChecks()) printDocument([this](const CertificateInput& in) { return certificate(in); });
    });
}

void LicenceWindow::printManager() {
    runCommand([this] {
        if (printChecks()) printDocument(TQRMUDUR);
    });
}

} // namespace licences
