/*
 * Checks the holiday licence list window (TFRMTATILLST) and the report window (TFRMTATILRAP). A
 * parameterised table first checks the SQL text and the bound values that holidayListStatement
 * builds for list and report filters. Fixture tests then drive both windows through their combo
 * boxes, search, date edits and the EKLE, DEGISTIR and SIL actions, and read back the shown rows
 * as TNO values from the model. HolidayListSteps lets a test supply the picker and form steps as
 * lambdas. The fixture's messages object records the prompts the windows show and queues the
 * answers they get.
 */
#include "holiday_fixture.h"

#include <holiday/holiday_form.h>
#include <holiday/holiday_list.h>
#include <holiday/holiday_list_model.h>
#include <holiday/holiday_report.h>

#include <db/statements.h>
#include <reports/field_query_model.h>
#include <reports/licence_picker.h>
#include <support/qt_printers.h>
#include <support/test_paths.h>
#include <support/xlsx_reader.h>
#include <ui/date_edit.h>
#include <ui/spreadsheet_export.h>
#include <ui/widget_helpers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace tests {
namespace {

using holiday::HolidayListFilter;
using holiday::HolidaySort;

// ---------------------------------------------------------------------------------------------
// The condition lines of both windows, in their fixed filter orders.

struct ConditionCase {
    const char* name;
    HolidayListFilter filter;
    // Left empty for cases where the filter adds no WHERE line, so the expected text ends after
    // the join lines or after the order line.
    const char* condition; // empty: no condition line
    QVariantList values;
    // Left empty when no ORDER BY line is expected; in the table, only the report with
    // HolidaySort::None has none.
    const char* order; // empty: no order line
};

// Sets report before the case lambda runs, so a lambda sees the window kind while the other fields
// keep HolidayListFilter's own defaults.
HolidayListFilter make(bool report, const std::function<void(HolidayListFilter&)>& set) {
    HolidayListFilter f;
    f.report = report;
    set(f);
    return f;
}

class HolidayCondition : public ::testing::TestWithParam<ConditionCase> {};

TEST_P(HolidayCondition, BuiltInTheWindowsFixedOrder) {
    const ConditionCase& c = GetParam();
    // The statement is compared line by line, so each clause must sit on its own line: six fixed
    // head lines, then an optional WHERE line, then an optional ORDER BY line.
    const QStringList lines = holiday::holidayListStatement(c.filter).text.split(QLatin1Char('\n'));
    const QStringList head = {
        QStringLiteral(
            "SELECT T.SNO,T.KAYNO,T.TNO,S.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,IT.ISTUR,I.UNVANI,T.TNO,"
            "T.TARIH,M.MAHALLE||'/'||C.CADDE MAHCAD FROM TATIL T"),
        QStringLiteral("LEFT JOIN ISACMA I ON(I.KAYNO=T.KAYNO)"),
        QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR IT ON(IT.ISKOD=I.ISKOD)"),
        QStringLiteral("LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')"),
        QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD)"),
    };
    QStringList expected = head;
    // Dereferencing tests the first character, so an empty string adds no line.
    if (*c.condition) expected << QString::fromUtf8(c.condition);
    if (*c.order) expected << QString::fromUtf8(c.order);
    EXPECT_EQ(lines, expected);
    // Values are compared as an ordered list, so they must follow the placeholders' order in the
    // WHERE line, not the order the fields were set.
    EXPECT_EQ(holiday::holidayListStatement(c.filter).values, c.values);
}

// The cases pin the two fixed filter orders: the list binds :YL before :ADS, the report binds :ADS
// before :YL. The list ignores range, and in the report a range replaces the year. Search text is
// bound with a trailing %, so "AHM" becomes "AHM%".
const ConditionCase kConditions[] = {
    {"list_none", make(false, [](auto&) {}), "", {}, "ORDER BY T.TNO"},
    {"list_first_opening",
     make(false,
          [](auto& f) {
              f.DD = QStringLiteral("A");
              f.year = QStringLiteral("2026");
          }),
     "WHERE DURUM=:DD AND EXTRACT(YEAR FROM T.TARIH)=:YL",
     {QStringLiteral("A"), QStringLiteral("2026")},
     "ORDER BY T.TNO"},
    {"list_every_filter_by_name",
     make(false,
          [](auto& f) {
              f.MK = 7;
              f.CK = 4;
              f.DD = QStringLiteral("K");
              f.year = QStringLiteral("2025");
              f.search = QStringLiteral("AHM");
              f.sort = HolidaySort::Type;
          }),
     "WHERE I.MKOD=:MK AND I.CKOD=:CK AND DURUM=:DD AND EXTRACT(YEAR FROM T.TARIH)=:YL AND S.ADI||' "
     "'||S.SOYADI "
     "LIKE :ADS",
     {7, 4, QStringLiteral("K"), QStringLiteral("2025"), QStringLiteral("AHM%")},
     "ORDER BY IT.ISTUR"},
    {"list_search_by_title_alone",
     make(false,
          [](auto& f) {
              f.search = QStringLiteral("KAYA");
              // With searchByName false the LIKE runs on UNVANI instead of the joined ADI and
              // SOYADI.
              f.searchByName = false;
              f.sort = HolidaySort::WorkplaceName;
          }),
     "WHERE UNVANI LIKE :ADS",
     {QStringLiteral("KAYA%")},
     "ORDER BY I.UNVANI"},
    {"list_street_and_year",
     make(false,
          [](auto& f) {
              f.CK = 4;
              f.year = QStringLiteral("2024");
              f.sort = HolidaySort::Name;
          }),
     "WHERE I.CKOD=:CK AND EXTRACT(YEAR FROM T.TARIH)=:YL",
     {4, QStringLiteral("2024")},
     "ORDER BY ADI,SOYADI"},
    {"list_range_is_the_reports_alone",
     make(false,
          [](auto& f) {
              // The list ignores range and A1 entirely; only the sort reaches the statement.
              f.range = true;
              f.A1 = QDate(2026, 1, 1);
              f.sort = HolidaySort::Neighbourhood;
          }),
     "",
     {},
     "ORDER BY MAHALLE"},
    {"report_starts_without_sort_and_status",
     make(true, [](auto& f) { f.sort = HolidaySort::None; }),
     "",
     {},
     ""},
    {"report_search_before_year",
     make(true,
          [](auto& f) {
              f.MK = 7;
              f.DD = QStringLiteral("A");
              f.year = QStringLiteral("2026");
              f.search = QStringLiteral("AHM");
              f.sort = HolidaySort::None;
          }),
     "WHERE I.MKOD=:MK AND DURUM=:DD AND S.ADI||' '||S.SOYADI LIKE :ADS AND EXTRACT(YEAR FROM T.TARIH)=:YL",
     {7, QStringLiteral("A"), QStringLiteral("AHM%"), QStringLiteral("2026")},
     ""},
    {"report_from_a_date_drops_the_year",
     make(true,
          [](auto& f) {
              // The year is set but range is on, so only T.TARIH>=:A1 appears; an unset A2 gives
              // the open-ended form.
              f.year = QStringLiteral("2026");
              f.range = true;
              f.A1 = QDate(2026, 3, 1);
          }),
     "WHERE T.TARIH>=:A1",
     {QDate(2026, 3, 1)},
     "ORDER BY T.TNO"},
    {"report_between_after_title_search",
     make(true,
          [](auto& f) {
              f.CK = 4;
              f.search = QStringLiteral("KAYA");
              f.searchByName = false;
              f.range = true;
              f.A1 = QDate(2026, 3, 1);
              // With both dates set, the report uses BETWEEN after the CK and title conditions.
              f.A2 = QDate(2026, 3, 31);
          }),
     "WHERE I.CKOD=:CK AND UNVANI LIKE :ADS AND T.TARIH BETWEEN :A1 AND :A2",
     {4, QStringLiteral("KAYA%"), QDate(2026, 3, 1), QDate(2026, 3, 31)},
     "ORDER BY T.TNO"},
};

// Each case's name becomes the test name suffix, so names must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(Table, HolidayCondition, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The windows on the fixture's holiday licences.

class HolidayListTest : public HolidayFixture {
  protected:
    // Returns the TNO of each model row in display order, so equality checks also test the sort.
    static QList<int> shown(const holiday::HolidayListWindow& w) {
        QList<int> tno;
        for (int r = 0; r < w.model()->rowCount(); ++r)
            tno << w.model()->TNO(r);
        return tno;
    }
};

// On opening, the list picks the newest year, 2027, with status Açık and sort Ruhsat No, so only
// TNO 15 shows until the year changes.
TEST_F(HolidayListTest, ListOpensOnTheOpenLicencesOfTheNewestYear) {
    holiday::TFRMTATILLST list(*context);
    list.show();
    EXPECT_EQ(list.windowTitle(), QStringLiteral("TATİL GÜNLERİ ÇALIŞMA RUHSATI LİSTESİ"));
    EXPECT_EQ(list.yearBox()->currentText(), QStringLiteral("2027"));
    EXPECT_EQ(list.statusBox()->currentText(), QStringLiteral("Açık"));
    EXPECT_EQ(list.sortBox()->currentText(), QStringLiteral("Ruhsat No"));
    EXPECT_EQ(shown(list), QList<int>{15});
    list.yearBox()->setCurrentText(QStringLiteral("2026"));
    // The sort Ruhsat No orders by T.TNO, which is why the TNO values come out ascending.
    EXPECT_EQ(shown(list), (QList<int>{7, 8, 10, 11, 12})) << "open licences, by holiday licence number";
    const auto* m = list.model();
    const QStringList headers = {QStringLiteral("Ruh.No"),        QStringLiteral("R.Tarihi"),
                                 QStringLiteral("Adı ve Soyadı"), QStringLiteral("İşyeri Türü"),
                                 QStringLiteral("İşyeri Ünvanı"), QStringLiteral("Mahalle/cadde")};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), headers[c]);
    // TNO 8: licence 6 of ALİ KOÇ, serial number 3.
    const QStringList row = {QStringLiteral("3"),          QStringLiteral("01.03.2026"),
                             QStringLiteral("ALİ KOÇ"),    QStringLiteral("BAKKAL"),
                             QStringLiteral("ALİ BAKKAL"), QStringLiteral("İSTİKLAL/GÜL")};
    // Row 1 is TNO 8 in {7, 8, 10, 11, 12}; its first column shows SNO 3, not the TNO.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(m->data(m->index(1, c)).toString(), row[c]);
    EXPECT_EQ(m->data(m->index(1, 0), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // TNO 10: a neighbourhood without a street shows no place.
    EXPECT_EQ(m->data(m->index(2, 5)).toString(), QString());
}

// Year index 0 drops the year condition; with status Tümü, all 15 rows show, including those whose
// licence is gone or whose date is empty.
TEST_F(HolidayListTest, FindsAHolidayLicenceByEachFilter) {
    holiday::TFRMTATILLST list(*context);
    list.show();
    list.yearBox()->setCurrentIndex(0);
    list.statusBox()->setCurrentText(QStringLiteral("Tümü"));
    EXPECT_EQ(shown(list).size(), 15) << "also the holiday licences of a deleted licence and without a date";
    list.neighbourhoodBox()->setCurrentText(QStringLiteral("ÇAMLIK"));
    EXPECT_TRUE(list.streetBox()->isEnabled());
    EXPECT_EQ(shown(list), (QList<int>{1, 3, 4, 6, 9, 11, 12}));
    list.streetBox()->setCurrentText(QStringLiteral("ŞEBOY"));
    EXPECT_EQ(shown(list), (QList<int>{4, 11}));
    list.neighbourhoodBox()->setCurrentIndex(0);
    EXPECT_FALSE(list.streetBox()->isEnabled());
    list.statusBox()->setCurrentText(QStringLiteral("Kapalı"));
    EXPECT_EQ(shown(list), (QList<int>{2, 9, 14}));
    list.statusBox()->setCurrentText(QStringLiteral("Tümü"));
    list.yearBox()->setCurrentText(QStringLiteral("2025"));
    EXPECT_EQ(shown(list), (QList<int>{3, 4, 5})) << "by the year of the licence date, whatever the serial";
    list.yearBox()->setCurrentIndex(0);
    list.searchText()->setText(QStringLiteral("ALİ K"));
    // Search text is applied only when the button is clicked; typing alone does not query.
    list.searchButton()->click();
    EXPECT_EQ(shown(list), (QList<int>{8, 10, 15}));
    list.searchByBox()->setCurrentText(QStringLiteral("Ünvanı"));
    // Changing the search column does not query, so the rows from the name search stay until the
    // next click.
    EXPECT_EQ(shown(list), (QList<int>{8, 10, 15})) << "the search choice waits for the next query";
    list.searchText()->setText(QStringLiteral("%BAKKAL"));
    list.searchButton()->click();
    // The window appends %, so "%BAKKAL" is bound as "%BAKKAL%" and matches BAKKAL anywhere in the
    // title.
    EXPECT_EQ(shown(list), (QList<int>{1, 3, 7, 8, 12, 15})) << "the clerk's % is a wildcard";
    list.sortBox()->setCurrentText(QStringLiteral("İşyeri Ünvanı"));
    // All years, a search with a wildcard: read in parts, the licences walked in UNVANI order.
    EXPECT_TRUE(list.statement().text.contains(QStringLiteral("\nORDER BY I.UNVANI\n")));
    // Changing the sort queries again: the same six rows come back in UNVANI order.
    EXPECT_EQ(shown(list).size(), 6);
}

TEST_F(HolidayListTest, DeleteAsksAndLeavesTheOtherHolidayLicencesOfTheLicence) {
    holiday::TFRMTATILLST list(*context);
    list.show();
    list.yearBox()->setCurrentIndex(0);
    // TNO 12 shares KAYNO 1 with TNO 1 and TNO 3; the test checks that deleting it removes only
    // that row.
    ASSERT_TRUE(list.locate(12)); // licence 1 holds 1, 3 and 12
    // Queues a No answer for the confirmation that SIL shows; the line after checks that the
    // prompt was shown once, with the exact text.
    messages.answer(false);
    list.SIL();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("DİKKAT! Bu Ruhsat Bilgileri Silinecektir.Onaylıyormusunuz")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TATIL")).toInt(), 15) << "No deletes nothing";
    // The cursor is placed again before the second SIL, so the Yes answer deletes TNO 12 and not
    // whatever row the cursor is on after the requery.
    ASSERT_TRUE(list.locate(12));
    messages.answer(true);
    list.SIL();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TATIL WHERE TNO=12")).toInt(), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT LIST(TNO) FROM (SELECT TNO FROM TATIL WHERE KAYNO=1 ORDER BY TNO)"))
            .toString(),
        QStringLiteral("1,3"));
    EXPECT_FALSE(shown(list).contains(12));
    EXPECT_TRUE(shown(list).contains(3));
}

TEST_F(HolidayListTest, ChangeOpensTheHolidayLicenceAndReturnsToIt) {
    std::vector<std::pair<int, int>> opened;
    holiday::HolidayListSteps steps;
    // Receives the TNO and KAYNO of the current row, changes its date in the table, and returns
    // the TNO so the list can query again and go back to that row.
    steps.changeHoliday = [&](int tno, int kayno) -> std::optional<int> {
        opened.emplace_back(tno, kayno);
        sql(QStringLiteral("UPDATE TATIL SET TARIH='2026-05-05' WHERE TNO=?"), {tno});
        return tno;
    };
    holiday::TFRMTATILLST list(*context, steps);
    list.show();
    list.yearBox()->setCurrentText(QStringLiteral("2026"));
    ASSERT_TRUE(list.locate(11));
    list.DEGISTIR();
    // TNO 11 belongs to KAYNO 9, so the step got both numbers from the current row.
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{11, 9}}));
    EXPECT_EQ(list.currentTNO(), 11) << "the cursor on the changed licence";
    // Column 1 shows the new date as dd.MM.yyyy, which proves the list was queried again after the
    // step returned.
    EXPECT_EQ(list.model()->data(list.model()->index(list.currentRow(), 1)).toString(),
              QStringLiteral("05.05.2026"))
        << "queried again";

    // A holiday licence without a workplace licence number is not opened.
    sql(QStringLiteral("INSERT INTO TATIL (TNO,SNO,TARIH) VALUES (30,30,'2026-10-10')"));
    // Status Tümü is chosen so that row 30, which has no KAYNO and so no joined ISACMA row, can be
    // located at all.
    list.statusBox()->setCurrentText(QStringLiteral("Tümü"));
    ASSERT_TRUE(list.locate(30));
    list.DEGISTIR();
    // DEGISTIR does not call changeHoliday for a row without a KAYNO, so opened still holds only
    // the first call.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(HolidayListTest, AddPicksALicenceThenOpensANewHolidayLicenceForIt) {
    std::optional<int> picked;
    std::vector<int> added;
    holiday::HolidayListSteps steps;
    // Returning nullopt means nothing was picked; EKLE then stops without calling addHoliday.
    steps.pickLicence = [&] { return picked; };
    steps.addHoliday = [&](int kayno) -> std::optional<int> {
        added.push_back(kayno);
        sql(QStringLiteral("INSERT INTO TATIL (TNO,SNO,KAYNO,TARIH) VALUES (16,16,?,'2027-06-06')"), {kayno});
        // The returned TNO 16 is where the list puts its cursor after it queries again.
        return 16;
    };
    holiday::TFRMTATILLST list(*context, steps);
    list.show();
    list.EKLE();
    EXPECT_TRUE(added.empty()) << "nothing chosen in the picker";
    picked = 9;
    list.EKLE();
    EXPECT_EQ(added, std::vector<int>{9});
    // TNO 16 is dated 2027, the list's opening year, so it appears next to 15.
    EXPECT_EQ(shown(list), (QList<int>{15, 16}));
    EXPECT_EQ(list.currentTNO(), 16);
}

TEST_F(HolidayListTest, ReportStartsUnsortedOverEveryStateAndFiltersByDateRange) {
    holiday::TFRMTATILRAP report(*context);
    ASSERT_TRUE(showActive(&report));
    // Index -1 in both boxes means no sort and no status condition, so the report lists every
    // state with no ORDER BY.
    EXPECT_EQ(report.sortBox()->currentIndex(), -1);
    EXPECT_EQ(report.statusBox()->currentIndex(), -1);
    EXPECT_FALSE(report.statement().text.contains(QStringLiteral("ORDER BY")));
    EXPECT_EQ(shown(report), QList<int>{15}) << "the newest year, every state";

    const QString before = report.statement().text;
    // Ticking the range box swaps the year box for the date edits without running a query.
    report.rangeBox()->setChecked(true);
    EXPECT_FALSE(report.yearBox()->isVisible());
    EXPECT_TRUE(report.date1()->isVisible());
    EXPECT_EQ(report.statement().text, before) << "ticking does not query";

    // In the date edits, Return moves focus from date1 to date2. Return in date2 runs the query
    // and sends focus back to date1.
    report.date1()->setFocus();
    report.date1()->setDate(QDate(2026, 12, 31));
    QTest::keyClick(report.date1(), Qt::Key_Return);
    EXPECT_TRUE(report.date2()->hasFocus());
    QTest::keyClick(report.date2(), Qt::Key_Return);
    EXPECT_TRUE(report.date1()->hasFocus());
    // With only date1 set to 31.12.2026, the report shows rows dated on or after it: TNO 10 and
    // TNO 15.
    EXPECT_EQ(shown(report), (QList<int>{10, 15})) << "Tarih2 empty: on or after Tarih1";

    report.statusBox()->setCurrentText(QStringLiteral("Açık"));
    report.date1()->setDate(QDate(2024, 12, 31));
    report.date2()->setDate(QDate(2025, 1, 1));
    QTest::keyClick(report.date2(), Qt::Key_Return);
    // Both dates give the BETWEEN form, and the Açık status chosen earlier still applies, leaving
    // TNO 3 alone.
    EXPECT_EQ(shown(report), QList<int>{3}) << "between, with the other filters kept";
    EXPECT_TRUE(messages.empty());

    // An impossible date is refused in the clerk's words before any query; the grid stays empty.
    report.date2()->setText(QStringLiteral("31/02/2025"));
    QTest::keyClick(report.date2(), Qt::Key_Return);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("DİKKAT! Geçersiz tarih")));
    EXPECT_EQ(report.model()->rowCount(), 0);
    messages.clear();
    // Two empty dates are also refused, with a message naming Tarih1, and the grid stays empty.
    report.date1()->clearDate();
    report.date2()->clearDate();
    QTest::keyClick(report.date2(), Qt::Key_Return);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("Tarih1")));
    EXPECT_EQ(report.model()->rowCount(), 0);
}

TEST_F(HolidayListTest, ExportWritesTheListAsShownReadBackFromTheFile) {
    holiday::TFRMTATILRAP report(*context);
    QStringList opened;
    // The opener hook records the path and returns true, so no external program is launched; the
    // test later checks it was called once with the exported path.
    report.exporter().setOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    report.show();
    report.yearBox()->setCurrentText(QStringLiteral("2025"));
    report.sortBox()->setCurrentText(QStringLiteral("Ruhsat No"));
    ASSERT_EQ(shown(report), (QList<int>{3, 4, 5}));
    const QString path = newFolder() + QStringLiteral("/tatil.xlsx");
    ASSERT_TRUE(report.exportTo(path));
    EXPECT_EQ(opened, QStringList{path});
    const XlsxSheet sheet = readXlsx(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // Four rows: the heading plus the three 2025 rows shown in TNO order.
    ASSERT_EQ(sheet.rows.size(), 4);
    EXPECT_EQ(sheet.rowValues(0),
              (QStringList{QStringLiteral("Sıra No"), QStringLiteral("Teksicil No"),
                           QStringLiteral("Ruhsat Tarihi"), QStringLiteral("İşyeri Ünvanı"),
                           QStringLiteral("Adı Soyadı"), QStringLiteral("İşyeri Türü"),
                           QStringLiteral("Mahalle/Cadde")}));
    // Dates are written as day counts from 30.12.1899; for 01.01.2025 that is 45658.
    const QString jan1 = QString::number(QDate(1899, 12, 30).daysTo(QDate(2025, 1, 1)));
    EXPECT_EQ(sheet.rowValues(1), (QStringList{QStringLiteral("1"), QStringLiteral("1"), jan1,
                                               QStringLiteral("ÇAĞLAR BAKKAL"), QStringLiteral("İPEK ÇAĞLAR"),
                                               QStringLiteral("BAKKAL"), QStringLiteral("ÇAMLIK/GÜL")}));
    // The number, sicil and date columns are numeric cells, the date with a yyyy number format,
    // while titles are inline strings.
    for (int c : {0, 1, 2})
        EXPECT_EQ(sheet.cell(1, c)->type, QStringLiteral("n")) << c;
    EXPECT_TRUE(sheet.cell(1, 2)->numberFormat.contains(QStringLiteral("yyyy"))) << "a date cell";
    EXPECT_EQ(sheet.cell(1, 3)->type, QStringLiteral("inlineStr"));
    // Licence 3 has no holder: its number and name cells stay empty, the others keep their columns.
    EXPECT_EQ(sheet.cell(2, 1), nullptr);
    EXPECT_EQ(sheet.cell(2, 4), nullptr);
    EXPECT_EQ(sheet.cell(2, 3)->value, QStringLiteral("SAHİPSİZ %50"));
    // The holiday licence of a deleted licence keeps its number and date alone.
    EXPECT_EQ(sheet.rowValues(3),
              (QStringList{QStringLiteral("3"), QString(),
                           QString::number(QDate(1899, 12, 30).daysTo(QDate(2025, 12, 31)))}));

    // An empty list gives the heading row alone.
    report.searchText()->setText(QStringLiteral("ZZ"));
    // SORGULA runs the query with search ZZ directly; it matches no row, so the export writes just
    // the heading.
    report.SORGULA();
    ASSERT_EQ(report.model()->rowCount(), 0);
    const QString empty = newFolder() + QStringLiteral("/bos.xlsx");
    ASSERT_TRUE(report.exportTo(empty));
    EXPECT_EQ(readXlsx(empty).rows.size(), 1);
}

// "Seç F5" in an empty licence picker still counts as a choice: the holiday licence window opens
// in new mode with an empty panel, and its save step refuses for want of a holder.
TEST_F(HolidayListTest, AddThroughAnEmptyPickerOpensANewHolidayLicenceThatRefusesToSave) {
    // Emptying ISACMA leaves the real licence picker with no rows to choose from.
    sql(QStringLiteral("DELETE FROM ISACMA"));
    const int before = scalar(QStringLiteral("SELECT COUNT(*) FROM TATIL")).toInt();
    reports::TFRMISACLST1 picker(*context);
    holiday::HolidayFormSteps formSteps;
    // Fixes the form's calendar year at 2027.
    formSteps.calendarYear = [] { return 2027; };
    holiday::TFRMTATILBIL form(*context, formSteps);
    holiday::HolidayListSteps steps;
    steps.pickLicence = [&] { return picker.pick(); };
    steps.addHoliday = [&](int kayno) { return form.openNew(kayno); };
    holiday::TFRMTATILLST list(*context, steps);
    list.show();

    int pickerRows = -1;
    QString panelName = QStringLiteral("?");
    bool newMode = false, openAfterSave = false;
    // pick() and EKLE run modal loops that block this test. The 5 ms timer fires inside those
    // loops and drives whichever dialog is the active modal widget.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == &picker) {
            // Finding the picker again after SEC shows that SEC left it open, so CIKIS closes it
            // to end the loop.
            if (pickerRows >= 0) return picker.CIKIS(); // "Seç F5" left the picker open
            pickerRows = picker.model()->rowCount();
            picker.SEC();
        } else if (modal == &form) {
            newMode = form.mode() == holiday::TFRMTATILBIL::Mode::New;
            panelName = form.panelLabel(QStringLiteral("ADSOY"))->text();
            // Typing an SNO leaves the holder as the only missing field, so KAYIT must refuse for
            // that reason. VAZGEC then closes the form so EKLE can return.
            form.setFieldText(QStringLiteral("SNO"), QStringLiteral("1"));
            form.KAYIT();
            openAfterSave = form.isVisible();
            form.VAZGEC();
        }
    });
    poll.start();
    list.EKLE();
    poll.stop();

    EXPECT_EQ(pickerRows, 0);
    // The empty picker still reports 0 as its choice, which is why the form opened in new mode
    // with an empty ADSOY label.
    EXPECT_EQ(picker.chosen(), std::optional<int>(0));
    EXPECT_TRUE(newMode);
    EXPECT_EQ(panelName, QString());
    EXPECT_TRUE(openAfterSave);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("DİKKAT! Mükellef Sicili Seçili Değil..")});
    // The refused save wrote nothing, so the TATIL count is unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TATIL")).toInt(), before);
}

} // namespace
} // namespace tests
