#include "licence_form.h"

#include "address_text.h"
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
#include <ui/province_district.h>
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
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace licences {

namespace {

const QString kTable = QStringLiteral("ISACMA");
const QString kDuplicate = QStringLiteral("DİKKAT! Bu Sicil Numarası Kullanılmıştır..");
const QString kNoType = QStringLiteral("Dikkat! İşyerinin Faaliyetini Giriniz..");
const QString kNoName = QStringLiteral("Dikkat! İşyeri Ünvanını Giriniz..");

const QStringList kInitials = {QStringLiteral("MEMUR1"), QStringLiteral("MUNV1"),  QStringLiteral("MEMUR2"),
                               QStringLiteral("MUNV2"),  QStringLiteral("MEMUR3"), QStringLiteral("MUNV3")};

QVariant comboKey(const QComboBox* box) {
    const QVariant v = box->currentData();
    return v.isValid() ? v : QVariant();
}

void setComboKey(QComboBox* box, const QVariant& key) {
    box->setCurrentIndex(key.isNull() ? -1 : box->findData(key.toInt()));
}

} // namespace

TFRMISACBIL::TFRMISACBIL(ui::AppContext& context, LicenceFormSteps steps, QWidget* parent)
    : WorkDialog(context.messages, parent), ctx_(context), steps_(std::move(steps)),
      variants_(InstallationVariants::read(context.registry)) {
    if (!steps_.showReport)
        steps_.showReport = [this](reports::engine::Layout& l) {
            reports::engine::ReportPreview::run(l, messages(), this);
        };
    setWindowTitle(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI"));
    build();
}

TFRMISACBIL::~TFRMISACBIL() {
    // Closing a window that is still shown moves the focus out of the number field; its check must
    // not run on a window that is going away.
    disconnect(field(QStringLiteral("SNO")), nullptr, this, nullptr);
}

void TFRMISACBIL::build() {
    auto* outer = new QVBoxLayout(this);
    body_ = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body_);
    pages_ = new QTabWidget(body_);
    bodyLayout->addWidget(pages_);

    const auto line = [](const QString& column, bool upper, QWidget* parent) {
        QLineEdit* e = upper ? new ui::UpperLineEdit(parent) : new QLineEdit(parent);
        e->setObjectName(column);
        return e;
    };
    // Whole numbers and amounts have the kit's boxes; the binding fits them to their columns
    // (range, decimals, the name in a refusal).
    const auto number = [](const QString& column, QWidget* parent) {
        auto* e = new ui::NumberEdit(parent);
        e->setObjectName(column);
        return e;
    };
    const auto multi = [](const QString& column, QWidget* parent) {
        auto* e = new QPlainTextEdit(parent);
        e->setObjectName(column);
        return e;
    };

    // Page "Sicil Bilgileri": holder and partner panels.
    const auto panel = [this](QWidget* page, const QString& title, Role role, const QStringList& captions,
                              const QStringList& keys, const QString& pickCaption,
                              void (TFRMISACBIL::*pickCommand)()) {
        auto* box = new QGroupBox(title, page);
        auto* form = new QFormLayout(box);
        for (int i = 0; i < captions.size(); ++i) {
            auto* value = new QLabel(box);
            value->setFrameShape(QFrame::StyledPanel);
            value->setMinimumWidth(320);
            panels_.insert(QString::number(int(role)) + QLatin1Char(':') + keys.at(i), value);
            form->addRow(captions.at(i), value);
        }
        form->addRow(QString(),
                     commandButton(
                         pickCaption, QKeySequence(), [this, pickCommand] { (this->*pickCommand)(); }, box));
        return box;
    };
    const QStringList personKeys = {QStringLiteral("TEKSICNO"), QStringLiteral("TCKNO"),
                                    QStringLiteral("AD"),       QStringLiteral("BABA"),
                                    QStringLiteral("DYTAR"),    QStringLiteral("EVADR")};
    auto* sicilPage = new QWidget(pages_);
    auto* sicilLayout = new QVBoxLayout(sicilPage);
    sicilLayout->addWidget(new QLabel(QStringLiteral("SİCİL BİLGİLERİ"), sicilPage));
    sicilLayout->addWidget(panel(sicilPage, QStringLiteral("İşyeri Sahibi"), Role::Holder,
                                 {QStringLiteral(" Sicil No"), QStringLiteral("T.C.K.No"),
                                  QStringLiteral(" Adı ve Soyadı"), QStringLiteral(" Baba Adı "),
                                  QStringLiteral(" D.Yeri-Tarihi"), QStringLiteral(" İkamet Adresi")},
                                 personKeys, QStringLiteral("Sicil Seç"), &TFRMISACBIL::pickHolder));
    sicilLayout->addWidget(panel(sicilPage, QStringLiteral("Ortak"), Role::Partner,
                                 {QStringLiteral(" Ortak Sicil No"), QStringLiteral("T.C.K.No"),
                                  QStringLiteral(" Adı ve Soyadı"), QStringLiteral(" Baba Adı "),
                                  QStringLiteral(" D.Yeri-Tarihi"), QStringLiteral(" İkamet Adresi")},
                                 personKeys, QStringLiteral("Ortak Seç"), &TFRMISACBIL::pickPartner));
    sicilLayout->addStretch();

    // Page of the workplace.
    auto* work = new QWidget(pages_);
    auto* workLayout = new QVBoxLayout(work);
    auto* head = new QGroupBox(QStringLiteral("İŞYERİ DERIVO BİLGİLERİ"), work);
    auto* grid = new QGridLayout(head);
    int row = 0;
    auto* sno = number(QStringLiteral("SNO"), head);
    ui::setFieldCaption(sno, QStringLiteral("Ruhsat Sıra No"));
    auto* yil = line(QStringLiteral("YIL"), true, head);
    sno->setMaximumWidth(110);
    yil->setMaximumWidth(70);
    yearWrite_ = new QCheckBox(QStringLiteral("Yılı Yaz"), head);
    state_ = new QComboBox(head);
    state_->addItems({QStringLiteral("Açık"), QStringLiteral("Kapalı")});
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(sno);
    numberRow->addWidget(new QLabel(QStringLiteral("Yılı"), head));
    numberRow->addWidget(yil);
    numberRow->addWidget(yearWrite_);
    numberRow->addStretch();
    numberRow->addWidget(state_);
    grid->addWidget(new QLabel(QStringLiteral("Ruhsat Sıra No / Yılı"), head), row, 0);
    grid->addLayout(numberRow, row++, 1);
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(line(QStringLiteral("VERDA"), true, head));
    taxRow->addWidget(line(QStringLiteral("VERNO"), true, head));
    grid->addWidget(new QLabel(QStringLiteral("Vergi Dairesi / No"), head), row, 0);
    grid->addLayout(taxRow, row++, 1);
    issueDate_ = new ui::DateEdit(head);
    issueDate_->setObjectName(QStringLiteral("VERTAR"));
    grid->addWidget(new QLabel(QStringLiteral("Veriliş Tarihi"), head), row, 0);
    grid->addWidget(issueDate_, row++, 1);
    class_ = new QComboBox(head);
    class_->addItems({QStringLiteral("1. Sınıf"), QStringLiteral("2. Sınıf"), QStringLiteral("3. Sınıf")});
    class_->setCurrentIndex(-1);
    grid->addWidget(new QLabel(QStringLiteral("Sınıfı"), head), row, 0);
    grid->addWidget(class_, row++, 1);
    category_ = new QComboBox(head);
    grid->addWidget(new QLabel(QStringLiteral("Türü"), head), row, 0);
    grid->addWidget(category_, row++, 1);
    auto* alan = number(QStringLiteral("ALAN"), head);
    grid->addWidget(new QLabel(QStringLiteral("Alanı (m2)"), head), row, 0);
    grid->addWidget(alan, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("İşyeri Ünvanı (Adı)"), head), row, 0);
    grid->addWidget(line(QStringLiteral("UNVANI"), true, head), row++, 1);
    auto* activityRow = new QHBoxLayout;
    activityRow->addWidget(line(QStringLiteral("FAALIYET"), true, head), 1);
    auto* iskod = number(QStringLiteral("ISKOD"), head);
    iskod->setReadOnly(true);
    iskod->setMaximumWidth(60);
    activityRow->addWidget(iskod);
    activityRow->addWidget(commandButton(
        QStringLiteral("..."), QKeySequence(), [this] { pickType(); }, head));
    grid->addWidget(new QLabel(QStringLiteral("Ana Faaliyet Konusu"), head), row, 0);
    grid->addLayout(activityRow, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tali  Faaliyet Konusu"), head), row, 0);
    grid->addWidget(line(QStringLiteral("FKONU"), true, head), row++, 1);
    auto* tutar = new ui::AmountEdit(head);
    tutar->setObjectName(QStringLiteral("TUTAR"));
    grid->addWidget(new QLabel(QStringLiteral("Tahakkuk Tutarı"), head), row, 0);
    grid->addWidget(tutar, row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("Makbuz No"), head), row, 0);
    grid->addWidget(line(QStringLiteral("MAKBUZNO"), false, head), row++, 1);
    workLayout->addWidget(head);

    auto* address = new QGroupBox(QStringLiteral("Adres Bilgileri"), work);
    auto* addressForm = new QGridLayout(address);
    district_ = new QComboBox(address);
    neighbourhood_ = new QComboBox(address);
    street_ = new QComboBox(address);
    for (QComboBox* lookupBox : {district_, neighbourhood_, street_}) {
        lookupBox->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* add = new QAction(QStringLiteral("Faaliyet Ekle"), lookupBox);
        connect(add, &QAction::triggered, this, [this] { runCommand([this] { addActivity(); }); });
        lookupBox->addAction(add);
    }
    districts_ = new ui::ProvinceDistrict(
        ctx_.connection, nullptr, district_,
        {QString(), QStringLiteral("SELECT ILCEKOD,ILCE FROM ILCE\nWHERE ILKOD=:IK")}, this);
    places_ = new ui::NeighbourhoodStreet(
        ctx_.connection, neighbourhood_, street_,
        {QStringLiteral("SELECT MKOD,MAHALLE FROM MAHALLE\nWHERE TUR=3"),
         QStringLiteral("SELECT CKOD,CADDE FROM CADDE\nWHERE TUR=3 AND MKOD=:MK")},
        false, [this](const std::function<void()>& f) { runCommand(f); }, this);
    addressForm->addWidget(new QLabel(QStringLiteral(" İlçe"), address), 0, 0);
    addressForm->addWidget(district_, 0, 1);
    addressForm->addWidget(new QLabel(QStringLiteral(" Mahalle"), address), 1, 0);
    addressForm->addWidget(neighbourhood_, 1, 1);
    addressForm->addWidget(new QLabel(QStringLiteral(" Cadde"), address), 2, 0);
    addressForm->addWidget(street_, 2, 1);
    auto* cadastre = new QHBoxLayout;
    for (const char* c : {"ADA", "PAFTA", "PARSEL"}) {
        const QString column = QLatin1String(c);
        cadastre->addWidget(new QLabel(column == QLatin1String("ADA")     ? QStringLiteral("Ada")
                                       : column == QLatin1String("PAFTA") ? QStringLiteral("Pafta")
                                                                          : QStringLiteral("Parsel"),
                                       address));
        cadastre->addWidget(line(column, true, address));
    }
    addressForm->addLayout(cadastre, 3, 0, 1, 2);
    buildingField_ = new QWidget(address);
    auto* building = new QHBoxLayout(buildingField_);
    building->setContentsMargins(0, 0, 0, 0);
    building->addWidget(new QLabel(QStringLiteral("Bina Bilgisi"), buildingField_));
    building->addWidget(line(QStringLiteral("BINABIL"), true, buildingField_));
    addressForm->addWidget(buildingField_, 4, 0, 1, 2);
    apartmentFields_ = new QWidget(address);
    auto* apartment = new QHBoxLayout(apartmentFields_);
    apartment->setContentsMargins(0, 0, 0, 0);
    const QList<std::pair<const char*, QString>> flat = {{"APT", QStringLiteral(" Apartman")},
                                                         {"KAT", QStringLiteral(" Kat")},
                                                         {"DNO", QStringLiteral(" Daire")},
                                                         {"KAPI", QStringLiteral(" Kapı No")}};
    for (const auto& [column, caption] : flat) {
        apartment->addWidget(new QLabel(caption, apartmentFields_));
        apartment->addWidget(line(QLatin1String(column), true, apartmentFields_));
    }
    addressForm->addWidget(apartmentFields_, 5, 0, 1, 2);
    workLayout->addWidget(address);

    auto* officials = new QHBoxLayout;
    auto* approver = new QGroupBox(QStringLiteral("Onaylayan"), work);
    auto* approverForm = new QFormLayout(approver);
    approverForm->addRow(QStringLiteral(" Adı Soyadı"), line(QStringLiteral("ONAYLAYAN"), false, approver));
    auto* unv = multi(QStringLiteral("ONAYUNV"), approver);
    unv->setMaximumHeight(50);
    approverForm->addRow(QStringLiteral(" Ünvanı"), unv);
    secondApprover_ = new QWidget(approver);
    auto* second = new QFormLayout(secondApprover_);
    second->setContentsMargins(0, 0, 0, 0);
    second->addRow(QStringLiteral(" Adı Soyadı"), line(QStringLiteral("ONAYLAYAN1"), false, secondApprover_));
    auto* unv1 = multi(QStringLiteral("ONAYUNV1"), secondApprover_);
    unv1->setMaximumHeight(50);
    second->addRow(QStringLiteral(" Ünvanı"), unv1);
    approverForm->addRow(secondApprover_);
    officials->addWidget(approver);
    auto* initials = new QGroupBox(QStringLiteral("Paraf"), work);
    auto* initialsGrid = new QGridLayout(initials);
    initialsGrid->addWidget(new QLabel(QStringLiteral(" Adı Soyadı"), initials), 0, 0);
    initialsGrid->addWidget(new QLabel(QStringLiteral(" Ünvanı"), initials), 0, 1);
    for (int i = 1; i <= 3; ++i) {
        initialsGrid->addWidget(line(QStringLiteral("MEMUR%1").arg(i), false, initials), i, 0);
        initialsGrid->addWidget(line(QStringLiteral("MUNV%1").arg(i), false, initials), i, 1);
    }
    officials->addWidget(initials);
    workLayout->addLayout(officials);
    workLayout->addWidget(new QLabel(QStringLiteral("Açıklamalar"), work));
    auto* acik = multi(QStringLiteral("ACIK"), work);
    acik->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* fromTemplate = new QAction(QStringLiteral("Şablondan Getir"), acik);
    connect(fromTemplate, &QAction::triggered, this, [this] { runCommand([this] { showTemplates(); }); });
    acik->addAction(fromTemplate);
    workLayout->addWidget(acik);

    // Page "Mesul Müdür".
    auto* managerPage = new QWidget(pages_);
    auto* managerLayout = new QVBoxLayout(managerPage);
    managerLayout->addWidget(new QLabel(QStringLiteral("MESUL MÜDÜR BİLGİLERİ"), managerPage));
    managerLayout->addWidget(panel(managerPage, QStringLiteral("Mesul Müdür"), Role::Manager,
                                   {QStringLiteral("Mesul Müdür"), QStringLiteral("T.C.Kimlik No"),
                                    QStringLiteral("Adı ve Soyadı"), QStringLiteral("D.Yeri-Tarihi"),
                                    QStringLiteral("İkamet Adresi")},
                                   {QStringLiteral("TEKSICNO"), QStringLiteral("TCKNO"), QStringLiteral("AD"),
                                    QStringLiteral("DYTAR"), QStringLiteral("EVADR")},
                                   QStringLiteral("Mesul Müdür Seç"), &TFRMISACBIL::pickManager));
    managerLayout->addStretch();

    pages_->addTab(sicilPage, QStringLiteral("Sicil Bilgileri"));
    pages_->addTab(work, QStringLiteral("İşyeri Bilgileri"));
    pages_->addTab(managerPage, QStringLiteral("Mesul Müdür"));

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
    buttons->addWidget(commandButton(QStringLiteral("F6-İptal"), Qt::Key_F6, [this] { IPTAL(); }));
    printButton_ = commandButton(QStringLiteral("F7-Yazdır"), Qt::Key_F7, [this] { YAZDIR(); });
    buttons->addWidget(printButton_);
    outer->addLayout(buttons);
    printMenu_ = new QMenu(this);
    connect(printMenu_->addAction(QStringLiteral("İşyeri Açma Ruhsatı")), &QAction::triggered, this,
            &TFRMISACBIL::printLicence);
    connect(printMenu_->addAction(QStringLiteral("Mesul Müdür Belgesi")), &QAction::triggered, this,
            &TFRMISACBIL::printManager);
    connect(printMenu_->addAction(QStringLiteral("İçkisiz Eğlence Yeri İzin Belgesi")), &QAction::triggered,
            this, &TFRMISACBIL::printPermit);

    // Every column of the licence that has a box of its name on the window.
    for (const QString& column : Licence::columns())
        binding_.bind(kTable, column, this);
    for (const char* c : {"SNO", "YIL", "MEMUR1", "MUNV1"})
        field(QLatin1String(c))->installEventFilter(this);
    connect(sno, &QLineEdit::editingFinished, this, [this] { runCommand([this] { checkNumber(); }); });
    setVariants(variants_);
}

void TFRMISACBIL::setVariants(const InstallationVariants& v) {
    variants_ = v;
    buildingField_->setVisible(v.buildingLine);
    apartmentFields_->setVisible(!v.buildingLine);
}

bool TFRMISACBIL::eventFilter(QObject* watched, QEvent* event) {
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

QString TFRMISACBIL::lookup(const QString& sql, const QVariant& key) const {
    if (key.isNull() || key.toString().isEmpty()) return {};
    QSqlQuery q = db::run(ctx_.connection, sql, {key});
    return q.next() ? q.value(0).toString() : QString();
}

QSqlRecord TFRMISACBIL::institutionOfficials() const {
    QSqlQuery q =
        db::run(ctx_.connection,
                QStringLiteral(
                    "SELECT BASKAN,BASKAN1,UNV,UNV1,MEMUR1,MEMUR2,MEMUR3,MUNV1,MUNV2,MUNV3 FROM RTANIM T"));
    // Without an institution row every value reads as empty.
    return q.next() ? q.record() : QSqlRecord();
}

void TFRMISACBIL::loadLists() {
    const auto fill = [](QComboBox* box, QSqlQuery q, int keyColumn, int textColumn) {
        const QSignalBlocker block(box);
        box->clear();
        while (q.next())
            box->addItem(q.value(textColumn).toString(), q.value(keyColumn).toInt());
        box->setCurrentIndex(-1);
    };
    const db::Connection& c = ctx_.connection;
    fill(category_, db::run(c, QStringLiteral("SELECT TKOD,TUR FROM RTUR ORDER BY TKOD")), 0, 1);
    // The districts of the institution's own province.
    districts_->setValues(
        QStringLiteral("%1").arg(ctx_.institution.ILKD.trimmed().toInt(), 2, 10, QLatin1Char('0')),
        QVariant());
    districts_->loadDistricts();
    places_->load();
}

void TFRMISACBIL::openingSteps() {
    // Limits of the boxes from the database's own column definitions.
    binding_.fit(ctx_.connection);
    holderPickPending_ = false;
    holder_ = partner_ = manager_ = Person{};
    for (Role r : {Role::Holder, Role::Partner, Role::Manager})
        showPerson(r, Person{});
    pages_->setCurrentIndex(0);
    templatePanel_->hide();
    body_->setEnabled(true);
    setVariants(variants_);
    loadLists();
    secondApprover_->setVisible(ctx_.institution.ONYDUR == QLatin1String("1"));
    checkedNumber_.clear();
}

void TFRMISACBIL::openNew(const QString& kind) {
    mode_ = Mode::New;
    kind_ = kind;
    openingNumber_ = 0;
    openingSteps();
    record_ = Licence{};
    const QSqlRecord officials = institutionOfficials();
    const auto inst = [&](const char* column) { return officials.value(QLatin1String(column)); };
    record_.set(QStringLiteral("VERTAR"), ctx_.now().date());
    record_.set(QStringLiteral("DURUM"), QStringLiteral("A"));
    record_.set(QStringLiteral("YIL"), ctx_.settings.YIL);
    record_.set(QStringLiteral("ILCEKOD"), ctx_.institution.ILCEKD.trimmed().toInt());
    record_.set(QStringLiteral("ONAYLAYAN"), inst("BASKAN"));
    record_.set(QStringLiteral("ONAYUNV"), inst("UNV"));
    if (ctx_.institution.ONYDUR == QLatin1String("1")) {
        record_.set(QStringLiteral("ONAYLAYAN1"), inst("BASKAN1"));
        record_.set(QStringLiteral("ONAYUNV1"), inst("UNV1"));
    }
    if (ctx_.institution.TUR == QLatin1String("3") || variants_.buildingLine)
        for (const QString& column : kInitials)
            record_.set(column, inst(column.toLatin1().constData()));
    record_.set(QStringLiteral("TUR"), kind);
    toScreen();
    state_->setCurrentIndex(0);
    field(QStringLiteral("SNO"))->setFocus();
    holderPickPending_ = true;
    if (isVisible()) QTimer::singleShot(0, this, [this] { pickPendingHolder(); });
}

void TFRMISACBIL::showEvent(QShowEvent* event) {
    WorkDialog::showEvent(event);
    if (holderPickPending_) QTimer::singleShot(0, this, [this] { pickPendingHolder(); });
}

void TFRMISACBIL::pickPendingHolder() {
    if (!holderPickPending_ || !isVisible()) return;
    holderPickPending_ = false;
    runCommand([this] { pick(Role::Holder); });
    field(QStringLiteral("SNO"))->setFocus();
}

void TFRMISACBIL::openChange(int kayno) {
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
        const int sicil = record_.number(QLatin1String(p.column));
        if (sicil > 0) showPerson(p.role, readPerson(ctx_.connection, sicil));
    }
    const QString sinif = record_.text(QStringLiteral("SINIF"));
    if (!sinif.isEmpty()) {
        bool ok = false;
        const int n = sinif.toInt(&ok);
        class_->setCurrentIndex(ok && n >= 0 && n <= 2 ? n : -1);
    }
    state_->setCurrentIndex(record_.text(QStringLiteral("DURUM")) == QLatin1String("K") ? 1 : 0);
    field(QStringLiteral("SNO"))->setFocus();
}

void TFRMISACBIL::toScreen() {
    for (const ui::FieldBinding::Field& f : binding_.fields())
        binding_.setValue(f.table, f.column, record_.value(f.column));
    setComboKey(category_, record_.value(QStringLiteral("SNF")));
    districts_->setValues(districts_->province(), record_.value(QStringLiteral("ILCEKOD")));
    places_->setCodes(record_.value(QStringLiteral("MKOD")), record_.value(QStringLiteral("CKOD")));
}

void TFRMISACBIL::fromScreen() {
    for (const ui::FieldBinding::Field& f : binding_.fields())
        if (f.column != QLatin1String("ISKOD")) // set by the type picks only
            record_.set(f.column, binding_.value(f.table, f.column));
    const QVariant snf = comboKey(category_);
    record_.set(QStringLiteral("SNF"), snf.isValid() ? QVariant(snf.toString()) : QVariant());
    record_.set(QStringLiteral("ILCEKOD"), comboKey(district_));
    const auto code = [](std::optional<int> c) { return c ? QVariant(*c) : QVariant(); };
    record_.set(QStringLiteral("MKOD"), code(places_->neighbourhood()));
    record_.set(QStringLiteral("CKOD"), code(places_->street()));
    record_.set(QStringLiteral("DURUM"),
                state_->currentIndex() == 1 ? QStringLiteral("K") : QStringLiteral("A"));
}

QLineEdit* TFRMISACBIL::field(const QString& column) const {
    return qobject_cast<QLineEdit*>(binding_.widget(kTable, column));
}

QPlainTextEdit* TFRMISACBIL::textField(const QString& column) const {
    return qobject_cast<QPlainTextEdit*>(binding_.widget(kTable, column));
}

QString TFRMISACBIL::panelText(Role role, const QString& what) const {
    const QLabel* l = panels_.value(QString::number(int(role)) + QLatin1Char(':') + what);
    return l ? l->text() : QString();
}

void TFRMISACBIL::showPerson(Role role, const Person& p) {
    const auto set = [&](const char* what, const QString& text) {
        if (QLabel* l = panels_.value(QString::number(int(role)) + QLatin1Char(':') + QLatin1String(what)))
            l->setText(text);
    };
    set("TEKSICNO", p.TEKSICNO > 0 ? QString::number(p.TEKSICNO) : QString());
    set("TCKNO", p.TCKNO);
    set("AD", p.name());
    set("BABA", p.BABA);
    set("DYTAR", p.DYTAR);
    set("EVADR", p.EVADR);
    (role == Role::Holder ? holder_ : role == Role::Partner ? partner_ : manager_) = p;
}

void TFRMISACBIL::pick(Role role) {
    if (!steps_.pickPerson) return;
    const std::optional<int> chosen = steps_.pickPerson();
    if (!chosen) return;
    const Person p = readPerson(ctx_.connection, *chosen);
    const char* column = role == Role::Holder ? "TEKSICNO" : role == Role::Partner ? "TEKSICNO1" : "MUDUR";
    record_.set(QLatin1String(column), *chosen);
    showPerson(role, p);
}

void TFRMISACBIL::pickHolder() {
    pick(Role::Holder);
}
void TFRMISACBIL::pickPartner() {
    pick(Role::Partner);
}
void TFRMISACBIL::pickManager() {
    pick(Role::Manager);
}

void TFRMISACBIL::pickType() {
    if (!steps_.pickType) return;
    const std::optional<int> iskod = steps_.pickType();
    if (!iskod) return;
    field(QStringLiteral("ISKOD"))->setText(QString::number(*iskod));
    record_.set(QStringLiteral("ISKOD"), *iskod);
    field(QStringLiteral("FAALIYET"))
        ->setText(lookup(QStringLiteral("SELECT ISTUR FROM ISTUR WHERE ISKOD=:K"), *iskod));
}

void TFRMISACBIL::addActivity() {
    if (!steps_.addActivity) return;
    const std::optional<int> iskod = steps_.addActivity();
    if (!iskod) return;
    field(QStringLiteral("ISKOD"))->setText(QString::number(*iskod));
    record_.set(QStringLiteral("ISKOD"), *iskod);
}

void TFRMISACBIL::proposeNumber() {
    QLineEdit* sno = field(QStringLiteral("SNO"));
    if (sno->text().trimmed().toInt() != 0) return;
    QLineEdit* yil = field(QStringLiteral("YIL"));
    if (yil->text().trimmed().isEmpty()) yil->setText(ctx_.settings.YIL);
    const int next = licences::proposeNumber(ctx_.connection, yil->text());
    sno->setText(QString::number(next));
    checkNumber();
}

void TFRMISACBIL::numberRefused() {
    messages().warn(kDuplicate);
    QLineEdit* sno = field(QStringLiteral("SNO"));
    pages_->setCurrentIndex(1);
    sno->setFocus();
    sno->selectAll();
}

bool TFRMISACBIL::checkNumber() {
    if (checking_) return true;
    const int sno = field(QStringLiteral("SNO"))->text().trimmed().toInt();
    const QString yil = field(QStringLiteral("YIL"))->text();
    // Only a change of the number is checked; a refused number stays until the clerk corrects it.
    const QString key = QString::number(sno) + QLatin1Char('/') + yil;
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

void TFRMISACBIL::fillInitials() {
    const QSqlRecord officials = institutionOfficials();
    for (const QString& column : kInitials)
        if (field(column)->text().isEmpty()) field(column)->setText(officials.value(column).toString());
}

void TFRMISACBIL::showTemplates() {
    templates_->clear();
    QSqlQuery q =
        db::run(ctx_.connection, QStringLiteral("SELECT KAYNO,BASLIK,ACIK FROM SABLON ORDER BY KAYNO"));
    while (q.next()) {
        auto* item = new QListWidgetItem(q.value(1).toString(), templates_);
        const QVariant text = q.value(2);
        item->setData(Qt::UserRole, text.typeId() == QMetaType::QByteArray
                                        ? QString::fromUtf8(text.toByteArray())
                                        : text.toString());
    }
    body_->setEnabled(false);
    templatePanel_->show();
}

void TFRMISACBIL::chooseTemplate(int row) {
    if (QListWidgetItem* item = templates_->item(row)) {
        const QString text = item->data(Qt::UserRole).toString();
        if (!text.isEmpty()) textField(QStringLiteral("ACIK"))->setPlainText(text);
    }
    closeTemplates();
}

void TFRMISACBIL::closeTemplates() {
    templatePanel_->hide();
    body_->setEnabled(true);
}

bool TFRMISACBIL::saveStep() {
    // Nothing is stored from a field that holds what its column cannot take.
    if (!checkFields()) return false;
    fromScreen();
    const int classIndex = class_->currentIndex();
    SaveOutcome outcome;
    if (mode_ == Mode::New) {
        record_.set(QStringLiteral("SINIF"),
                    classIndex >= 0 ? QVariant(QString::number(classIndex)) : QVariant());
        outcome = insertLicence(ctx_.connection, record_);
        if (outcome == SaveOutcome::Saved) {
            ctx_.handOff.currentLicence = record_.KAYNO();
            mode_ = Mode::Change;
        }
    } else {
        if (classIndex >= 0) record_.set(QStringLiteral("SINIF"), QString::number(classIndex));
        outcome = updateLicence(ctx_.connection, record_, &read_);
        if (outcome == SaveOutcome::Changed) {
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
    read_ = record_;
    // The stored number is now the record's own; retyping it is no change.
    openingNumber_ = record_.SNO();
    return true;
}

void TFRMISACBIL::KAYIT() {
    runCommand([this] { saveAndClose(); });
}

void TFRMISACBIL::saveAndClose() {
    // An impossible date, a number beyond its column or a character the database cannot hold is
    // never stored.
    if (!checkFields()) return;
    fromScreen();
    const auto refuse = [this](const QString& text, const char* column) {
        messages().warn(text);
        pages_->setCurrentIndex(1);
        field(QLatin1String(column))->setFocus();
    };
    if (record_.SNO() < 1) return refuse(QStringLiteral("Ruhsat No Giriniz"), "SNO");
    if (record_.number(QStringLiteral("ISKOD")) == 0) return refuse(kNoType, "FAALIYET");
    if (record_.text(QStringLiteral("UNVANI")).isEmpty()) return refuse(kNoName, "UNVANI");
    if (!saveStep()) return;
    closeWith(1);
}

void TFRMISACBIL::IPTAL() {
    closeWith(0);
}

void TFRMISACBIL::YAZDIR() {
    printMenu_->popup(printButton_->mapToGlobal(QPoint(printButton_->width(), 0)));
}

bool TFRMISACBIL::printChecks() {
    if (!checkFields()) return false;
    fromScreen();
    const auto refuse = [this](const QString& text) {
        messages().warn(text);
        pages_->setCurrentIndex(1);
        field(QStringLiteral("SNO"))->setFocus();
        return false;
    };
    if (record_.SNO() <= 0) return refuse(QStringLiteral("Dikkat! Ruhsat Sıra No Boş Geçilemez.."));
    if (record_.number(QStringLiteral("ISKOD")) == 0) return refuse(kNoType);
    if (record_.text(QStringLiteral("UNVANI")).isEmpty()) return refuse(kNoName);
    return true;
}

QString TFRMISACBIL::addressText() {
    fromScreen();
    AddressParts a;
    a.MKOD = record_.number(QStringLiteral("MKOD"));
    a.MAHALLE = neighbourhood_->currentText();
    a.CKOD = record_.number(QStringLiteral("CKOD"));
    a.CADDE = street_->currentText();
    a.BINABIL = record_.text(QStringLiteral("BINABIL"));
    a.APT = record_.text(QStringLiteral("APT"));
    a.KAPI = record_.text(QStringLiteral("KAPI"));
    a.KAT = record_.text(QStringLiteral("KAT"));
    a.DNO = record_.text(QStringLiteral("DNO"));
    a.suffix =
        licences::addressSuffix(ctx_.connection, variants_.districtSuffix, ctx_.settings.isRevenueDatabase(),
                                record_.number(QStringLiteral("ILCEKOD")));
    return workplaceAddressText(a, variants_.buildingLine);
}

void TFRMISACBIL::print(Document document) {
    if (!saveStep()) return;
    CertificateInput in;
    in.licence = record_;
    in.holder = holder_;
    in.partner = partner_;
    in.manager = manager_;
    in.address = addressText();
    in.category =
        lookup(QStringLiteral("SELECT TUR FROM RTUR WHERE TKOD=:K"), record_.value(QStringLiteral("SNF")));
    in.typeName = lookup(QStringLiteral("SELECT ISTUR FROM ISTUR WHERE ISKOD=:K"),
                         record_.value(QStringLiteral("ISKOD")));
    in.yearWrite = yearWrite_->isChecked();
    in.institutionName = ctx_.institution.KURUM;
    in.BASKAN = institutionOfficials().value(QStringLiteral("BASKAN")).toString();
    in.layoutKind = ctx_.institution.TUR;
    in.workingYear = ctx_.settings.YIL;
    in.KENAR = ctx_.border.toImage();
    in.LOGO = ctx_.logo.toImage();
    in.variants = variants_;
    reports::engine::Layout layout = document == Document::Licence   ? licenceCertificate(in)
                                     : document == Document::Manager ? TQRMUDUR(in)
                                                                     : TQRIZIN(in);
    steps_.showReport(layout);
}

void TFRMISACBIL::printLicence() {
    runCommand([this] {
        if (printChecks()) print(Document::Licence);
    });
}

void TFRMISACBIL::printManager() {
    runCommand([this] {
        if (printChecks()) print(Document::Manager);
    });
}

void TFRMISACBIL::printPermit() {
    runCommand([this] { print(Document::Permit); });
}

} // namespace licences
