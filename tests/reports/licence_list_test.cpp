/*
 * Drives the licence list window TFRMISACLST and the picker TFRMISACLST1 against a seeded
 * database. The tests check the first query, the filter combo boxes, the search, the sorting, the
 * commands and the year boxes. Commands that open other windows run through LicenceListSteps
 * callbacks that the tests set, so the tests can record each call and write rows themselves. Row
 * order shown in the grid is read with shown(). The rows a statement returns straight from the
 * database are read with rows(), which sorts them. Several tests rely on the fixture's four
 * licences and their years, holders, neighbourhoods and states.
 */
#include "licence_places_fixture.h"

#include <reports/licence_list.h>
#include <reports/licence_list_model.h>
#include <reports/licence_picker.h>
#include <ui/paged_choice_box.h>

#include <db/statements.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTest>
#include <ui/widget_helpers.h>

#include <optional>
#include <vector>

namespace tests {
namespace {

// Licences of two years, two holders and a licence without a holder row, two neighbourhoods with
// streets (one street name in both), two workplace types.
class LicenceListTest : public LicencePlacesTest {
  protected:
    // Adds neighbourhood 9 with no streets, then four licences. Three are in 2026 with SNO 1..3,
    // and one is in 2025.
    void SetUp() override {
        LicencePlacesTest::SetUp();
        sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',9,'BOŞ')"));
        add(1, 1, "2025", 101, 1, 7, 4, "ESKİ BAKKAL", "A");
        add(2, 1, "2026", 101, 1, 7, 4, "YILMAZ BAKKAL", "A");
        add(3, 2, "2026", 102, 2, 8, 5, "KAYA LOKANTA", "K");
        // Licence 4 uses holder 999, a NULL street (ckod 0) and a NULL DURUM. Its title carries a
        // literal % for the wildcard searches.
        add(4, 3, "2026", 999, 2, 8, 0, "SAHİPSİZ %50", nullptr);
    }
    // A ckod of 0 is written as NULL, and a null durum as NULL. VERTAR is 1 January 2026 plus
    // kayno-1 days, so licence 4 shows 04.01.2026.
    void add(int kayno, int sno, const char* yil, int holder, int iskod, int mkod, int ckod,
             const char* unvani, const char* durum) {
        sql(QStringLiteral(
                "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,CKOD,UNVANI,DURUM,VERTAR) "
                "VALUES (?,'1',?,?,?,?,?,?,?,?,?)"),
            {kayno, sno, QLatin1String(yil), holder, iskod, mkod, ckod == 0 ? QVariant() : QVariant(ckod),
             QString::fromUtf8(unvani), durum ? QVariant(QLatin1String(durum)) : QVariant(),
             QDate(2026, 1, kayno)});
    }
    // Returns the KAYNO of each grid row in displayed order, so tests can check both filtering and
    // sorting.
    QList<int> shown(const reports::LicenceListModel* m) {
        QList<int> k;
        for (int r = 0; r < m->rowCount(); ++r)
            k << m->KAYNO(r);
        return k;
    }
    // Runs the statement directly on the connection and sorts the first column, so two statements
    // can be compared by their rows regardless of their ORDER BY.
    QList<int> rows(const reports::Statement& s) {
        QList<int> k;
        QSqlQuery q = db::run(*connection, s.text, s.values);
        while (q.next())
            k << q.value(0).toInt();
        std::sort(k.begin(), k.end());
        return k;
    }
};

// Trace of the order: the three 2026 licences have SNO 3, 2, 1, so SNO descending shows KAYNO 4,
// 3, 2. Row 1 is licence 3.
TEST_F(LicenceListTest, OpensOnTheNewestYearWithItsColumns) {
    reports::TFRMISACLST list(*context);
    list.show();
    EXPECT_EQ(list.yearBox()->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(list.yearBox()->itemText(0), QStringLiteral("TÜMÜ"));
    EXPECT_EQ(shown(list.model()), (QList<int>{4, 3, 2})) << "year ascending, number descending";
    EXPECT_FALSE(list.streetBox()->isEnabled());
    const auto* m = list.model();
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Adı Ve Soyadı"));
    EXPECT_EQ(m->data(m->index(1, 3)).toString(), QStringLiteral("ZEYNEP KAYA"));
    EXPECT_EQ(m->data(m->index(1, 5)).toString(), QStringLiteral("YENİLALE"));
    EXPECT_EQ(m->data(m->index(1, 6)).toString(), QStringLiteral("Kapalı"));
    // Row 0 is licence 4, whose NULL DURUM is shown as open.
    EXPECT_EQ(m->data(m->index(0, 6)).toString(), QStringLiteral("Açık")) << "empty DURUM is open";
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("04.01.2026"));
}

// With no licences, the year box holds only TÜMÜ and the filter's year stays empty.
TEST_F(LicenceListTest, EmptyTableHasOnlyTheAllYear) {
    sql(QStringLiteral("DELETE FROM ISACMA"));
    reports::TFRMISACLST list(*context);
    list.show();
    EXPECT_EQ(list.yearBox()->count(), 1);
    EXPECT_TRUE(list.filter().year.isEmpty());
    EXPECT_EQ(list.model()->rowCount(), 0);
    // Asking to change a row when the grid has none must simply return.
    list.DEGISTIR(); // nothing to open
}

// Combo changes re-run the query at once. The search text needs an explicit SORGULA.
TEST_F(LicenceListTest, FindsLicencesByEveryFilter) {
    reports::TFRMISACLST list(*context);
    list.show();
    // Index 0 is TÜMÜ, so all four licences of both years show.
    list.yearBox()->setCurrentIndex(0);
    EXPECT_EQ(list.model()->rowCount(), 4);
    list.neighbourhoodBox()->setCurrentText(QStringLiteral("CUMHURİYET"));
    EXPECT_TRUE(list.streetBox()->isEnabled());
    EXPECT_EQ(shown(list.model()), (QList<int>{1, 2}));
    list.streetBox()->setCurrentText(QStringLiteral("GÜL"));
    EXPECT_EQ(list.statement().text.split('\n').at(5), QStringLiteral("WHERE I.MKOD=:MK AND I.CKOD=:CK"));
    EXPECT_EQ(shown(list.model()), (QList<int>{1, 2}));
    // Choosing a neighbourhood without streets leaves one entry in the street box.
    list.neighbourhoodBox()->setCurrentText(QStringLiteral("BOŞ"));
    EXPECT_EQ(list.streetBox()->count(), 1) << "a neighbourhood without streets";
    list.neighbourhoodBox()->setCurrentIndex(0);
    EXPECT_FALSE(list.streetBox()->isEnabled());
    list.typeBox()->setCurrentText(QStringLiteral("LOKANTA"));
    EXPECT_EQ(shown(list.model()), (QList<int>{4, 3}));
    list.typeBox()->setCurrentIndex(0);
    list.statusBox()->setCurrentText(QStringLiteral("Kapalı"));
    EXPECT_EQ(shown(list.model()), (QList<int>{3}));
    list.statusBox()->setCurrentText(QStringLiteral("Açık"));
    // Licence 4 is shown as open but has a NULL DURUM, so DURUM=:DD with A does not match it.
    EXPECT_EQ(shown(list.model()), (QList<int>{1, 2})) << "DURUM=:DD with A leaves out the empty state";
    list.statusBox()->setCurrentIndex(0);
    list.searchText()->setText(QStringLiteral("MEH"));
    list.SORGULA();
    EXPECT_EQ(shown(list.model()), (QList<int>{1, 2}));
    list.searchByBox()->setCurrentText(QStringLiteral("Ünvanı"));
    list.searchText()->setText(QStringLiteral("%BAKKAL"));
    list.SORGULA();
    EXPECT_EQ(shown(list.model()), (QList<int>{1, 2})) << "the clerk's % is a wildcard";
    // The _ matches the İ of SAHİPSİZ. Licence 4 is found although it has no holder, because the
    // workplace-name search keeps the LEFT JOIN.
    list.searchText()->setText(QStringLiteral("SAH_PS"));
    list.SORGULA();
    EXPECT_EQ(shown(list.model()), (QList<int>{4}));
    list.sortBox()->setCurrentText(QStringLiteral("İşyeri Ünvanı"));
    EXPECT_TRUE(list.statement().text.endsWith(QStringLiteral("ORDER BY I.UNVANI")));
}

// The inner join of the name search returns exactly the rows of the statement with LEFT JOIN.
TEST_F(LicenceListTest, NameSearchWithInnerJoinKeepsTheRowsOfTheLeftJoin) {
    // The texts cover a prefix, a name with a space, bare wildcards and a text that matches
    // nothing.
    for (const char* text : {"M", "MEHMET Y", "%", "_", "ZEYNEP KAYA", "X"}) {
        reports::LicenceListFilter f;
        f.search = QLatin1String(text);
        reports::Statement inner = reports::licenceListStatement(f);
        reports::Statement left = inner;
        left.text.replace(QStringLiteral("\nJOIN SICIL S"), QStringLiteral("\nLEFT JOIN SICIL S"));
        // The replacement must change the text, so the name search really uses the inner JOIN that
        // is compared here.
        ASSERT_NE(left.text, inner.text);
        EXPECT_EQ(rows(inner), rows(left)) << text;
    }
}

// The year boxes of the list and the picker hold "TÜMÜ" and what
// "SELECT DISTINCT YIL FROM ISACMA ORDER BY YIL DESC" returns: every year once, newest first, an
// empty year below them and licences without a year (NULL) last, shown empty too; the same in a
// database without the year index.
struct YearCase {
    // name also names the generated test.
    const char* name;
    bool keepFixtureRows; // 2026 three times, 2025 once
    // A std::nullopt entry is inserted as a NULL YIL, and "" as an empty YIL.
    std::vector<std::optional<const char*>> moreYears;
    QStringList expected;
    bool withoutYearIndex = false; // as in an upgraded database
};

class LicenceYearBox : public LicenceListTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(LicenceYearBox, ListsTheDistinctYearsNewestFirst) {
    // Cases that drop the fixture rows see only their own years.
    if (!GetParam().keepFixtureRows) sql(QStringLiteral("DELETE FROM ISACMA"));
    // Dropping the index checks that the boxes do not depend on it for their order.
    if (GetParam().withoutYearIndex) sql(QStringLiteral("DROP INDEX IX_ISACMA_YIL_SNO_DESC"));
    // KAYNO and SNO start at 101, clear of the fixture's 1..4.
    int kayno = 100;
    for (const auto& year : GetParam().moreYears) {
        ++kayno;
        sql(QStringLiteral(
                "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI) VALUES (?,'1',?,?,101,1,'X')"),
            {kayno, kayno, year ? QVariant(QString::fromUtf8(*year)) : QVariant()});
    }
    QStringList distinct{QStringLiteral("TÜMÜ")};
    // The database's own DISTINCT query must give the expected list first. This keeps a failure of
    // the case apart from a failure of the windows.
    QSqlQuery q = db::run(*connection, QStringLiteral("SELECT DISTINCT YIL FROM ISACMA ORDER BY YIL DESC"));
    while (q.next())
        distinct << q.value(0).toString();
    EXPECT_EQ(distinct, GetParam().expected) << "the case itself";

    const auto items = [](const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    };
    reports::TFRMISACLST list(*context);
    list.show();
    EXPECT_EQ(items(list.yearBox()), GetParam().expected);
    // Index 1 is the first entry after TÜMÜ, even when that entry is an empty year.
    EXPECT_EQ(list.yearBox()->currentIndex(), 1) << "opens on the first year after TÜMÜ";
    reports::TFRMISACLST1 picker(*context);
    picker.show();
    EXPECT_EQ(items(picker.yearBox()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LicenceYearBox,
    ::testing::Values(YearCase{"SingleLicenceYearsBetweenAndAtBothEnds",
                               true,
                               {"2019", "2027", "2024", "2024", "2000"},
                               {"TÜMÜ", "2027", "2026", "2025", "2024", "2019", "2000"}},
                      YearCase{"EmptyAndMissingYearsLast",
                               true,
                               {std::nullopt, "", std::nullopt, "2020", "1999"},
                               {"TÜMÜ", "2026", "2025", "2020", "1999", "", ""}},
                      YearCase{"OnlyMissingYears", false, {std::nullopt, std::nullopt}, {"TÜMÜ", ""}},
                      YearCase{"OnlyAnEmptyYear", false, {""}, {"TÜMÜ", ""}},
                      YearCase{"OneLicence", false, {"2026"}, {"TÜMÜ", "2026"}},
                      YearCase{"UnusualYearTexts",
                               false,
                               {"2024", "202", "2023", "0000", "0001", "ABC", "1", "2024", "20 4", "999"},
                               {"TÜMÜ", "ABC", "999", "2024", "2023", "202", "20 4", "1", "0001", "0000"}},
                      YearCase{"TextsAroundFourDigitYears",
                               false,
                               {"2026", "202Z", "2025", "202²", "²025", "2O25", "2025", "202", "2024"},
                               {"TÜMÜ", "²025", "2O25", "202²", "202Z", "2026", "2025", "2024", "202"}},
                      YearCase{"WithoutTheYearIndex",
                               true,
                               {std::nullopt, "", "2019"},
                               {"TÜMÜ", "2026", "2025", "2019", "", ""},
                               true}),
    [](const ::testing::TestParamInfo<YearCase>& info) { return std::string(info.param.name); });

// openLicence gets the licence type and KAYNO, where 0 means a new licence. It returns the KAYNO
// to move the cursor to, or nothing for a change.
TEST_F(LicenceListTest, AddChangeAndDeleteCommands) {
    QList<std::pair<QString, int>> opened;
    reports::LicenceListSteps steps;
    steps.openLicence = [&](const QString& kind, int kayno) {
        opened.append({kind, kayno});
        // A change of an existing licence returns no new KAYNO, so the cursor stays on the changed
        // row.
        if (kayno > 0) return std::optional<int>();
        sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI) VALUES "
                           "(9,?,8,'2026',101,1,'YENİ')"),
            {kind});
        return std::optional<int>(9);
    };
    reports::TFRMISACLST list(*context, steps);
    list.show();
    // addGeneral asks for a new licence of type "1". The returned 9 must then be located in the
    // re-run query.
    list.addGeneral();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0), (std::pair<QString, int>{QStringLiteral("1"), 0}));
    EXPECT_EQ(list.currentKAYNO(), 9) << "the cursor on the new licence";
    ASSERT_TRUE(list.locate(3));
    list.DEGISTIR();
    EXPECT_EQ(opened.last(), (std::pair<QString, int>{QStringLiteral("1"), 3}));
    EXPECT_EQ(list.currentKAYNO(), 3);
    // SIL asks for confirmation first. Declining keeps the row, and accepting deletes it and
    // refreshes the list, which still has the other licences.
    messages.answer(false);
    list.SIL();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Bu Ruhsat Bilgileri Silinecektir.Onaylıyormusunuz"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE KAYNO=3")).toInt(), 1);
    messages.answer(true);
    list.SIL();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE KAYNO=3")).toInt(), 0);
    EXPECT_FALSE(list.model()->rowCount() == 0);
}

// The row's key handling must send Enter to the same path as a double click. Esc must first go to
// an open combo popup.
TEST_F(LicenceListTest, EnterOnARowOpensItAndEscWithAnOpenFilterListKeepsTheWindow) {
    QList<int> opened;
    reports::LicenceListSteps steps;
    steps.openLicence = [&](const QString&, int kayno) {
        opened << kayno;
        return false;
    };
    reports::TFRMISACLST list(*context, steps);
    ASSERT_TRUE(tests::showActive(&list));
    QTableView* grid = list.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(list.locate(3));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(opened, QList<int>{3}) << "Enter opens the row as a double click";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "and never the \"Ekle (F2)\" menu";
    // A filter list open: Esc closes the list only.
    list.yearBox()->setFocus();
    // Opens the year box's list so that the next Esc reaches the popup window rather than the list
    // window.
    list.yearBox()->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(list.isVisible()) << "the list window stays";
}

// The neighbourhood and type columns may be cut in the grid, so their tooltip gives the whole
// text. The address tooltip reads neighbourhood / street.
TEST_F(LicenceListTest, CutColumnsShowTheirWholeTextAsATip) {
    sql(QStringLiteral("UPDATE MAHALLE SET MAHALLE='CUMHURİYET MAHALLESİ' WHERE MKOD=7"));
    sql(QStringLiteral("UPDATE ISTUR SET ISTUR='BAKKAL, ŞARKÜTERİ VE KURUYEMİŞ SATIŞ YERİ' WHERE ISKOD=1"));
    reports::TFRMISACLST list(*context);
    list.show();
    ASSERT_TRUE(list.locate(2));
    const auto* m = list.model();
    const int row = list.findChild<QTableView*>()->currentIndex().row();
    EXPECT_EQ(m->data(m->index(row, 5), Qt::ToolTipRole).toString(),
              QStringLiteral("CUMHURİYET MAHALLESİ / GÜL"));
    EXPECT_EQ(m->data(m->index(row, 4), Qt::ToolTipRole).toString(),
              QStringLiteral("BAKKAL, ŞARKÜTERİ VE KURUYEMİŞ SATIŞ YERİ"));
}

// All years are chosen first, so the empty result comes from the search alone. No message may be
// shown.
TEST_F(LicenceListTest, ASearchTextTheDatabaseCannotHoldFindsNothingWithoutAnError) {
    reports::TFRMISACLST list(*context);
    list.show();
    list.yearBox()->setCurrentIndex(0);
    list.searchText()->setText(QStringLiteral("Иван"));
    list.SORGULA();
    EXPECT_EQ(list.model()->rowCount(), 0);
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
}

// The grid menu stays empty unless holidayLicence is set. sicilSearch takes a holder from
// pickSicil and moves the cursor to that holder's licence, licence 3 for holder 102.
TEST_F(LicenceListTest, HolidayEntryOnlyWhenWiredAndSicilSearchFindsTheHolder) {
    reports::TFRMISACLST bare(*context);
    EXPECT_TRUE(bare.gridMenu()->isEmpty());
    int holiday = 0;
    reports::LicenceListSteps steps;
    steps.holidayLicence = [&](int kayno) { holiday = kayno; };
    steps.pickSicil = [] { return std::optional<int>(102); };
    reports::TFRMISACLST list(*context, steps);
    list.show();
    EXPECT_EQ(list.gridMenu()->actions().value(0)->text(), QStringLiteral("Tatil Günleri Çalışma Ruhsatı"));
    list.sicilSearch();
    EXPECT_EQ(list.currentKAYNO(), 3);
    list.holidayLicence();
    EXPECT_EQ(holiday, 3);
}

TEST_F(LicenceListTest, PickerFiltersAndReturnsTheChosenLicence) {
    reports::TFRMISACLST1 picker(*context);
    picker.show();
    EXPECT_EQ(picker.yearBox()->currentText(), QStringLiteral("2026"));
    // Holder 999 has no SICIL row, so the holder box lists only TÜMÜ and the two holders with a
    // licence.
    EXPECT_EQ(picker.holderBox()->count(), 3) << "TÜMÜ and the holders with a licence";
    EXPECT_EQ(picker.model()->rowCount(), 3);
    picker.holderBox()->choose(QStringLiteral("ZEYNEP KAYA"));
    ASSERT_EQ(picker.model()->rowCount(), 1);
    EXPECT_EQ(picker.model()->data(picker.model()->index(0, 3)).toString(), QStringLiteral("ZEYNEP KAYA"));
    picker.typeBox()->setCurrentText(QStringLiteral("BAKKAL"));
    EXPECT_EQ(picker.model()->rowCount(), 0);
    picker.typeBox()->setCurrentIndex(0);
    picker.grid()->selectRow(0);
    // SEC takes the selected row's KAYNO, accepts the dialog with result 1 and hides it.
    picker.SEC();
    EXPECT_EQ(picker.chosen(), std::optional<int>(3));
    EXPECT_EQ(picker.result(), 1);
    EXPECT_FALSE(picker.isVisible());
    picker.show();
    // CIKIS rejects with result 0 and clears the choice left by the earlier SEC.
    picker.CIKIS();
    EXPECT_EQ(picker.result(), 0);
    EXPECT_FALSE(picker.chosen());
}

} // namespace
} // namespace tests
