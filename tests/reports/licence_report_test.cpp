/*
 * Tests the licence report from the SQL it builds up to the window that shows, prints and exports
 * it. Statement tests split the text built from a LicenceReportFilter into lines and check the
 * condition line, the ORDER BY line and the bound values. Data tests run those statements on the
 * fixture's licences and compare them with the plan-index query and the two row readers. Window
 * tests drive TFRMISACRAP through its boxes, Ctrl-clicks, YAZDIR, preview and EXCEL, and read back
 * the model, the printed PDF or the written sheet.
 */
#include "licence_places_fixture.h"

#include "printed_pdf.h"

#include <reports/engine/data_set.h>
#include <reports/engine/layout.h>
#include <reports/engine/report_preview.h>
#include <reports/licence_report.h>
#include <reports/licence_report_model.h>
#include <reports/licence_report_output.h>
#include <reports/licence_report_rows.h>
#include <reports/statement_rows.h>
#include <support/xlsx_reader.h>
#include <ui/date_edit.h>
#include <ui/spreadsheet_export.h>

#include <db/statements.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <numeric>

namespace tests {
namespace {

using reports::LicenceReportFilter;
using reports::LicenceReportSort;

// The condition line and its values for each filter combination, in the fixed filter order.
struct ConditionCase {
    // Shown by PrintTo and turned into the test name, so it must be unique among the cases.
    const char* name;
    // Only the fields a case sets differ from a default-constructed filter.
    LicenceReportFilter filter;
    const char* line; // empty: the statement has no condition line
    // The bound values, in the order their placeholders appear in the condition line.
    QVariantList values;
};

// Lets gtest print a failing case by its name rather than dumping the struct's bytes.
void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.name;
}

// Starts from a default filter and applies the setter, so a case's filter can be written inline as
// one expression.
LicenceReportFilter with(const std::function<void(LicenceReportFilter&)>& set) {
    LicenceReportFilter f;
    set(f);
    return f;
}

class ReportConditionLine : public ::testing::TestWithParam<ConditionCase> {};

// The statement splits into six lines when there is no condition and seven when there is one. The
// condition is always the sixth line, right after the street join, and the default order line
// always comes last.
TEST_P(ReportConditionLine, IsBuiltInTheFixedOrder) {
    const ConditionCase& c = GetParam();
    const QStringList lines = reports::licenceReportStatement(c.filter).text.split(QLatin1Char('\n'));
    // Guarantees the street-join line exists before it is read.
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[4],
              QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND M.MKOD=C.MKOD AND C.TUR='3')"));
    // An empty expected line stands for a statement without a WHERE.
    if (QByteArray(c.line).isEmpty()) {
        EXPECT_EQ(lines.size(), 6);
    } else {
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[5], QString::fromUtf8(c.line));
    }
    EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY YIL,I.SNO"));
    // Values are compared as an ordered list, so a value bound in the wrong position fails even
    // when the set of values is right.
    EXPECT_EQ(reports::licenceReportStatement(c.filter).values, c.values);
}

// Bounds for the range cases, kept as constants so the expected values compare equal to what was
// set.
const QDate kJan1(2026, 1, 1), kMar31(2026, 3, 31);

INSTANTIATE_TEST_SUITE_P(
    Filters, ReportConditionLine,
    ::testing::Values(
        ConditionCase{"none", {}, "", {}},
        ConditionCase{"place",
                      with([](auto& f) {
                          f.MK = 7;
                          f.CK = 4;
                      }),
                      "WHERE I.MKOD=:MK AND I.CKOD=:CK",
                      {7, 4}},
        ConditionCase{"type and category",
                      with([](auto& f) {
                          f.GK = 2;
                          f.TK = 1;
                      }),
                      "WHERE I.ISKOD=:GK AND I.SNF=:TK",
                      {2, 1}},
        ConditionCase{"year",
                      with([](auto& f) { f.year = QStringLiteral("2026"); }),
                      "WHERE I.YIL=:YL",
                      {QStringLiteral("2026")}},
        ConditionCase{
            "month alone", with([](auto& f) { f.month = 3; }), "WHERE EXTRACT(MONTH FROM I.VERTAR)=:AA", {3}},
        ConditionCase{"category, year and month",
                      with([](auto& f) {
                          f.TK = 2;
                          f.year = QStringLiteral("2025");
                          f.month = 12;
                      }),
                      "WHERE I.SNF=:TK AND I.YIL=:YL AND EXTRACT(MONTH FROM I.VERTAR)=:AA",
                      {2, QStringLiteral("2025"), 12}},
        ConditionCase{"range without Tarih2 drops year and month",
                      with([](auto& f) {
                          f.year = QStringLiteral("2026");
                          f.month = 3;
                          f.range = true;
                          f.A1 = kJan1;
                      }),
                      "WHERE I.VERTAR>=:A1",
                      {kJan1}},
        ConditionCase{"range with Tarih2 drops year and month",
                      with([](auto& f) {
                          f.year = QStringLiteral("2026");
                          f.month = 3;
                          f.range = true;
                          f.A1 = kJan1;
                          f.A2 = kMar31;
                      }),
                      "WHERE I.VERTAR BETWEEN :A1 AND :A2",
                      {kJan1, kMar31}},
        ConditionCase{"status and name",
                      with([](auto& f) {
                          f.DD = QStringLiteral("K");
                          f.name = QStringLiteral("KAYA");
                      }),
                      "WHERE I.DURUM=:DD AND UNVANI LIKE :ADS",
                      {QStringLiteral("K"), QStringLiteral("KAYA%")}},
        ConditionCase{
            "every filter",
            with([](auto& f) {
                f.MK = 7;
                f.CK = 4;
                f.GK = 1;
                f.TK = 2;
                f.range = true;
                f.A1 = kJan1;
                f.A2 = kMar31;
                f.DD = QStringLiteral("A");
                f.name = QStringLiteral("Y");
            }),
            "WHERE I.MKOD=:MK AND I.CKOD=:CK AND I.ISKOD=:GK AND I.SNF=:TK AND I.VERTAR BETWEEN :A1 AND :A2 "
            "AND I.DURUM=:DD AND UNVANI LIKE :ADS",
            {7, 4, 1, 2, kJan1, kMar31, QStringLiteral("A"), QStringLiteral("Y%")}}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names. For example,
        // "category, year and month" becomes "category__year_and_month".
        QString n = QString::fromUtf8(info.param.name);
        n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
        return n.toStdString();
    });

// Each sort gives exactly one ORDER BY line, and it is the statement's last line. The filter is
// otherwise empty.
TEST(ReportOrderLine, FollowsTheSort) {
    const auto order = [](LicenceReportSort s) {
        LicenceReportFilter f;
        f.sort = s;
        return reports::licenceReportStatement(f).text.split(QLatin1Char('\n')).last();
    };
    EXPECT_EQ(order(LicenceReportSort::Number), QStringLiteral("ORDER BY YIL,I.SNO"));
    EXPECT_EQ(order(LicenceReportSort::Type), QStringLiteral("ORDER BY T.ISTUR"));
    EXPECT_EQ(order(LicenceReportSort::Name), QStringLiteral("ORDER BY ADI,SOYADI"));
    EXPECT_EQ(order(LicenceReportSort::Neighbourhood), QStringLiteral("ORDER BY MAHALLE"));
}

// Licences of three years (one without a year) in two neighbourhoods, two types, two categories.
class LicenceReportTest : public LicencePlacesTest {
  protected:
    // Licence 5 has a holder (999) with no SICIL row, no street and no status. Licence 6 has no
    // year. Licences 1, 3, 5 and 6 fall in March of different years, which the month filters rely
    // on.
    void SetUp() override {
        LicencePlacesTest::SetUp();
        add(1, 1, "2025", QDate(2025, 3, 5), 101, 1, "1", 7, 4, "ESKİ BAKKAL", "A");
        add(2, 2, "2025", QDate(2025, 7, 1), 102, 2, "2", 8, 5, "YAZ LOKANTASI", "K");
        add(3, 3, "2026", QDate(2026, 3, 9), 101, 1, "1", 7, 4, "YILMAZ BAKKAL", "A");
        add(4, 1, "2026", QDate(2026, 1, 2), 102, 2, "2", 8, 5, "KAYA LOKANTA", "K");
        add(5, 2, "2026", QDate(2026, 3, 20), 999, 2, "1", 8, 0, "SAHİPSİZ", nullptr);
        add(6, 9, nullptr, QDate(2024, 3, 1), 101, 1, "2", 7, 4, "YILSIZ BAKKAL", "A");
    }
    // A null year or status, and a street code of 0, are stored as NULL rather than as empty text
    // or zero. TUR is always '1'.
    void add(int kayno, int sno, const char* yil, const QDate& date, int holder, int iskod, const char* snf,
             int mkod, int ckod, const char* unvani, const char* durum) {
        sql(QStringLiteral(
                "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,SNF,MKOD,CKOD,UNVANI,DURUM,VERTAR) "
                "VALUES (?,'1',?,?,?,?,?,?,?,?,?,?)"),
            {kayno, sno, yil ? QVariant(QLatin1String(yil)) : QVariant(), holder, iskod, QLatin1String(snf),
             mkod, ckod == 0 ? QVariant() : QVariant(ckod), QString::fromUtf8(unvani),
             durum ? QVariant(QLatin1String(durum)) : QVariant(), date});
    }
    // Collects the first column of every row as an int, in the order the database returns them, so
    // results can be compared with KAYNO lists.
    QList<int> rows(const reports::Statement& s) {
        QList<int> k;
        QSqlQuery q = db::run(*connection, s.text, s.values);
        while (q.next())
            k << q.value(0).toInt();
        return k;
    }
    // The sort key of each licence, in the given order: "SELECT <key> WHERE I.KAYNO=?".
    QStringList sortKeys(const QList<int>& kaynos, const char* key) {
        QStringList values;
        for (int kayno : kaynos) {
            QSqlQuery q = db::run(
                *connection,
                QStringLiteral("SELECT ") + QLatin1String(key) + QStringLiteral(" WHERE I.KAYNO=?"), {kayno});
            values << (q.next() && !q.isNull(0) ? q.value(0).toString() : QStringLiteral("<NULL>"));
        }
        return values;
    }
    // Reads only the rows the model has loaded so far, which matters when the model fetches
    // lazily.
    static QList<int> shown(const reports::LicenceReportModel* m) {
        QList<int> k;
        for (int r = 0; r < m->rowCount(); ++r)
            k << m->KAYNO(r);
        return k;
    }
    // Clicks a row of the grid, with Ctrl when `add`.
    static void click(reports::TFRMISACRAP& w, int row, bool add) {
        QTableView* g = w.grid();
        // Clicks the centre of the cell in column 2, so the click lands inside the row.
        const QRect r = g->visualRect(g->model()->index(row, 2));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, add ? Qt::ControlModifier : Qt::NoModifier,
                          r.center());
    }
    // The record numbers the report's data set delivers, in print order.
    static QList<int> printed(reports::engine::Layout& l) {
        // Walks the data set from first() until next() returns false, so an empty set gives an
        // empty list.
        QList<int> k;
        for (bool more = l.dataSet->first(); more; more = l.dataSet->next())
            k << l.dataSet->value(QStringLiteral("KAYNO")).toInt();
        return k;
    }
};

TEST_F(LicenceReportTest, RunFormGivesTheRowsOfTheStatementInItsOrder) {
    // The comparisons below need the plan indexes to exist, because licenceReportQuery is called
    // with them enabled.
    ASSERT_TRUE(reports::hasReportPlanIndexes(*connection));
    const std::vector<LicenceReportFilter> filters = {
        {},
        with([](auto& f) { f.year = QStringLiteral("2026"); }),
        with([](auto& f) { f.month = 3; }),
        with([](auto& f) {
            f.year = QStringLiteral("2025");
            f.month = 7;
        }),
        with([](auto& f) {
            f.range = true;
            f.A1 = QDate(2025, 1, 1);
        }),
        with([](auto& f) {
            f.range = true;
            f.A1 = QDate(2025, 1, 1);
            f.A2 = QDate(2026, 1, 31);
        }),
        with([](auto& f) {
            f.TK = 2;
            f.DD = QStringLiteral("K");
        }),
        with([](auto& f) {
            f.MK = 7;
            f.CK = 4;
            f.name = QStringLiteral("Y");
        }),
    };
    for (const LicenceReportFilter& f : filters) {
        const reports::Statement office = reports::licenceReportStatement(f);
        SCOPED_TRACE(office.text.toStdString());
        const reports::Statement run = reports::licenceReportQuery(f, true);
        // The query run on the plan indexes must name an index PLAN for the number order.
        EXPECT_TRUE(run.text.contains(QStringLiteral("PLAN"))) << "the number order walks the index";
        // With the default number order, the two statements must return the same licences in the
        // same order.
        EXPECT_EQ(rows(run), rows(office));
        // The orders by joined columns: the same licences, and the sort column in the same order
        // (licences of equal value may come in any order: the statement names no further order).
        for (const auto& [sort, key] :
             {std::pair{LicenceReportSort::Type,
                        "T.ISTUR FROM ISACMA I LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"},
              {LicenceReportSort::Name,
               "S.ADI||'|'||S.SOYADI FROM ISACMA I LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"},
              {LicenceReportSort::Neighbourhood,
               "M.MAHALLE FROM ISACMA I LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')"}}) {
            LicenceReportFilter sorted = f;
            sorted.sort = sort;
            const reports::Statement officeSorted = reports::licenceReportStatement(sorted);
            const reports::Statement runSorted = reports::licenceReportQuery(sorted, true);
            // For the joined sorts the run query is a different statement, so only the results are
            // compared.
            EXPECT_NE(runSorted.text, officeSorted.text);
            QList<int> a = rows(runSorted), b = rows(officeSorted);
            // Ties may come out in a different order, but the sequence of sort keys must match
            // exactly.
            EXPECT_EQ(sortKeys(a, key), sortKeys(b, key)) << int(sort);
            // Sorting both lists compares them as sets: the same licences, each as often.
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            EXPECT_EQ(a, b) << int(sort);
        }
    }
    // Licence 6 comes first because its YIL is NULL. Next come 2025 by SNO (1, 2), then 2026 by
    // SNO: 4 (SNO 1), 5 (SNO 2), 3 (SNO 3).
    EXPECT_EQ(rows(reports::licenceReportQuery({}, true)), (QList<int>{6, 1, 2, 4, 5, 3}))
        << "no year first, then year and number ascending";
    // The March licences of any year: 6 (2024), 1 (2025), then 5 and 3 of 2026 by SNO 2 and 3.
    EXPECT_EQ(rows(reports::licenceReportQuery(with([](auto& f) { f.month = 3; }), true)),
              (QList<int>{6, 1, 5, 3}));
}

TEST_F(LicenceReportTest, FullReadNamesTypeAndPlaceAsTheStatementsJoinsDo) {
    // Codes the joins do not find: a neighbourhood of another kind, a street of another
    // neighbourhood or kind, a type without its row, a neighbourhood without a name.
    sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('1',9,'KÖY')"));
    // Licence 7 points to type 5 and a neighbourhood of kind '1'. Licence 8 points to street 4,
    // which belongs to neighbourhood 7, not its own 8. Licence 9 points to a street of kind '1'.
    // Licence 10 points to a neighbourhood with a NULL name. Licence 11 points to a street whose
    // name is empty.
    sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',10,NULL)"));
    sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('1',6,8,'KÖY YOLU')"));
    sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',7,10,'ADSIZ')"));
    sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',8,7,'')"));
    sql(QStringLiteral("INSERT INTO CADDE (TUR,CKOD,MKOD,CADDE) VALUES ('3',12,9,'KÖY SOKAK')"));
    add(7, 4, "2026", QDate(2026, 4, 1), 101, 5, "1", 9, 12, "KÖYDE", "A");
    add(8, 5, "2026", QDate(2026, 4, 2), 102, 1, "1", 8, 4, "BAŞKA CADDE", "A");
    add(9, 6, "2026", QDate(2026, 4, 3), 101, 2, "2", 8, 6, "KÖY YOLUNDA", "A");
    add(10, 7, "2026", QDate(2026, 4, 4), 101, 2, "2", 10, 7, "ADSIZ MAHALLEDE", "A");
    add(11, 8, "2026", QDate(2026, 4, 5), 102, 1, "1", 7, 8, "BOŞ CADDEDE", "K");
    const QStringList fields{"KAYNO",  "SNO",   "TEKSICNO", "ADSOY", "BABA",
                             "MAHCAD", "ISTUR", "VERTAR",   "UNVANI"};
    // Turns every value into text or null, so the two readers only have to agree on what they
    // show, not on the types they deliver.
    const auto read = [&](reports::engine::DataSet& rows) {
        QList<QVariantList> all;
        for (bool more = rows.first(); more; more = rows.next()) {
            QVariantList values;
            for (const QString& f : fields)
                values << (rows.value(f).isNull() ? QVariant() : QVariant(rows.value(f).toString()));
            all << values;
        }
        return all;
    };
    // Every sort is crossed with three filters: none, year 2026 with status A, and an open range
    // from the start of 2026.
    for (LicenceReportSort sort : {LicenceReportSort::Number, LicenceReportSort::Type,
                                   LicenceReportSort::Name, LicenceReportSort::Neighbourhood})
        for (const LicenceReportFilter& base : {LicenceReportFilter{}, with([](auto& f) {
                                                    f.year = QStringLiteral("2026");
                                                    f.DD = QStringLiteral("A");
                                                }),
                                                with([](auto& f) {
                                                    f.range = true;
                                                    f.A1 = QDate(2026, 1, 1);
                                                })}) {
            LicenceReportFilter f = base;
            f.sort = sort;
            SCOPED_TRACE(reports::licenceReportStatement(f).text.toStdString());
            // The reference reader runs the joined query itself. The named reader gets the same
            // filter and must fill the same fields the same way.
            reports::StatementRows joined(*connection, {reports::licenceReportQuery(f, true)});
            reports::LicenceReportRows named(*connection, f, true);
            const QList<QVariantList> expected = read(joined);
            EXPECT_EQ(read(named), expected);
            // The smallest set here is year 2026 with status A, which holds exactly licences 3, 7,
            // 8, 9 and 10. This keeps the comparison from passing on empty results.
            EXPECT_GE(expected.size(), 5);
        }
    reports::StatementRows office(*connection, {reports::licenceReportStatement({})});
    // Without the plan indexes, the named reader is compared against the plain statement.
    reports::LicenceReportRows named(*connection, {}, false);
    const QList<QVariantList> rows = read(office);
    EXPECT_EQ(read(named), rows) << "without the plan indexes as well";
    QStringList places;
    for (const QVariantList& r : rows)
        places << (r[5].isNull() ? QStringLiteral("<NULL>") : r[5].toString());
    // Licence 11 must show "CUMHURİYET/". A street that is found but has an empty name still gives
    // the slash, unlike a street that is not found.
    EXPECT_TRUE(places.contains(QStringLiteral("CUMHURİYET/")))
        << "an empty street name is not a missing one";
}

TEST_F(LicenceReportTest, SelectionPartsHoldEverySelectedLicenceOnce) {
    QList<int> all;
    // Four numbers with 5 repeated fit in one statement. It returns 2, 3 and 5 once each, in
    // ascending order.
    const QVector<reports::Statement> parts = reports::licenceSelectionStatements({5, 2, 5, 3});
    ASSERT_EQ(parts.size(), 1);
    // The selection statement writes its street-join conditions in a different order from the
    // report statement.
    EXPECT_TRUE(parts[0].text.contains(
        QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND M.MKOD=C.MKOD)")));
    for (const reports::Statement& s : parts)
        all << rows(s);
    EXPECT_EQ(all, (QList<int>{2, 3, 5}));
    QVector<int> many(2500);
    std::iota(many.begin(), many.end(), 1);
    // 2500 consecutive numbers are split into three statements.
    EXPECT_EQ(reports::licenceSelectionStatements(many).size(), 3);
}

TEST_F(LicenceReportTest, OpensOnTheNewestYearAndFiltersByMonthAndDateRange) {
    reports::TFRMISACRAP w(*context);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The window opens on the newest year in the data, 2026.
    EXPECT_EQ(w.yearBox()->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(w.categoryBox()->itemText(0), QStringLiteral("TÜMÜ"));
    EXPECT_EQ(w.categoryBox()->count(), 4) << "TÜMÜ and the three categories";
    // Of the 2026 licences, in number order: 4 (SNO 1), 5 (SNO 2), 3 (SNO 3).
    EXPECT_EQ(shown(w.model()), (QList<int>{4, 5, 3}));
    const auto* m = w.model();
    EXPECT_EQ(m->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Mahalle/Cadde"));
    // Row 0 is licence 4: neighbourhood 8 (YENİ) and street 5 (LALE).
    EXPECT_EQ(m->data(m->index(0, 7)).toString(), QStringLiteral("YENİ/LALE"));
    // Licence 5 has a NULL street, and the whole place column stays empty rather than showing the
    // neighbourhood.
    EXPECT_EQ(m->data(m->index(1, 7)).toString(), QString()) << "no street: empty";
    // Licence 4's holder 102 is shown as first name and surname.
    EXPECT_EQ(m->data(m->index(0, 4)).toString(), QStringLiteral("ZEYNEP KAYA"));
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("02.01.2026"));
    EXPECT_TRUE(w.grid()->selectionModel()->selectedRows().isEmpty()) << "nothing selected after a query";

    // Changing a box requeries at once. The March licences of 2026 are 5 and 3.
    w.monthBox()->setCurrentIndex(3); // Mart
    EXPECT_EQ(shown(w.model()), (QList<int>{5, 3}));
    w.yearBox()->setCurrentIndex(0);
    // With the year box back on its first entry, March of every year is shown: 6, 1, 5 and 3.
    EXPECT_EQ(shown(w.model()), (QList<int>{6, 1, 5, 3})) << "March of every year";

    w.categoryBox()->setCurrentText(QStringLiteral("Gayrısıhhi Müessese"));
    // Of those four March licences, only 6 has category "2", the category this entry selects here.
    EXPECT_EQ(shown(w.model()), (QList<int>{6}));
    w.categoryBox()->setCurrentIndex(0);

    // The date range replaces year and month at the next query, whatever their boxes show.
    w.rangeBox()->setChecked(true);
    // Checking the range box swaps the year box for the date boxes.
    EXPECT_FALSE(w.yearBox()->isVisibleTo(&w));
    EXPECT_TRUE(w.date1()->isVisibleTo(&w));
    w.date1()->setDate(QDate(2025, 7, 1));
    // Return in Tarih1 moves focus to Tarih2. Return in Tarih2 then runs the query.
    QTest::keyClick(w.date1(), Qt::Key_Return);
    EXPECT_TRUE(w.date2()->hasFocus());
    QTest::keyClick(w.date2(), Qt::Key_Return);
    // With Tarih2 empty, the range is open-ended. Licences 6 and 1 are earlier than the start
    // date; 2 (2025) and then 4, 5, 3 (2026) follow in number order.
    EXPECT_EQ(shown(w.model()), (QList<int>{2, 4, 5, 3})) << "on or after Tarih1";
    w.date2()->setDate(QDate(2026, 1, 31));
    // SORGULA returns true when the query ran. With Tarih2 set, only 2 (July 2025) and 4 (January
    // 2026) fall inside.
    ASSERT_TRUE(w.SORGULA());
    EXPECT_EQ(shown(w.model()), (QList<int>{2, 4}));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LicenceReportTest, ImpossibleOrMissingDatesAreRefusedAndTheRowsStay) {
    // Each attempt must be refused with exactly one warning, and the rows loaded before it must
    // stay.
    reports::TFRMISACRAP w(*context);
    w.show();
    const QList<int> before = shown(w.model());
    w.rangeBox()->setChecked(true);
    // An impossible day (31 February), an incomplete date, and nothing typed at all.
    for (const char* typed : {"31022026", "12", ""}) {
        SCOPED_TRACE(typed);
        // Clears the box so the typed characters are the whole date.
        w.date1()->clearDate();
        QTest::keyClicks(w.date1(), QLatin1String(typed));
        // Clears earlier warnings so the count below covers this attempt only.
        messages.clear();
        EXPECT_FALSE(w.SORGULA());
        ASSERT_EQ(messages.texts().size(), 1);
        EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("DİKKAT!")))
            << messages.texts().first().toStdString();
        EXPECT_EQ(shown(w.model()), before);
    }
}

TEST_F(LicenceReportTest, PrintsTwoRowsChosenWithCtrlClickNumberedOneAndTwo) {
    reports::TFRMISACRAP w(*context);
    w.show();
    // Shows all six licences, so grid rows map to 6, 1, 2, 4, 5, 3.
    w.yearBox()->setCurrentIndex(0);
    ASSERT_EQ(shown(w.model()), (QList<int>{6, 1, 2, 4, 5, 3}));
    // Row 1 is licence 1 and row 4 is licence 5. Row 2 (licence 2) is added and then removed
    // again.
    click(w, 1, false);
    click(w, 4, true);
    click(w, 2, true);
    click(w, 2, true); // Ctrl-click again takes it off
    // The selection is returned in grid order.
    EXPECT_EQ(w.selectedKAYNO(), (QVector<int>{1, 5}));
    const PdfText t = printedPdf(w);
    EXPECT_EQ(t.pages, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("ESKİ")));
    EXPECT_TRUE(t.contains(QStringLiteral("SAHİPSİZ")));
    // Texts that belong only to unselected licences must not be printed.
    for (const char* other : {"YAZ", "KAYA", "YILSIZ", "ZEYNEP", "LOKANTASI"})
        EXPECT_FALSE(t.contains(QLatin1String(other))) << other;
    // Page: margins top 10, left 5; title band 14.6 high, detail rows 5.6 high.
    const PdfWord one = t.one(QStringLiteral("1"));
    const PdfWord two = t.one(QStringLiteral("2"));
    // The running number sits 1.5 to the right of the left margin.
    EXPECT_NEAR(one.box.left(), 5.0 + 1.5, 0.5);
    // The first detail row starts under the title band: 10 + 14.6, plus 0.5 for the text inside
    // the row.
    EXPECT_NEAR(one.box.top(), 10.0 + 14.6 + 0.5, 0.5);
    // The second number lies exactly one detail-row height (5.6) lower.
    EXPECT_NEAR(two.box.top(), 10.0 + 14.6 + 5.6 + 0.5, 0.5);
    EXPECT_NEAR(t.one(QStringLiteral("05.03.2025")).box.left(), 5.0 + 11.1, 0.5);
    // The date sits 0.2 lower in its row than the running number.
    EXPECT_NEAR(t.one(QStringLiteral("05.03.2025")).box.top(), 10.0 + 14.6 + 0.7, 0.5);
    EXPECT_NEAR(t.one(QStringLiteral("SAHİPSİZ")).box.left(), 5.0 + 31.4, 0.5);
}

TEST_F(LicenceReportTest, PrintedListHasItsTitleOnceAndItsColumnsInPlace) {
    // Enough licences for three pages.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 100; BEGIN WHILE (I < 220) DO BEGIN "
                       "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI,VERTAR) "
                       "VALUES (:I,'1',:I,'2026',101,1,'DÜKKAN-'||:I,'2026-05-01'); I = I + 1; END END"));
    // The PDF goes into a temporary folder that is removed with the test.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
    QString error;
    ASSERT_TRUE(reports::writeLicenceReportPdf(
        *connection, with([](auto& f) { f.year = QStringLiteral("2026"); }), pdf, &error))
        << error.toStdString();
    const PdfText t = readPdf(pdf);
    // The three 2026 licences of the fixture plus the 120 inserted give 123 rows, which fill three
    // pages.
    EXPECT_EQ(t.pages, 3);
    EXPECT_EQ(t.all(QStringLiteral("LİSTESİ")).size(), 1) << "the title band prints once";
    EXPECT_EQ(t.all(QStringLiteral("S.No")).size(), 1);
    const PdfWord title = t.one(QStringLiteral("LİSTESİ"));
    EXPECT_EQ(title.page, 0);
    // The title's top is 2.6 below the top margin. The column heading "S.No" lies 9.9 below it.
    EXPECT_NEAR(title.box.top(), 10.0 + 2.6, 0.5);
    EXPECT_NEAR(t.one(QStringLiteral("S.No")).box.top(), 10.0 + 9.9, 0.5);
    EXPECT_NEAR(t.one(QStringLiteral("Ruhsat")).box.left(), 5.0 + 11.4, 0.5);
    // Running numbers go on over the pages: 123 rows, the last numbered 123.
    EXPECT_EQ(t.one(QStringLiteral("123")).page, 2);
    EXPECT_FALSE(t.contains(QStringLiteral("124")));
    const QVector<PdfWord> second = t.onPage(1);
    ASSERT_FALSE(second.isEmpty());
    // Starts above any top on the page, so the loop finds the smallest top.
    double topmost = 300;
    for (const PdfWord& w : second)
        topmost = std::min(topmost, w.box.top());
    // No title band repeats on a later page, so its highest word is a detail row at the margin.
    EXPECT_NEAR(topmost, 10.0 + 0.5, 0.5) << "later pages start with detail rows at the top margin";
}

TEST_F(LicenceReportTest, FiveThousandSelectedRowsPrintEveryOneOnce) {
    // 5000 licences of 2027, numbered 1000 to 5999. They make 2027 the newest year, so the window
    // opens on them alone.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1000; BEGIN WHILE (I < 6000) DO BEGIN "
                       "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI,VERTAR) "
                       "VALUES (:I,'1',:I,'2027',101,1,'DÜKKAN '||:I,'2027-05-01'); I = I + 1; END END"));
    reports::TFRMISACRAP w(*context);
    w.show();
    ASSERT_EQ(w.yearBox()->currentText(), QStringLiteral("2027"));
    // The model loads its rows in batches. Fetching everything first makes selectAll cover all
    // 5000 rows.
    while (w.model()->canFetchMore())
        w.model()->fetchMore();
    ASSERT_EQ(w.model()->rowCount(), 5000);
    w.grid()->selectAll();
    QList<int> got;
    // Replaces the preview with a callback that reads what would be printed.
    w.setShowReport([&](reports::engine::Layout& l) { got = printed(l); });
    w.YAZDIR();
    ASSERT_EQ(got.size(), 5000);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(got[i], 1000 + i);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LicenceReportTest, ReturnFromThePreviewKeepsGridAndSelectionUntilTheWindowCloses) {
    reports::TFRMISACRAP w(*context);
    w.show();
    // A sort other than the default, so the test can check that it survives the preview and a
    // reopening.
    w.sortBox()->setCurrentIndex(1);
    click(w, 0, false);
    click(w, 2, true);
    const QVector<int> chosen = w.selectedKAYNO();
    ASSERT_EQ(chosen.size(), 2);
    const QList<int> rowsBefore = shown(w.model());
    QList<int> got;
    w.setShowReport([&](reports::engine::Layout& l) { got = printed(l); });
    w.YAZDIR();
    // YAZDIR sets the preview flag. On the next activation the window then keeps its state instead
    // of querying again.
    EXPECT_TRUE(w.previewFlag());
    w.activate(); // the window active again on return from the preview
    EXPECT_EQ(shown(w.model()), rowsBefore);
    EXPECT_EQ(w.selectedKAYNO(), chosen);
    EXPECT_EQ(w.sortBox()->currentIndex(), 1);
    // Print order follows the report's sort, not the click order, so the two are compared as sets.
    std::sort(got.begin(), got.end());
    QVector<int> sortedChosen = chosen;
    std::sort(sortedChosen.begin(), sortedChosen.end());
    EXPECT_EQ(QVector<int>(got.begin(), got.end()), sortedChosen);

    // The next opening starts afresh but keeps the sort.
    w.CIKIS();
    EXPECT_FALSE(w.previewFlag());
    w.show();
    EXPECT_TRUE(w.selectedKAYNO().isEmpty());
    EXPECT_EQ(w.sortBox()->currentIndex(), 1);
}

TEST_F(LicenceReportTest, ThePreviewOpensOverTheWindowAndClosesBackToItsGridAndSelection) {
    reports::TFRMISACRAP w(*context);
    w.show();
    w.yearBox()->setCurrentIndex(0);
    click(w, 1, false);
    click(w, 3, true);
    const QVector<int> chosen = w.selectedKAYNO();
    const QList<int> rowsBefore = shown(w.model());
    QString seen;
    // YAZDIR blocks while the modal preview is open. The timer fires inside that loop, reads the
    // preview's position text and closes the preview, which lets YAZDIR return.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<reports::engine::ReportPreview*>(QApplication::activeModalWidget());
        // Ticks that come before the preview is the active modal widget do nothing.
        if (!preview) return;
        seen = preview->positionText();
        preview->close();
    });
    poll.start();
    w.YAZDIR();
    poll.stop();
    EXPECT_FALSE(seen.isEmpty()) << "the engine's preview was shown";
    EXPECT_EQ(shown(w.model()), rowsBefore);
    EXPECT_EQ(w.selectedKAYNO(), chosen);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LicenceReportTest, PrintWithoutSelectionIsTheWholeListInItsOrder) {
    reports::TFRMISACRAP w(*context);
    w.show();
    // Fourth sort entry. With no selection, printing must follow exactly the grid's rows and
    // order.
    w.sortBox()->setCurrentIndex(3); // Mahalle
    QList<int> got;
    w.setShowReport([&](reports::engine::Layout& l) { got = printed(l); });
    w.YAZDIR();
    EXPECT_EQ(got, shown(w.model()));
}

TEST_F(LicenceReportTest, ExportWritesTheWholeListWhateverTheSelection) {
    reports::TFRMISACRAP w(*context);
    w.show();
    // A selected row that the export must ignore.
    click(w, 0, false);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liste.xlsx"));
    // Fixes the file path and replaces the opener, so no dialog or outside program is involved.
    w.setExportPath([&] { return path; });
    QString opened;
    w.spreadsheetExport().setOpener([&](const QString& p) {
        opened = p;
        return true;
    });
    w.EXCEL();
    EXPECT_EQ(opened, path);
    const XlsxSheet s = readXlsx(path);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    // A heading row plus the three 2026 licences shown on opening.
    ASSERT_EQ(s.rows.size(), 4);
    EXPECT_EQ(s.rowValues(0), (QStringList{"Sıra No", "Teksicil No", "Ruhsat Tarihi", "İşyeri Ünvanı",
                                           "Adı Soyadı", "İşyeri Türü", "Mahalle/Cadde"}));
    // The first data row is licence 4: running number 1 and holder 102. The date column is checked
    // through its format instead.
    EXPECT_EQ(s.rowValues(1).mid(0, 2), (QStringList{"1", "102"}));
    EXPECT_EQ(s.rowValues(1).mid(3), (QStringList{"KAYA LOKANTA", "ZEYNEP KAYA", "LOKANTA", "YENİ/LALE"}));
    // The date is written as a date cell with a day.month.year format, not as text.
    EXPECT_EQ(s.cell(1, 2)->numberFormat, QStringLiteral("dd.mm.yyyy"));

    // An empty list: the heading row alone.
    w.nameText()->setText(QStringLiteral("YOK BÖYLE"));
    ASSERT_TRUE(w.SORGULA());
    w.EXCEL();
    EXPECT_EQ(readXlsx(path).rows.size(), 1);
}

} // namespace
} // namespace tests
