/*
 * The petrol-station licence window builds three pages from LicenceWindow's pieces: holder and
 * manager, the station with its address and depot grid, and the officials with the explanations. A
 * new licence takes its KAYNO from the generator at opening so that depot rows can name it, while
 * a change loads SNF into the category box and reads the licence's depots. On saving, fromScreen
 * writes SNF back, readyToStore refuses typed depots that cannot be stored before anything is
 * written, and afterStore stores the grid's pending rows under the licence. Certificates add the
 * class, the category, the depots as saved and the institution's explanation.
 */
#include "petrol_form.h"

#include "certificates.h"
#include "depot_grid.h"
#include "licence_store.h"

#include <db/connection.h>
#include <db/statements.h>
#include <reports/engine/layout.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/messages.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace licences {

// Three options differ from the general window: a double-click on SNO or YIL proposes a number
// without filling an empty YIL, the name caption does not switch by holder type, and the manager
// is read with the manager statement.
TFRMISACBIL1::TFRMISACBIL1(ui::AppContext& context, LicenceFormSteps steps, QWidget* parent)
    : LicenceWindow(context, std::move(steps),
                    {.title = QStringLiteral("PETROL AÇMA VE ÇALIŞMA RUHSATI"),
                     .proposeFillsYear = false,
                     .panelNameByType = false,
                     .managerStatement = true},
                    parent) {
    setObjectName(QStringLiteral("TFRMISACBIL1"));
    build();
}

// startLayout must come first, because it gives the page area. finishLayout must come after every
// editor exists, because it binds each column that has an editor. The depot grid's steps are set
// last.
void TFRMISACBIL1::build() {
    QVBoxLayout* outer = startLayout();

    // Holder and manager, each with the work address.
    auto* sicilPage = new QWidget(pages_);
    auto* sicilLayout = new QVBoxLayout(sicilPage);
    // Both panels show the work address column, even though the holder's caption reads " İkamet
    // Adresi".
    const QString work = QStringLiteral("ISADR");
    sicilLayout->addWidget(personPanel(sicilPage, QStringLiteral("SİCİL  BİLGİLERİ"), Role::Holder,
                                       {QStringLiteral(" Sicil No"), QStringLiteral("T.C.K.No"),
                                        QStringLiteral(" Adı ve Soyadı"), QStringLiteral(" Baba Adı"),
                                        QStringLiteral(" D.Yeri-Tarihi"), QStringLiteral(" İkamet Adresi")},
                                       work, QStringLiteral("Sicil Seç")));
    sicilLayout->addWidget(
        managerPanel(sicilPage, QStringLiteral("MESUL MÜDÜR   BİLGİLERİ"), QStringLiteral("T.C.K.No"), work));
    sicilLayout->addStretch();

    auto* station = new QWidget(pages_);
    auto* stationLayout = new QVBoxLayout(station);
    auto* head = new QGroupBox(QStringLiteral("PETROL DERIVO BİLGİLERİ"), station);
    auto* grid = new QGridLayout(head);
    // Two captioned boxes a row, as the form lays them out.
    const auto add = [&](int row, int pair, const QString& caption, QWidget* w) {
        grid->addWidget(new QLabel(caption, head), row, 2 * pair);
        grid->addWidget(w, row, 2 * pair + 1);
    };
    grid->addWidget(new QLabel(QStringLiteral("Ruhsat Sıra No"), head), 0, 0);
    // The number row spans columns 1 to 3 of row 0, so it takes the width of both pairs.
    grid->addLayout(numberRow(head), 0, 1, 1, 3);
    auto* unvani = multi(QStringLiteral("UNVANI"), head);
    unvani->setMaximumHeight(50);
    add(1, 0, QStringLiteral("İşyeri Ünvanı"), unvani);
    grid->addWidget(new QLabel(QStringLiteral("Faaliyet Konusu"), head), 1, 2);
    grid->addLayout(activityRow(head), 1, 3);
    add(2, 0, QStringLiteral("Vergi Dairesi"), line(QStringLiteral("VERDA"), true, head));
    add(2, 1, QStringLiteral("Vergi Numarası"), line(QStringLiteral("VERNO"), true, head));
    add(3, 0, QStringLiteral("Veriliş Tarihi"), makeIssueDate(head));
    add(3, 1, QStringLiteral("Alanı (m2)"), number(QStringLiteral("ALAN"), head));
    add(4, 0, QStringLiteral("Sınıfı"), makeClassBox(head));
    // The window makes the category box itself, and its index i is stored as SNF i+1.
    category_ = new QComboBox(head);
    category_->addItems({QStringLiteral("Sıhhi Müessese"), QStringLiteral("Gayrısıhhi Müessese")});
    add(4, 1, QStringLiteral("Türü"), category_);
    add(5, 0, QStringLiteral("Tahakkuk Tutarı"), amount(QStringLiteral("TUTAR"), head));
    add(5, 1, QStringLiteral("Makbuz No"), line(QStringLiteral("MAKBUZNO"), false, head));
    add(6, 0, QStringLiteral("Akaryakıt Sınıfı"), line(QStringLiteral("SINIF1"), false, head));
    auto* power = new QHBoxLayout;
    power->addWidget(line(QStringLiteral("HP"), false, head));
    power->addWidget(new QLabel(QStringLiteral("KWS"), head));
    power->addWidget(line(QStringLiteral("KWS"), false, head));
    grid->addWidget(new QLabel(QStringLiteral("Motor Gücü HP"), head), 6, 2);
    grid->addLayout(power, 6, 3);
    stationLayout->addWidget(head);

    auto* address = new QGroupBox(QStringLiteral("Adres Bilgileri"), station);
    auto* addressForm = new QGridLayout(address);
    // Both lists keep only rows with TUR=3, and the street statement is read per MKOD through its
    // :MK parameter.
    makePlaces(address, QStringLiteral("SELECT MKOD,MAHALLE FROM MAHALLE\nWHERE TUR=3"),
               QStringLiteral("SELECT CKOD,CADDE FROM CADDE\nWHERE MKOD=:MK AND TUR=3"));
    addTemplateEntry(neighbourhood_);
    addTemplateEntry(street_);
    addressForm->addWidget(new QLabel(QStringLiteral("Mahalle"), address), 0, 0);
    addressForm->addWidget(neighbourhood_, 0, 1);
    addressForm->addWidget(new QLabel(QStringLiteral("Cadde"), address), 1, 0);
    addressForm->addWidget(street_, 1, 1);
    addressForm->addWidget(new QLabel(QStringLiteral("Bina Bilgisi"), address), 2, 0);
    addressForm->addWidget(line(QStringLiteral("BINABIL"), true, address), 2, 1);
    addressForm->addLayout(cadastreRow(address), 3, 0, 1, 2);
    stationLayout->addWidget(address);

    auto* depotGroup = new QGroupBox(QStringLiteral("Depo Bilgileri"), station);
    auto* depotLayout = new QVBoxLayout(depotGroup);
    depots_ = new DepotGrid(depotGroup);
    // With ActionsContextMenu the grid's right-click menu lists the actions added to it below,
    // "Depo Ekle" and "Depo Sil".
    depots_->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* addDepot = new QAction(QStringLiteral("Depo Ekle"), depots_);
    connect(addDepot, &QAction::triggered, this, [this] { runCommand([this] { depots_->addRow(); }); });
    auto* removeDepot = new QAction(QStringLiteral("Depo Sil (Ctrl+Del)"), depots_);
    connect(removeDepot, &QAction::triggered, this,
            [this] { runCommand([this] { depots_->removeCurrent(); }); });
    depots_->addActions({addDepot, removeDepot});
    depotLayout->addWidget(depots_);
    stationLayout->addWidget(depotGroup);

    auto* officialsPage = new QWidget(pages_);
    auto* officialsLayout = new QVBoxLayout(officialsPage);
    officialsLayout->addWidget(approverGroup(officialsPage));
    officialsLayout->addWidget(new QLabel(QStringLiteral("Açıklamalar"), officialsPage));
    officialsLayout->addWidget(explanations(officialsPage));
    officialsLayout->addWidget(initialsGroup(officialsPage));

    pages_->addTab(sicilPage, QStringLiteral("Sicil Bilgileri"));
    pages_->addTab(station, QStringLiteral("Petrol Bilgileri"));
    pages_->addTab(officialsPage, QStringLiteral("Onaylayan ve Paraf"));

    finishLayout(outer, QStringLiteral("İptal"), {}, {QStringLiteral("MEMUR1")});

    DepotGrid::Steps steps;
    // record_.KAYNO() is read each time the step runs, so a new licence numbers its depots under
    // the generator value that newOwnDefaults set.
    steps.nextNumber = [this] { return nextDepotNumber(ctx_.connection, record_.KAYNO()); };
    steps.store = [this](Depot& d) {
        // stored stays false unless storeDepotRow returned true inside runCommand, and the grid
        // gets that result.
        bool stored = false;
        runCommand([&] { stored = storeDepotRow(d); });
        return stored;
    };
    // A depot another workstation removed meanwhile leaves the screen as well.
    steps.remove = [this](const Depot& d) {
        bool removed = false;
        runCommand([&] {
            deleteDepot(ctx_.connection, d.DKOD);
            // removed turns true only after deleteDepot has returned inside runCommand.
            removed = true;
        });
        return removed;
    };
    steps.confirmRemove = [this] { return messages().ask(QStringLiteral("Kayıt silinsin mi?")); };
    depots_->setSteps(steps);
    // The category box keeps its choice between openings; at the first "Sıhhi Müessese".
    category_->setCurrentIndex(0);
}

void TFRMISACBIL1::loadOwnLists() {
    const std::map<QString, ui::ColumnType> types = ui::columnTypes(ctx_.connection, QStringLiteral("DEPO"));
    // A column missing from DEPO's types, or one with no positive length, falls back to the given
    // width; for example, a DADI without a known length allows 20.
    const auto width = [&](const char* column, int fallback) {
        const auto t = types.find(QLatin1String(column));
        return t == types.end() || t->second.length <= 0 ? fallback : t->second.length;
    };
    depots_->setLimits(width("DADI", 20), width("HACIM", 6), width("BRM", 3));
}

void TFRMISACBIL1::newOwnDefaults() {
    // The record number is taken at opening (and used up when the licence is never saved), so that
    // depot rows name their licence from the first.
    record_.set(QStringLiteral("KAYNO"), db::GEN_ID(ctx_.connection, QStringLiteral("GEN_IKAYNO"), 1));
    record_.set(QStringLiteral("ISKOD"), 0);
    ctx_.handOff.currentLicence = record_.KAYNO();
    class_->setCurrentIndex(0);
    // The new licence starts with an empty depot grid tied to its freshly taken KAYNO.
    depots_->load({}, record_.KAYNO());
}

void TFRMISACBIL1::changeOwnSteps() {
    const QString snf = record_.text(QStringLiteral("SNF"));
    // An empty SNF leaves the box as the last opening or build left it.
    if (!snf.isEmpty()) {
        bool ok = false;
        // SNF "2" gives n = 1, which is "Gayrısıhhi Müessese". A non-number or an out-of-range
        // value gives index -1, so no category is chosen.
        const int n = snf.toInt(&ok) - 1;
        category_->setCurrentIndex(ok && n >= 0 && n < category_->count() ? n : -1);
    }
    depots_->load(readDepots(ctx_.connection, record_.KAYNO()), record_.KAYNO());
}

void TFRMISACBIL1::fromScreen() {
    LicenceWindow::fromScreen();
    // This is the inverse of changeOwnSteps: index 0 becomes "1", and an empty choice (-1) becomes
    // "0".
    record_.set(QStringLiteral("SNF"), QString::number(category_->currentIndex() + 1));
}

bool TFRMISACBIL1::saveChecks() {
    // false: the petrol window does not require a workplace type, only a number and a name.
    return numberTypeNameChecks(false);
}

bool TFRMISACBIL1::readyToStore() {
    // The grid leaves its current row before its pending rows are read.
    depots_->leaveCurrent();
    // A typed depot that this database cannot hold stops the save before anything is written.
    QList<Depot> typed;
    // Only changed rows are checked here. Each one carries this licence's KAYNO, because
    // depotRefusal judges the depots with the licence they will belong to.
    for (int row : depots_->pendingRows())
        if (depots_->isChanged(row)) {
            typed << depots_->depot(row);
            typed.last().KAYNO = record_.KAYNO();
        }
    if (const QString refused = depotRefusal(ctx_.connection, typed); !refused.isEmpty()) {
        messages().warn(refused);
        showPageOf(depots_);
        return false;
    }
    return true;
}

void TFRMISACBIL1::afterStore() {
    QList<int> rows;
    QList<Depot> pending;
    // This runs after the licence row exists. rows and pending stay parallel, so markStored can
    // pair each grid row with the depot that was stored for it.
    for (int row : depots_->pendingRows()) {
        Depot d = depots_->depot(row);
        d.KAYNO = record_.KAYNO();
        // The untouched first row is stored as it stands; where the licence cannot own depots at
        // all it carries nothing to lose and is left out.
        if (!depots_->isChanged(row) && !depotRefusal(ctx_.connection, d).isEmpty()) continue;
        rows << row;
        pending << d;
    }
    // When storing fails after its warning, no row is marked stored, and the rows stay pending in
    // the grid.
    if (!storeDepotRows(pending)) return;
    for (int n = 0; n < rows.size(); ++n)
        depots_->markStored(rows.at(n), pending.at(n));
}

bool TFRMISACBIL1::storeDepotRow(Depot& d) {
    // Rows of a licence not saved yet are stored by its first save.
    if (mode_ == Mode::New) return false;
    QList<Depot> one{d};
    if (!storeDepotRows(one)) return false;
    // The caller's depot takes the stored copy, with whatever storeDepotRows left in it.
    d = one.first();
    return true;
}

bool TFRMISACBIL1::storeDepotRows(QList<Depot>& depots) {
    for (Depot& d : depots)
        d.KAYNO = record_.KAYNO();
    // Each outcome other than Saved warns and returns false. TooLarge prefers depotRefusal's
    // specific text and falls back to the general "table full" message.
    switch (storeDepots(ctx_.connection, depots)) {
    case DepotOutcome::Saved:
        return true;
    case DepotOutcome::TooLarge:
        if (const QString refused = depotRefusal(ctx_.connection, depots); !refused.isEmpty())
            return refuseDepot(refused);
        return refuseDepot(QStringLiteral("DİKKAT! Depo tablosu bu veritabanında dolu. Depo kaydedilmedi."));
    case DepotOutcome::LicenceGone:
        return refuseDepot(
            QStringLiteral("DİKKAT! Bu ruhsat başka bir iş istasyonunda silinmiş. Depo kaydedilmedi."));
    case DepotOutcome::DepotGone:
        return refuseDepot(
            QStringLiteral("DİKKAT! Bu depo başka bir iş istasyonunda silinmiş. Değişiklik kaydedilmedi."));
    }
    // This is reached only by an outcome the switch does not list, and it counts as not stored.
    return false;
}

bool TFRMISACBIL1::refuseDepot(const QString& text) {
    messages().warn(text);
    return false;
}

QString TFRMISACBIL1::addressText() {
    return stationAddressText(addressParts());
}

void TFRMISACBIL1::fillInput(CertificateInput& in) {
    LicenceWindow::fillInput(in);
    in.petrol = true;
    in.classBox = class_->currentText();
    in.categoryBox = category_->currentText();
    // Depots are read from the database and not from the grid, because the print commands run the
    // save step first and the certificate prints the licence as saved.
    in.depots = readDepots(ctx_.connection, record_.KAYNO());
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT ACIK FROM RTANIM T"));
    // When RTANIM has no row, the institution's explanation is left as fillInput had it.
    if (q.next()) in.institutionExplanation = memoText(q.value(0));
}

reports::engine::Layout TFRMISACBIL1::certificate(const CertificateInput& in) {
    return TQRRUHSAT1(in);
}

} // namespace licences
