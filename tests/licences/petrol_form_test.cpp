/*
 * Tests TFRMISACBIL1, the petrol-station licence window, whose licences are stored with TUR '2'.
 * It carries a DepotGrid of fuel depots kept in DEPO, one row per depot with its own DNO. The
 * fixture answers person picks from the people queue, answers every type pick with 1, and keeps
 * each printed Layout whole so that item texts can be checked or rendered to PDF. The tests cover
 * depot numbering, class and category codings, save checks, holder panels, printing, an older
 * SMALLINT depot table, and a depot deleted by another workstation. Depot rows are removed at once
 * and stored when left or on KAYIT.
 */
#include "licence_fixture.h"

#include <db/statements.h>
#include <licences/depot_grid.h>
#include <licences/petrol_form.h>
#include <reports/engine/layout.h>
#include <reports/engine/pdf_words.h>
#include <reports/engine/prepare.h>
#include <reports/engine/report_output.h>
#include <support/test_paths.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace tests {
namespace {

using licences::TFRMISACBIL1;

// The petrol-station window with stand-ins for the sicil search and the type pick; printing keeps
// the filled layouts.
class PetrolFormTest : public LicenceTest {
  public:
    // What the table of depot numbering cases reaches.
    using LicenceTest::context;
    using LicenceTest::messages;
    using LicenceTest::storeLicence;

  protected:
    void SetUp() override {
        LicenceTest::SetUp();
        licences::LicenceFormSteps steps;
        steps.pickPerson = [this] { return nextPerson(); };
        // The type pick always answers 1, yet this window stores ISKOD 0, as a test below shows.
        steps.pickType = [] { return std::optional<int>(1); };
        // Layouts are copied whole, so their item texts can still be read after later prints.
        steps.showReport = [this](reports::engine::Layout& l) { printed.push_back(l); };
        form = std::make_unique<TFRMISACBIL1>(*context, steps);
    }
    void TearDown() override {
        form.reset();
        LicenceTest::TearDown();
    }

  public:
    QLineEdit* f(const char* column) { return form->field(QLatin1String(column)); }
    licences::DepotGrid* grid() { return form->depots(); }
    // A new licence of holder 101 with a number and a name.
    void newLicence(int sno = 7) {
        // Besides queuing holder 101, opening a new licence draws a KAYNO from the generator, so
        // each call uses one up.
        people = {101};
        form->openNew();
        form->show();
        QApplication::processEvents();
        f("SNO")->setText(QString::number(sno));
        // UNVANI is a multi-line text edit in this window, not a line edit.
        form->textField(QStringLiteral("UNVANI"))->setPlainText(QStringLiteral("YILMAZ PETROL"));
    }
    // Types a name into a depot row.
    void type(int row, const QString& name, const QString& volume = QStringLiteral("30000")) {
        // Columns 1 to 3 take the name, volume and unit; column 0 is never typed.
        grid()->item(row, 1)->setText(name);
        grid()->item(row, 2)->setText(volume);
        grid()->item(row, 3)->setText(QStringLiteral("Lt."));
    }
    // The stored depots of the licence as "DNO:DADI".
    QStringList stored(int kayno) {
        QStringList rows;
        // Ordering by DNO makes the comparison independent of insert order.
        QSqlQuery q = db::run(
            *connection, QStringLiteral("SELECT DNO,DADI FROM DEPO WHERE KAYNO=? ORDER BY DNO"), {kayno});
        while (q.next())
            rows << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
        return rows;
    }
    int storePetrol() {
        // Licence 9 of 2026 gets depots D1 to D3 of 1000 Lt., numbered 1 to 3.
        const int kayno = storeLicence(9, QStringLiteral("2026"), QStringLiteral("2"));
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(licences::insertDepot(*connection, kayno, QStringLiteral("D%1").arg(n),
                                              QStringLiteral("1000"), QStringLiteral("Lt.")));
        return kayno;
    }

    std::vector<reports::engine::Layout> printed;
    std::unique_ptr<TFRMISACBIL1> form;
};

// The depot numbers: a case acts on the window and names the depots stored afterwards.
struct NumberingCase {
    const char* name;
    std::function<int(PetrolFormTest&)> act; // returns the licence's KAYNO
    QStringList stored;
};

class DepotNumbering : public PetrolFormTest, public ::testing::WithParamInterface<NumberingCase> {};

TEST_P(DepotNumbering, FollowsTheLicencesHighestNumber) {
    // Each case returns the KAYNO to look up, because a new licence learns it only from handOff
    // after KAYIT.
    const int kayno = GetParam().act(*this);
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored(kayno), GetParam().stored);
}

const NumberingCase kNumbering[] = {
    {"UntouchedFirstRowOfANewLicence",
     [](PetrolFormTest& t) {
         // The single untouched first row is still stored, as DNO 1 with an empty name.
         t.newLicence();
         EXPECT_EQ(t.grid()->rowCount(), 1);
         t.form->KAYIT();
         return t.context->handOff.currentLicence;
     },
     {"1:"}},
    {"ThreeDepotsOfANewLicence",
     [](PetrolFormTest& t) {
         // Three typed rows get DNO 1 to 3 in grid order.
         t.newLicence();
         t.type(0, QStringLiteral("BENZİN"));
         t.grid()->addRow();
         t.type(1, QStringLiteral("MOTORİN"));
         t.grid()->addRow();
         t.type(2, QStringLiteral("LPG"));
         t.form->KAYIT();
         return t.context->handOff.currentLicence;
     },
     {"1:BENZİN", "2:MOTORİN", "3:LPG"}},
    {"DeleteThenAddGivesTheNextNumber",
     [](PetrolFormTest& t) {
         // Removing row 1, confirmed yes, deletes DNO 2 at once. The row added afterwards takes 4,
         // one above the highest stored 3, not the freed 2.
         const int kayno = t.storePetrol();
         t.form->openChange(kayno);
         t.grid()->setCurrentCell(1, 1);
         t.messages.answer(true);
         t.grid()->removeCurrent();
         t.messages.clear(); // the confirmation; storing the new row below says nothing
         EXPECT_EQ(t.stored(kayno), (QStringList{"1:D1", "3:D3"})) << "removed at once";
         t.grid()->setCurrentCell(t.grid()->rowCount() - 1, 1);
         t.grid()->addRow();
         t.type(t.grid()->rowCount() - 1, QStringLiteral("YENİ"));
         t.grid()->setCurrentCell(0, 1); // leaving the changed row stores it
         return kayno;
     },
     {"1:D1", "3:D3", "4:YENİ"}},
    {"ChangedLicenceWithoutDepotsStartsARow",
     [](PetrolFormTest& t) {
         // A stored licence without depots opens with one empty row, which KAYIT stores as DNO 1.
         const int kayno = t.storeLicence(9, QStringLiteral("2026"), QStringLiteral("2"));
         t.form->openChange(kayno);
         EXPECT_EQ(t.grid()->rowCount(), 1);
         t.form->KAYIT();
         return kayno;
     },
     {"1:"}},
    {"UntouchedNewRowIsDiscardedWhenLeft",
     [](PetrolFormTest& t) {
         // A row added and never typed into disappears when the cursor moves off it, so only the
         // three stored depots remain.
         const int kayno = t.storePetrol();
         t.form->openChange(kayno);
         t.grid()->setCurrentCell(2, 1);
         t.grid()->addRow();
         EXPECT_EQ(t.grid()->rowCount(), 4);
         t.grid()->setCurrentCell(0, 1);
         EXPECT_EQ(t.grid()->rowCount(), 3);
         t.form->KAYIT();
         return kayno;
     },
     {"1:D1", "2:D2", "3:D3"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DepotNumbering, ::testing::ValuesIn(kNumbering),
                         [](const auto& info) { return std::string(info.param.name); });

// Class and category codings of this window, stored and shown again.
class Codings : public PetrolFormTest, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(Codings, RoundTrip) {
    // SINIF stores the class index itself, and SNF stores the category position plus one, so index
    // -1 is stored as 0. Reopening must map both back to the same indexes.
    const auto [classIndex, categoryIndex] = GetParam();
    newLicence();
    form->classBox()->setCurrentIndex(classIndex);
    form->categoryBox()->setCurrentIndex(categoryIndex);
    form->KAYIT();
    ASSERT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    const int kayno = context->handOff.currentLicence;
    const licences::Licence l = licences::readLicence(*connection, kayno);
    EXPECT_EQ(l.text(QStringLiteral("SINIF")), QString::number(classIndex));
    EXPECT_EQ(l.text(QStringLiteral("SNF")), QString::number(categoryIndex + 1))
        << "position plus one, 0 for none";
    EXPECT_EQ(l.text(QStringLiteral("TUR")), QStringLiteral("2"));
    form->openChange(kayno);
    EXPECT_EQ(form->classBox()->currentIndex(), classIndex);
    EXPECT_EQ(form->categoryBox()->currentIndex(), categoryIndex);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Codings,
                         ::testing::Combine(::testing::Values(0, 1, 2), ::testing::Values(-1, 0, 1)));

TEST_F(PetrolFormTest, NewLicenceTakesItsNumberAtOpeningAndIsStoredWithoutAType) {
    // The KAYNO is drawn when the window opens, not at save.
    const qint64 before = db::GEN_ID(*connection, QStringLiteral("GEN_IKAYNO"), 0);
    newLicence();
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_IKAYNO"), 0), before + 1);
    EXPECT_EQ(form->classBox()->currentText(), QStringLiteral("1. Sınıf"));
    EXPECT_EQ(form->categoryBox()->currentText(), QStringLiteral("Sıhhi Müessese"));
    // IPTAL stores nothing and the drawn number is not returned, so the second licence gets before
    // + 2.
    form->IPTAL();
    EXPECT_EQ(licenceCount(), 0) << "cancelling stores nothing; the number stays used up";
    newLicence();
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_IKAYNO"), 0), before + 2);
    form->KAYIT();
    ASSERT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    const licences::Licence l = licences::readLicence(*connection, int(before + 2));
    // ISKOD is stored as 0, not null, although type 1 was picked.
    EXPECT_EQ(l.number(QStringLiteral("ISKOD")), 0);
    EXPECT_FALSE(l.value(QStringLiteral("ISKOD")).isNull());
}

TEST_F(PetrolFormTest, F5ChecksTheNumberAndTheNameOnly) {
    newLicence();
    // An empty SNO and an empty UNVANI are refused before the number's uniqueness is checked.
    f("SNO")->clear();
    form->KAYIT();
    EXPECT_EQ(messages.last(), QStringLiteral("Dikkat! Ruhsat Sıra No Boş Geçilemez.."));
    f("SNO")->setText(QStringLiteral("3"));
    form->textField(QStringLiteral("UNVANI"))->clear();
    form->KAYIT();
    EXPECT_EQ(messages.last(), QStringLiteral("Dikkat! İşyeri Ünvanını Giriniz.."));
    EXPECT_EQ(QApplication::focusWidget(), f("SNO"));
    EXPECT_EQ(licenceCount(), 0);
    // A direct insert of number 3 in 2026 makes the next KAYIT meet the same per-year uniqueness.
    storeLicence(3, QStringLiteral("2026"));
    form->textField(QStringLiteral("UNVANI"))->setPlainText(QStringLiteral("YILMAZ PETROL"));
    messages.clear();
    form->KAYIT();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Bu Sicil Numarası Kullanılmıştır.."))
        << "the same numbering rule as the general licence";
    EXPECT_EQ(licenceCount(), 1);
}

TEST_F(PetrolFormTest, PanelsShowADSOYAndTheWorkAddress) {
    // Organisation 103 gets only a work address (IMAH, ICAD), and 102 gets an identity row. The
    // queue feeds 103 to the opening pick and 102 to pickManager.
    sql(QStringLiteral("INSERT INTO ADRES (TEKSICNO,IMAH,ICAD,EILCE) VALUES (103,'SANAYİ','OTO SK',59)"));
    sql(QStringLiteral("INSERT INTO KIMLIK (TEKSICNO,DYER,DTAR) VALUES (102,'İZMİR',?)"),
        {QDate(1985, 1, 2)});
    people = {103, 102};
    form->openNew();
    form->show();
    QApplication::processEvents();
    form->pickManager();
    EXPECT_EQ(form->panelText(TFRMISACBIL1::Role::Holder, QStringLiteral("AD")).trimmed(), QString())
        << "an organisation shows its (blank) ADSOY";
    EXPECT_TRUE(form->panelText(TFRMISACBIL1::Role::Holder, QStringLiteral("ISADR"))
                    .startsWith(QStringLiteral("SANAYİ OTO SK/")));
    EXPECT_EQ(form->panelText(TFRMISACBIL1::Role::Manager, QStringLiteral("DYTAR")),
              QStringLiteral("İZMİR - 02.01.1985"))
        << "the manager statement joins the identity on the sicil itself";
}

TEST_F(PetrolFormTest, PrintsBothDocumentsWithThePetrolValues) {
    // RTANIM.ACIK supplies the manager document's ACIKLAMA item.
    sql(QStringLiteral("UPDATE RTANIM SET ACIK='Kurum açıklaması'"));
    newLicence();
    form->neighbourhoodBox()->setCurrentIndex(form->neighbourhoodBox()->findData(7));
    f("BINABIL")->setText(QStringLiteral("NO 5"));
    type(0, QStringLiteral("BENZİN"));
    // Three prints: the first stores the licence, the later ones update it, and the address text
    // must be identical on both licence prints.
    form->printLicence();
    form->printLicence();
    form->printManager();
    ASSERT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0].name, QStringLiteral("TQRRUHSAT1"));
    EXPECT_EQ(printed[0].item(QStringLiteral("ADRES")).text, QStringLiteral("CUMHURİYET MAH., NO 5"));
    EXPECT_EQ(printed[1].item(QStringLiteral("ADRES")).text, printed[0].item(QStringLiteral("ADRES")).text)
        << "the same address text at every print";
    EXPECT_EQ(printed[2].name, QStringLiteral("TQRMUDUR"));
    // The manager document names the activity PETROL whatever type was picked.
    EXPECT_EQ(printed[2].item(QStringLiteral("FAALIYET")).text, QStringLiteral("PETROL"));
    EXPECT_EQ(printed[2].item(QStringLiteral("ACIKLAMA")).text, QStringLiteral("Kurum açıklaması"));
    EXPECT_EQ(licenceCount(), 1) << "printing stored the licence once";
    EXPECT_EQ(stored(context->handOff.currentLicence), QStringList{"1:BENZİN"});
}

// An older database declares DEPO.KAYNO and DKOD as SMALLINT.
class OldDepotTable : public PetrolFormTest {
  protected:
    void SetUp() override {
        PetrolFormTest::SetUp();
        // DEPO is rebuilt with SMALLINT KAYNO and DKOD and keyed by DKOD, so it cannot hold a
        // KAYNO above 32767.
        sql(QStringLiteral("DROP TABLE DEPO"));
        sql(QStringLiteral(
            "CREATE TABLE DEPO (DKOD SMALLINT NOT NULL, KAYNO SMALLINT, DNO SMALLINT, DADI "
            "VARCHAR(20), BRM VARCHAR(3), HACIM VARCHAR(6), CONSTRAINT PK_DEPO PRIMARY KEY (DKOD))"));
    }
};

TEST_F(OldDepotTable, ALicenceAboveTheSmallIntegerIsRefusedItsDepotsBeforeAnythingIsWritten) {
    // With the generator at 40000 the new licence draws 40001. With a typed depot, KAYIT refuses
    // before writing the licence or any depot and shows the depot page.
    db::setGenerator(*connection, QStringLiteral("GEN_IKAYNO"), 40000);
    newLicence();
    type(0, QStringLiteral("BENZİN"));
    form->KAYIT();
    EXPECT_EQ(messages.last(),
              QStringLiteral("DİKKAT! Bu ruhsatın kayıt numarası (40001), bu veritabanının depo tablosunun "
                             "alabileceği en büyük sayıdan (32767) büyük: bu ruhsata depo kaydedilemez.\n"
                             "Depo kaydedilmedi."));
    EXPECT_EQ(form->pages()->currentIndex(), 1) << "the page of the depots comes to the front";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(licenceCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO")).toInt(), 0);
    // Without a typed depot the licence itself is stored; no wrong number reaches DEPO.
    messages.clear();
    messages.answer(true);
    // removeCurrent asks for confirmation, which the queued answer accepts.
    form->depots()->removeCurrent();
    form->KAYIT();
    EXPECT_TRUE(messages.texts().filter(QStringLiteral("depo tablosunun")).isEmpty());
    EXPECT_EQ(licenceCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO")).toInt(), 0);
}

TEST_F(OldDepotTable, StoreRefusesWhatTheColumnsCannotHold) {
    const int small = storeLicence(1, QStringLiteral("2026"), QStringLiteral("2"));
    // KAYNO 40000 exceeds the SMALLINT column, so storeDepot refuses it before writing.
    licences::Depot d{0, 40000, 1, QStringLiteral("BENZİN"), QStringLiteral("1"), QStringLiteral("Lt.")};
    EXPECT_EQ(licences::storeDepot(*connection, d), licences::DepotOutcome::TooLarge);
    // With DKOD 32767 already taken, no larger key fits, so even a small KAYNO is refused.
    sql(QStringLiteral("INSERT INTO DEPO (DKOD,KAYNO,DNO) VALUES (32767,?,1)"), {small});
    d.KAYNO = small;
    d.DNO = 2;
    EXPECT_EQ(licences::storeDepot(*connection, d), licences::DepotOutcome::TooLarge) << "no key left";
    // depotRefusal gives the text shown to the clerk, which names the column limit.
    EXPECT_TRUE(licences::depotRefusal(*connection, d).contains(QStringLiteral("32767")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO")).toInt(), 1);
}

// Another workstation deletes a depot while this clerk changes it: the change is not reported as
// saved (nor the depot brought back), the clerk is told and the typing stays on the screen.
TEST_F(PetrolFormTest, ChangedDepotThatAnotherWorkstationDeletedIsNotReportedSaved) {
    const int kayno = storePetrol();
    form->openChange(kayno);
    form->show();
    ASSERT_EQ(grid()->rowCount(), 3);
    // DNO 2 is deleted behind the window's back before its row is changed in the grid.
    sql(QStringLiteral("DELETE FROM DEPO WHERE KAYNO=? AND DNO=2"), {kayno});
    type(1, QStringLiteral("MOTORİN"));
    messages.clear();
    // KAYIT must report that depot as deleted elsewhere instead of inserting it again, and keep
    // the typed MOTORİN on screen.
    form->KAYIT();
    EXPECT_EQ(messages.texts().filter(QStringLiteral("Bu depo başka bir iş istasyonunda silinmiş")).size(), 1)
        << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored(kayno), (QStringList{"1:D1", "3:D3"}));
    EXPECT_EQ(grid()->item(1, 1)->text(), QStringLiteral("MOTORİN"));

    licences::Depot gone{0, kayno, 2, QStringLiteral("MOTORİN"), QStringLiteral("1"), QStringLiteral("Lt.")};
    gone.DKOD = 2;
    // Storing that depot directly by its key gives DepotGone and writes nothing.
    EXPECT_EQ(licences::storeDepot(*connection, gone), licences::DepotOutcome::DepotGone);
    EXPECT_EQ(stored(kayno), (QStringList{"1:D1", "3:D3"}));
}

TEST_F(PetrolFormTest, ANewDatabaseHoldsDepotsOfLargeLicenceNumbers) {
    // With the fixture's DEPO table the same KAYNO 40001 is accepted together with its depot.
    db::setGenerator(*connection, QStringLiteral("GEN_IKAYNO"), 40000);
    newLicence();
    type(0, QStringLiteral("BENZİN"));
    form->KAYIT();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    EXPECT_EQ(stored(40001), QStringList{"1:BENZİN"});
}

// A clerk's round: a new petrol station with three depots, both documents printed, reopened, one
// depot deleted and another added, printed again. With DERIVO_RENDER_OUT set the PDFs, their page
// images and the window's picture stay in that folder for a look.
TEST_F(PetrolFormTest, ClerkRecordsPrintsAndChangesAPetrolStation) {
    QString folder = qEnvironmentVariable("DERIVO_RENDER_OUT");
    // Without DERIVO_RENDER_OUT the files go to a fresh test folder.
    if (folder.isEmpty()) folder = newFolder(QStringLiteral("petrol"));
    QDir().mkpath(folder);
    // Writes the last printed document and returns the depot numbers on it, top to bottom.
    const auto output = [&](const QString& name) {
        // The last printed layout is rendered once and then written both as a PDF and as a
        // first-page image.
        const reports::engine::RenderedReport r = reports::engine::prepare(printed.back());
        const QString pdf = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
        EXPECT_TRUE(reports::engine::writePdf(r, pdf));
        reports::engine::renderPage(r, 0, 80).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        QStringList numbers;
        // Only words inside this box on the written PDF are collected, which is where the test
        // reads the depot number column.
        for (const PdfWord& w : readPdf(pdf).words)
            if (w.box.left() > 26.5 && w.box.right() < 42.0 && w.box.top() > 157.0 && w.box.top() < 201.0)
                numbers << w.text;
        return numbers;
    };
    // A fixed window size keeps the saved window picture repeatable.
    form->resize(1000, 760);
    sql(QStringLiteral("UPDATE RTANIM SET ACIK='İşyeri ruhsatı ile birlikte bulundurulur.'"));
    newLicence(41);
    people = {101};
    form->pickManager();
    EXPECT_EQ(form->panelText(TFRMISACBIL1::Role::Manager, QStringLiteral("AD")),
              QStringLiteral("MEHMET YILMAZ"));
    f("SINIF1")->setText(QStringLiteral("A SINIFI"));
    form->neighbourhoodBox()->setCurrentIndex(form->neighbourhoodBox()->findData(7));
    form->streetBox()->setCurrentIndex(form->streetBox()->findData(4));
    type(0, QStringLiteral("KURŞUNSUZ BENZİN"), QStringLiteral("30000"));
    grid()->addRow();
    type(1, QStringLiteral("MOTORİN"), QStringLiteral("25000"));
    grid()->addRow();
    type(2, QStringLiteral("LPG"), QStringLiteral("10"));
    grid()->item(2, 3)->setText(QStringLiteral("m³"));
    form->pages()->setCurrentIndex(1);
    form->grab().save(folder + QStringLiteral("/petrol-window.png"));
    form->printLicence();
    // The first print also stores the licence and its depots as DNO 1 to 3.
    EXPECT_EQ(output(QStringLiteral("petrol-1")), (QStringList{"1", "2", "3"}));
    form->printManager();
    output(QStringLiteral("petrol-manager"));
    form->KAYIT();
    ASSERT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    const int kayno = context->handOff.currentLicence;

    form->openChange(kayno);
    form->show();
    EXPECT_EQ(grid()->rowCount(), 3);
    // Row 1 (DNO 2) is removed with confirmation. The row added after it takes the next number, 4,
    // so the second print shows 1, 3 and 4.
    grid()->setCurrentCell(1, 1);
    messages.answer(true);
    grid()->removeCurrent();
    grid()->setCurrentCell(1, 1);
    grid()->addRow();
    type(2, QStringLiteral("GAZ YAĞI"), QStringLiteral("5000"));
    form->printLicence();
    // Drops the removal's confirmation prompt recorded above.
    messages.clear();
    EXPECT_EQ(output(QStringLiteral("petrol-2")), (QStringList{"1", "3", "4"}));
    form->KAYIT();
    // The final KAYIT keeps DNO 3 for LPG and the new depot as 4; the freed number 2 is not
    // reused.
    EXPECT_EQ(stored(kayno), (QStringList{"1:KURŞUNSUZ BENZİN", "3:LPG", "4:GAZ YAĞI"}));
}

} // namespace
} // namespace tests
