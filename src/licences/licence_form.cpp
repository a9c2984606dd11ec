/*
 * Builds the general workplace licence window on LicenceWindow: holder and partner, workplace with
 * address and officials, and manager pages. loadOwnLists fills the category list and the districts
 * of the institution's province. toScreen and fromScreen then move SNF and ILCEKOD between those
 * boxes and the record. Saving checks number, activity type and name. Printing first reads the
 * screen back, then fills the certificate input with the category, type and BASKAN texts and
 * prints either the certificate chosen by the layout kind or the TQRIZIN permit.
 */
#include "licence_form.h"

#include "address_text.h"
#include "certificates.h"

#include <db/connection.h>
#include <db/statements.h>
#include <reports/engine/layout.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/province_district.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>
#include <type_traits>

namespace licences {

using reports::engine::Layout;

namespace {

// With nothing chosen, as after setCurrentIndex(-1), the current data is invalid and a null
// QVariant is given.
QVariant comboKey(const QComboBox* box) {
    const QVariant v = box->currentData();
    return v.isValid() ? v : QVariant();
}

} // namespace

TFRMISACBIL::TFRMISACBIL(ui::AppContext& context, LicenceFormSteps steps, QWidget* parent)
    : LicenceWindow(context, std::move(steps), {QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI")}, parent) {
    // The widgets are built here, so they exist before any override that uses them is called.
    build();
}

void TFRMISACBIL::build() {
    QVBoxLayout* outer = startLayout();

    // Page "Sicil Bilgileri": holder and partner panels.
    auto* sicilPage = new QWidget(pages_);
    auto* sicilLayout = new QVBoxLayout(sicilPage);
    sicilLayout->addWidget(new QLabel(QStringLiteral("SİCİL BİLGİLERİ"), sicilPage));
    // The partner panel reuses these captions with only the number caption changed, and both
    // panels and the manager panel use EVADR as the home column.
    PanelCaptions person{QStringLiteral(" Sicil No"),      QStringLiteral("T.C.K.No"),
                         QStringLiteral(" Adı ve Soyadı"), QStringLiteral(" Baba Adı "),
                         QStringLiteral(" D.Yeri-Tarihi"), QStringLiteral(" İkamet Adresi")};
    const QString home = QStringLiteral("EVADR");
    sicilLayout->addWidget(personPanel(sicilPage, QStringLiteral("İşyeri Sahibi"), Role::Holder, person, home,
                                       QStringLiteral("Sicil Seç")));
    person.number = QStringLiteral(" Ortak Sicil No");
    sicilLayout->addWidget(personPanel(sicilPage, QStringLiteral("Ortak"), Role::Partner, person, home,
                                       QStringLiteral("Ortak Seç")));
    sicilLayout->addStretch();

    // Page of the workplace.
    auto* work = new QWidget(pages_);
    auto* workLayout = new QVBoxLayout(work);
    auto* head = new QGroupBox(QStringLiteral("İŞYERİ DERIVO BİLGİLERİ"), work);
    auto* grid = new QGridLayout(head);
    int row = 0;
    // Each call puts a label in column 0 and its field in column 1 of the next row. The generic
    // lambda picks addLayout or addWidget at compile time from the pointee type.
    const auto add = [&](const QString& caption, auto* item) {
        grid->addWidget(new QLabel(caption, head), row, 0);
        if constexpr (std::is_base_of_v<QLayout, std::remove_pointer_t<decltype(item)>>)
            grid->addLayout(item, row++, 1);
        else
            grid->addWidget(item, row++, 1);
    };
    add(QStringLiteral("Ruhsat Sıra No / Yılı"), numberRow(head));
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(line(QStringLiteral("VERDA"), true, head));
    taxRow->addWidget(line(QStringLiteral("VERNO"), true, head));
    add(QStringLiteral("Vergi Dairesi / No"), taxRow);
    add(QStringLiteral("Veriliş Tarihi"), makeIssueDate(head));
    add(QStringLiteral("Sınıfı"), makeClassBox(head));
    // Left empty here and filled by loadOwnLists.
    category_ = new QComboBox(head);
    add(QStringLiteral("Türü"), category_);
    add(QStringLiteral("Alanı (m2)"), number(QStringLiteral("ALAN"), head));
    add(QStringLiteral("İşyeri Ünvanı (Adı)"), line(QStringLiteral("UNVANI"), true, head));
    add(QStringLiteral("Ana Faaliyet Konusu"), activityRow(head));
    add(QStringLiteral("Tali  Faaliyet Konusu"), line(QStringLiteral("FKONU"), true, head));
    add(QStringLiteral("Tahakkuk Tutarı"), amount(QStringLiteral("TUTAR"), head));
    add(QStringLiteral("Makbuz No"), line(QStringLiteral("MAKBUZNO"), false, head));
    workLayout->addWidget(head);

    auto* address = new QGroupBox(QStringLiteral("Adres Bilgileri"), work);
    auto* addressForm = new QGridLayout(address);
    district_ = new QComboBox(address);
    // Streets are filtered by the chosen neighbourhood through :MK.
    makePlaces(address, QStringLiteral("SELECT MKOD,MAHALLE FROM MAHALLE\nWHERE TUR=3"),
               QStringLiteral("SELECT CKOD,CADDE FROM CADDE\nWHERE TUR=3 AND MKOD=:MK"));
    // The three lookup boxes each get a context-menu action that runs addActivity through
    // runCommand.
    for (QComboBox* lookupBox : {district_, neighbourhood_, street_}) {
        lookupBox->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* addType = new QAction(QStringLiteral("Faaliyet Ekle"), lookupBox);
        connect(addType, &QAction::triggered, this, [this] { runCommand([this] { addActivity(); }); });
        lookupBox->addAction(addType);
    }
    // No province box is passed, so the province is set in code and only the districts of :IK are
    // listed.
    districts_ = new ui::ProvinceDistrict(
        ctx_.connection, nullptr, district_,
        {QString(), QStringLiteral("SELECT ILCEKOD,ILCE FROM ILCE\nWHERE ILKOD=:IK")}, this);
    addressForm->addWidget(new QLabel(QStringLiteral(" İlçe"), address), 0, 0);
    addressForm->addWidget(district_, 0, 1);
    addressForm->addWidget(new QLabel(QStringLiteral(" Mahalle"), address), 1, 0);
    addressForm->addWidget(neighbourhood_, 1, 1);
    addressForm->addWidget(new QLabel(QStringLiteral(" Cadde"), address), 2, 0);
    addressForm->addWidget(street_, 2, 1);
    addressForm->addLayout(cadastreRow(address), 3, 0, 1, 2);
    // The building field and the apartment fields are alternative address blocks, and setVariants
    // shows exactly one of them.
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
    // Each pair adds a caption and a line edit bound to that column.
    for (const auto& [column, caption] : flat) {
        apartment->addWidget(new QLabel(caption, apartmentFields_));
        apartment->addWidget(line(QLatin1String(column), true, apartmentFields_));
    }
    addressForm->addWidget(apartmentFields_, 5, 0, 1, 2);
    workLayout->addWidget(address);

    auto* officials = new QHBoxLayout;
    officials->addWidget(approverGroup(work));
    officials->addWidget(initialsGroup(work));
    workLayout->addLayout(officials);
    workLayout->addWidget(new QLabel(QStringLiteral("Açıklamalar"), work));
    workLayout->addWidget(explanations(work));

    // Page "Mesul Müdür".
    auto* managerPage = new QWidget(pages_);
    auto* managerLayout = new QVBoxLayout(managerPage);
    managerLayout->addWidget(new QLabel(QStringLiteral("MESUL MÜDÜR BİLGİLERİ"), managerPage));
    managerLayout->addWidget(
        managerPanel(managerPage, QStringLiteral("Mesul Müdür"), QStringLiteral("T.C.Kimlik No"), home));
    managerLayout->addStretch();

    pages_->addTab(sicilPage, QStringLiteral("Sicil Bilgileri"));
    pages_->addTab(work, QStringLiteral("İşyeri Bilgileri"));
    pages_->addTab(managerPage, QStringLiteral("Mesul Müdür"));

    finishLayout(outer, QStringLiteral("F6-İptal"),
                 {{QStringLiteral("İçkisiz Eğlence Yeri İzin Belgesi"), [this] { printPermit(); }}},
                 {QStringLiteral("MEMUR1"), QStringLiteral("MUNV1")});
    // Applies the variants held at build time, so one address block is visible from the start.
    setVariants(variants_);
}

void TFRMISACBIL::setVariants(const InstallationVariants& v) {
    variants_ = v;
    buildingField_->setVisible(v.buildingLine);
    apartmentFields_->setVisible(!v.buildingLine);
}

void TFRMISACBIL::loadOwnLists() {
    setVariants(variants_);
    {
        // Blocked so that clearing and refilling fires no change handlers. Items carry TKOD as
        // data and TUR as text.
        const QSignalBlocker block(category_);
        category_->clear();
        QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT TKOD,TUR FROM RTUR ORDER BY TKOD"));
        while (q.next())
            category_->addItem(q.value(1).toString(), q.value(0).toInt());
        // Nothing is chosen until toScreen sets the record's SNF.
        category_->setCurrentIndex(-1);
    }
    // The districts of the institution's own province.
    districts_->setValues(
        QStringLiteral("%1").arg(ctx_.institution.ILKD.trimmed().toInt(), 2, 10, QLatin1Char('0')),
        QVariant());
    districts_->loadDistricts();
}

void TFRMISACBIL::newOwnDefaults() {
    // A non-numeric institution district code gives 0.
    record_.set(QStringLiteral("ILCEKOD"), ctx_.institution.ILCEKD.trimmed().toInt());
}

void TFRMISACBIL::toScreen() {
    LicenceWindow::toScreen();
    setComboKey(category_, record_.value(QStringLiteral("SNF")));
    // Keeps the province set in loadOwnLists and chooses only the record's district.
    districts_->setValues(districts_->province(), record_.value(QStringLiteral("ILCEKOD")));
}

void TFRMISACBIL::fromScreen() {
    LicenceWindow::fromScreen();
    const QVariant snf = comboKey(category_);
    // SNF is stored as the text of the TKOD key, or null when no category is chosen; ILCEKOD is
    // likewise null with no district chosen.
    record_.set(QStringLiteral("SNF"), snf.isValid() ? QVariant(snf.toString()) : QVariant());
    record_.set(QStringLiteral("ILCEKOD"), comboKey(district_));
}

bool TFRMISACBIL::saveChecks() {
    // Checks run in this order and the first failing one returns what refuse gives for its message
    // and column.
    if (record_.SNO() < 1) return refuse(QStringLiteral("Ruhsat No Giriniz"), QStringLiteral("SNO"));
    if (record_.number(QStringLiteral("ISKOD")) == 0) return refuse(kNoType, QStringLiteral("FAALIYET"));
    if (record_.text(QStringLiteral("UNVANI")).isEmpty()) return refuse(kNoName, QStringLiteral("UNVANI"));
    return true;
}

bool TFRMISACBIL::printChecks() {
    if (!checkFields()) return false;
    // The screen is read back first, so the checks below see what is typed and not the last loaded
    // record.
    fromScreen();
    return numberTypeNameChecks(true);
}

QString TFRMISACBIL::addressText() {
    AddressParts a = addressParts();
    a.APT = record_.text(QStringLiteral("APT"));
    a.KAPI = record_.text(QStringLiteral("KAPI"));
    a.KAT = record_.text(QStringLiteral("KAT"));
    a.DNO = record_.text(QStringLiteral("DNO"));
    // The suffix depends on the district-suffix variant, on whether the connection is a revenue
    // database, and on the record's district code.
    a.suffix =
        licences::addressSuffix(ctx_.connection, variants_.districtSuffix, ctx_.settings.isRevenueDatabase(),
                                record_.number(QStringLiteral("ILCEKOD")));
    // The building-line variant picks which address form is written.
    return workplaceAddressText(a, variants_.buildingLine);
}

void TFRMISACBIL::fillInput(CertificateInput& in) {
    LicenceWindow::fillInput(in);
    // Both texts are looked up by key through :K, SNF for the category and ISKOD for the type
    // name.
    in.category =
        lookup(QStringLiteral("SELECT TUR FROM RTUR WHERE TKOD=:K"), record_.value(QStringLiteral("SNF")));
    in.typeName = lookup(QStringLiteral("SELECT ISTUR FROM ISTUR WHERE ISKOD=:K"),
                         record_.value(QStringLiteral("ISKOD")));
    in.BASKAN = institutionOfficials().value(QStringLiteral("BASKAN")).toString();
}

Layout TFRMISACBIL::certificate(const CertificateInput& in) {
    return licenceCertificate(in);
}

void TFRMISACBIL::printPermit() {
    // TQRIZIN is passed as the layout builder for printDocument, run through runCommand like the
    // other commands.
    runCommand([this] { printDocument(TQRIZIN); });
}

} // namespace licences
