// The holiday licence list and report run their statement in a rewritten form (a year as a range
// of dates, STARTING WITH, inner joins). Each combination of filters, sort and search below runs
// the office's statement and the run form on the same small database and requires the same rows
// in the same order: equal sort keys row by row, and the same rows within each run of equal keys,
// where the office's order leaves the order open.
#include "holiday_fixture.h"

#include <holiday/holiday_list_statement.h>
#include <holiday/holiday_list_window.h>
#include <reports/licence_list.h>
#include <support/same_rows.h>

#include <db/db_error.h>
#include <db/kept_tables.h>
#include <db/statements.h>

#include <QComboBox>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace tests {
namespace {

using holiday::HolidayListFilter;
using holiday::HolidaySort;
class HolidayEquivalence : public HolidayFixture {
  protected:
    std::vector<Row> run(const holiday::Statement& s) { return rowsOf(*connection, s.text, s.values); }

    // The forms the windows may run for `f`: not walked (`planned` false); walked with a probe per
    // holiday licence (a database without the kept candidates) and as the windows run it now, with
    // the candidates of this database (`planned` true).
    std::vector<std::pair<std::string, holiday::Statement>> runForms(const HolidayListFilter& f,
                                                                     bool planned) {
        if (!planned) return {{"", holiday::holidayListQuery(f, false)}};
        return {{" / walked if it may", holiday::holidayListQuery(f, true)},
                {" / as the windows run it",
                 holiday::holidayListRunForm(*context, f, holiday::holidayListPlanned(*context))}};
    }

    // Every filter of both windows with every sort: the office's statement and each run form.
    void expectEveryFilterSame();

    // Each of `cases` in both windows with each sort by a joined table's text, which are walked: the
    // office's statement and both walked run forms. `step`: what the database went through.
    void expectWalkedSame(const std::vector<std::function<void(HolidayListFilter&)>>& cases,
                          const std::string& step) {
        const char* const sorts[] = {"", "", "type", "name", "neighbourhood", "workplace_name"};
        for (const auto& set : cases)
            for (bool report : {false, true})
                for (HolidaySort sort : {HolidaySort::Type, HolidaySort::Name, HolidaySort::Neighbourhood,
                                         HolidaySort::WorkplaceName}) {
                    HolidayListFilter f;
                    f.report = report;
                    set(f);
                    f.sort = sort;
                    ASSERT_TRUE(holiday::holidayListWalked(f));
                    const holiday::Statement office = holiday::holidayListStatement(f);
                    for (const auto& [form, walked] : runForms(f, true))
                        expectSameOrder(
                            run(office), run(walked), [&](const Row& r) { return key(sort, r); },
                            step + " / " + sorts[int(sort)] + " / " + f.search.toStdString() + " / " +
                                f.DD.toStdString() + (report ? " / report" : " / list") + form + "\n" +
                                walked.text.toStdString());
                }
    }

    // The TNO of each row `sql` selects, in its order.
    QList<int> numbers(const QString& sql) {
        QList<int> tnos;
        QSqlQuery q = db::run(*connection, sql);
        while (q.next())
            tnos << q.value(0).toInt();
        return tnos;
    }

    // A change of the database, and the TNOs a query should select after it.
    struct Step {
        const char* name;
        std::function<void()> step;
        QList<int> selected;
    };
    // Runs `steps` one after the other: after each, `sql` selects what the step means, and both
    // walked run forms give the office statement's rows with a few filters.
    void expectStepsFollowed(const std::vector<Step>& steps, const QString& sql) {
        const std::vector<std::function<void(HolidayListFilter&)>> filters = {
            [](HolidayListFilter&) {},
            [](HolidayListFilter& f) { f.DD = QStringLiteral("A"); },
            [](HolidayListFilter& f) { f.search = QStringLiteral("%"); },
        };
        for (const Step& s : steps) {
            s.step();
            EXPECT_EQ(numbers(sql), s.selected) << s.name << ": the step as it means it";
            expectWalkedSame(filters, s.name);
        }
    }

    // The sort key of a row (SNO, KAYNO, TNO, ...) in the office's order.
    Row key(HolidaySort sort, const Row& r) const {
        const int kayno = r[1].toInt();
        switch (sort) {
        case HolidaySort::None:
            return {};
        case HolidaySort::Number:
            return {r[2]};
        case HolidaySort::Type:
            return {shown(typeOf.at(kayno))};
        case HolidaySort::Name:
            return {shown(holderOf.at(kayno).first), shown(holderOf.at(kayno).second)};
        case HolidaySort::Neighbourhood:
            return {shown(neighbourhoodOf.at(kayno))};
        case HolidaySort::WorkplaceName:
            return {r[6]};
        }
        return {};
    }
};

struct Filters {
    const char* name;
    std::function<void(HolidayListFilter&)> set;
    int expectedRows; // shows the case selects what it means to
};

const Filters kFilters[] = {
    {"none", [](HolidayListFilter&) {}, 15},
    {"year_first_and_last_day", [](HolidayListFilter& f) { f.year = QStringLiteral("2024"); }, 2},
    {"year_without_licence_row", [](HolidayListFilter& f) { f.year = QStringLiteral("2025"); }, 3},
    {"newest_year_open",
     [](HolidayListFilter& f) {
         f.year = QStringLiteral("2026");
         f.DD = QStringLiteral("A");
     },
     5},
    {"closed", [](HolidayListFilter& f) { f.DD = QStringLiteral("K"); }, 3},
    {"neighbourhood_and_street",
     [](HolidayListFilter& f) {
         f.MK = 1;
         f.CK = 11;
     },
     4},
    {"neighbourhood_year",
     [](HolidayListFilter& f) {
         f.MK = 2;
         f.year = QStringLiteral("2026");
     },
     2},
    {"name_dotted_capital_i", [](HolidayListFilter& f) { f.search = QStringLiteral("İP"); }, 3},
    {"name_small_letters", [](HolidayListFilter& f) { f.search = QStringLiteral("ipek ç"); }, 1},
    {"name_dotless_i", [](HolidayListFilter& f) { f.search = QStringLiteral("IŞ"); }, 2},
    {"name_underscore_wildcard", [](HolidayListFilter& f) { f.search = QStringLiteral("AL_"); }, 4},
    {"name_percent_wildcard", [](HolidayListFilter& f) { f.search = QStringLiteral("%Ç"); }, 7},
    {"name_percent_in_name", [](HolidayListFilter& f) { f.search = QStringLiteral("%50"); }, 1},
    {"name_full", [](HolidayListFilter& f) { f.search = QStringLiteral("ALİ KOÇ"); }, 3},
    {"name_year",
     [](HolidayListFilter& f) {
         f.search = QStringLiteral("ALİ");
         f.year = QStringLiteral("2026");
     },
     2},
    {"name_nothing", [](HolidayListFilter& f) { f.search = QStringLiteral("ZZ"); }, 0},
    {"title_turkish",
     [](HolidayListFilter& f) {
         f.search = QStringLiteral("ÇA");
         f.searchByName = false;
     },
     3},
    {"title_small_dotless",
     [](HolidayListFilter& f) {
         f.search = QStringLiteral("ıh");
         f.searchByName = false;
     },
     1},
    {"title_without_holder",
     [](HolidayListFilter& f) {
         f.search = QStringLiteral("SAH");
         f.searchByName = false;
     },
     1},
    {"title_underscore",
     [](HolidayListFilter& f) {
         f.search = QStringLiteral("AL_");
         f.searchByName = false;
     },
     3},
    {"every_filter",
     [](HolidayListFilter& f) {
         f.MK = 2;
         f.CK = 21;
         f.DD = QStringLiteral("A");
         f.year = QStringLiteral("2026");
         f.search = QStringLiteral("AL");
     },
     1},
};

// The report's own filters: its date range in place of the year.
const Filters kReportFilters[] = {
    {"from_a_date", [](HolidayListFilter& f) { f.A1 = QDate(2026, 1, 1); }, 9},
    {"from_a_date_open",
     [](HolidayListFilter& f) {
         f.A1 = QDate(2025, 12, 31);
         f.DD = QStringLiteral("A");
     },
     6},
    {"between_last_and_first_day",
     [](HolidayListFilter& f) {
         f.A1 = QDate(2024, 12, 31);
         f.A2 = QDate(2025, 1, 1);
     },
     2},
    {"between_with_search_and_place",
     [](HolidayListFilter& f) {
         f.A1 = QDate(2024, 1, 1);
         f.A2 = QDate(2026, 12, 31);
         f.MK = 1;
         f.search = QStringLiteral("İ");
     },
     3},
    {"range_keeps_year_box_out",
     [](HolidayListFilter& f) {
         f.A1 = QDate(2027, 1, 1);
         f.year = QStringLiteral("2024");
     },
     1},
};

void HolidayEquivalence::expectEveryFilterSame() {
    const char* const sorts[] = {"none", "number", "type", "name", "neighbourhood", "workplace_name"};
    const auto check = [&](const Filters& filters, bool report, bool range) {
        for (HolidaySort sort : {HolidaySort::None, HolidaySort::Number, HolidaySort::Type, HolidaySort::Name,
                                 HolidaySort::Neighbourhood, HolidaySort::WorkplaceName}) {
            HolidayListFilter f;
            f.report = report;
            f.range = range;
            filters.set(f);
            f.sort = sort;
            const holiday::Statement office = holiday::holidayListStatement(f);
            const std::vector<Row> expected = run(office);
            EXPECT_EQ(int(expected.size()), filters.expectedRows)
                << filters.name << ": the fixture as the case means it";
            for (bool planned : {false, true})
                for (const auto& [form, rewritten] : runForms(f, planned)) {
                    const std::string what =
                        std::string(filters.name) + (report ? " / report / " : " / list / ") +
                        sorts[int(sort)] + form + "\n" +
                        (office.text + QStringLiteral("\n-- run form:\n") + rewritten.text).toStdString();
                    expectSameOrder(
                        expected, run(rewritten), [&](const Row& r) { return key(sort, r); }, what);
                }
        }
    };
    for (const Filters& filters : kFilters)
        for (bool report : {false, true})
            check(filters, report, false);
    for (const Filters& filters : kReportFilters)
        check(filters, true, true);
}

TEST_F(HolidayEquivalence, RunFormReturnsTheOfficeStatementsRowsInItsOrder) {
    expectEveryFilterSame();
}

// An upgraded database whose holiday licences were written before it had the kept candidates (the
// fixture's holiday licences without a licence among them): "İndex Kontrol" makes and fills them.
class HolidayEquivalenceFilled : public HolidayEquivalence {
  protected:
    HolidayEquivalenceFilled() { candidatesAfterTheRows = true; }
};

TEST_F(HolidayEquivalenceFilled, RunFormReturnsTheOfficeStatementsRowsInItsOrder) {
    expectEveryFilterSame();
}

// The walked reads over rows whose sorted text is missing in every way: a type row and a
// neighbourhood row without text, licences without a holder number, a type, a neighbourhood or a
// title, beside the fixture's holiday licences without a licence row and codes no row holds.
TEST_F(HolidayEquivalence, WalkedReadsReturnTheOfficeStatementsRowsInItsOrder) {
    ASSERT_TRUE(reports::hasIndexes(*context, holiday::holidayListWalkIndexes()));
    sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (5,NULL)"));
    sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('3',4,NULL)"));
    // The same neighbourhood code in another kind of neighbourhood, which the list never joins.
    sql(QStringLiteral("INSERT INTO MAHALLE (TUR,MKOD,MAHALLE) VALUES ('1',7,'AAA')"));
    const struct {
        int kayno;
        QVariant holder, type, mkod, unvani;
        QString shownType, shownNeighbourhood;
    } more[] = {
        {20, {}, 5, 4, {}, {}, {}},
        {21, 2, {}, {}, QStringLiteral("ŞAHİN BÜFE"), {}, {}},
        {22, 5, 2, 2, QStringLiteral("AAA"), QStringLiteral("ÇAYEVİ"), QStringLiteral("İSTİKLAL")},
    };
    for (const auto& l : more) {
        sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,UNVANI,DURUM) "
                           "VALUES (?,'1',?,'2026',?,?,?,?,'A')"),
            {l.kayno, l.kayno, l.holder, l.type, l.mkod, l.unvani});
        holderOf[l.kayno] = l.holder.isNull() ? std::make_pair(QVariant(), QVariant())
                                              : holderOf.at(l.holder.toInt() == 2 ? 2 : 6);
        typeOf[l.kayno] = l.shownType.isEmpty() ? QVariant() : QVariant(l.shownType);
        neighbourhoodOf[l.kayno] =
            l.shownNeighbourhood.isEmpty() ? QVariant() : QVariant(l.shownNeighbourhood);
    }
    addHoliday(30, 10, 20, QDate(2026, 5, 5));
    addHoliday(31, 11, 21, QDate(2026, 5, 6));
    addHoliday(32, 12, 22, QDate(2026, 5, 7));
    addHoliday(33, 13, 22, QDate(2026, 5, 8));
    addHoliday(34, 14, 41, QDate(2026, 5, 9));
    // A licence without a type code, in a database whose column allows it.
    sql(QStringLiteral("ALTER TABLE ISACMA ALTER ISKOD DROP NOT NULL"));
    sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,UNVANI,DURUM) "
                       "VALUES (23,'1',23,'2026',5,NULL,2,'TÜRSÜZ','A')"));
    addHoliday(35, 15, 23, QDate(2026, 5, 10));
    holderOf[23] = holderOf.at(6);
    typeOf[23] = {};
    neighbourhoodOf[23] = QStringLiteral("İSTİKLAL");
    holderOf[41] = {};
    neighbourhoodOf[41] = {};
    typeOf[41] = {};
    const std::vector<std::function<void(HolidayListFilter&)>> cases = {
        [](HolidayListFilter&) {},
        [](HolidayListFilter& f) { f.DD = QStringLiteral("A"); },
        [](HolidayListFilter& f) { f.search = QStringLiteral("AL"); },
        [](HolidayListFilter& f) {
            f.search = QStringLiteral("Ş");
            f.searchByName = false;
        },
        [](HolidayListFilter& f) { f.search = QStringLiteral("%İ"); },
    };
    expectWalkedSame(cases, "");
}

// The kept candidates follow every way a holiday licence loses its workplace licence, one step after
// the other on the fixture: after each step the holiday licences without a licence are those the step
// means, and the windows' run form returns the office statement's rows in its order.
TEST_F(HolidayEquivalence, CandidatesFollowEveryWayAHolidayLicenceLosesItsLicence) {
    const auto gone = [&](int kayno) {
        holderOf[kayno] = {};
        typeOf[kayno] = {};
        neighbourhoodOf[kayno] = {};
    };
    const auto candidates = [&] {
        return numbers(QStringLiteral("SELECT TNO FROM TATILKOPUK ORDER BY TNO"));
    };
    const auto refill = [&] {
        return db::createKeptTables(*connection, {}, {db::keptTable(QLatin1String(db::kHolidayCandidates))});
    };
    const std::vector<Step> steps = {
        {"as the fixture saved them", [] {}, {5, 13}},
        {"a licence deleted after its holiday licences were saved",
         [&] {
             sql(QStringLiteral("DELETE FROM ISACMA WHERE KAYNO=2"));
             gone(2);
         },
         {2, 5, 13, 14}},
        {"a holiday licence saved for a licence number that does not exist",
         [&] {
             addHoliday(16, 10, 777, QDate(2026, 6, 1));
             gone(777);
         },
         {2, 5, 13, 14, 16}},
        {"a holiday licence moved to a licence number that does not exist",
         [&] {
             sql(QStringLiteral("UPDATE TATIL SET KAYNO=778 WHERE TNO=3"));
             gone(778);
         },
         {2, 3, 5, 13, 14, 16}},
        {"a licence renumbered",
         [&] {
             sql(QStringLiteral("UPDATE ISACMA SET KAYNO=50 WHERE KAYNO=8"));
             gone(8);
         },
         {2, 3, 5, 10, 13, 14, 16}},
        {"candidates repeated, and one of a holiday licence that is gone",
         [&] {
             sql(QStringLiteral("INSERT INTO TATILKOPUK (TNO) VALUES (14)"));
             sql(QStringLiteral("INSERT INTO TATILKOPUK (TNO) VALUES (14)"));
             sql(QStringLiteral("INSERT INTO TATILKOPUK (TNO) VALUES (99)"));
         },
         {2, 3, 5, 10, 13, 14, 16}},
        {"candidates whose licence exists again",
         [&] {
             sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,UNVANI,DURUM) "
                                "VALUES (40,'1',40,'2026',8,2,1,'YENİDEN','A')"));
             holderOf[40] = holderOf.at(9);
             typeOf[40] = QStringLiteral("ÇAYEVİ");
             neighbourhoodOf[40] = QStringLiteral("ÇAMLIK");
         },
         {2, 3, 10, 14, 16}},
        {"filled anew by \"İndex Kontrol\"",
         [&] {
             EXPECT_TRUE(refill().failed.isEmpty());
             EXPECT_EQ(candidates(), (QList<int>{2, 3, 10, 14, 16}))
                 << "once each, none of a holiday licence that has its licence or is gone";
         },
         {2, 3, 10, 14, 16}},
        {"filled anew while another workstation deletes a licence",
         [&] {
             std::atomic<bool> deleted{false};
             std::thread clerk([&] {
                 try {
                     db::Connection c(QStringLiteral("second-workstation"));
                     c.open(ownDatabaseParams(dbPath));
                     c.begin();
                     db::run(c, QStringLiteral("DELETE FROM ISACMA WHERE KAYNO=6"));
                     deleted = true;
                     std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                     c.commit();
                 } catch (const db::DbError&) {
                     // The licence stays; the step's rows say so.
                     deleted = true;
                 }
             });
             while (!deleted)
                 std::this_thread::sleep_for(std::chrono::milliseconds(10));
             const db::KeptTablesResult r = refill();
             clerk.join();
             EXPECT_TRUE(r.failed.isEmpty());
             gone(6);
             EXPECT_EQ(candidates(), (QList<int>{2, 3, 8, 10, 14, 15, 16}));
         },
         {2, 3, 8, 10, 14, 15, 16}},
        {"the row of one without a licence locked, as every automatic numbering locks the highest",
         [&] {
             sql(QStringLiteral("UPDATE TATIL SET TNO=TNO WHERE TNO=16"));
             sql(QStringLiteral("UPDATE TATIL SET TUTAR=10 WHERE TNO=16"));
             EXPECT_EQ(candidates(), (QList<int>{2, 3, 8, 10, 14, 15, 16})) << "nothing added";
         },
         {2, 3, 8, 10, 14, 15, 16}},
        {"one without a licence renumbered",
         [&] { sql(QStringLiteral("UPDATE TATIL SET TNO=60 WHERE TNO=16")); },
         {2, 3, 8, 10, 14, 15, 60}},
    };
    expectStepsFollowed(steps,
                        QStringLiteral("SELECT TNO FROM TATIL T WHERE NOT EXISTS(SELECT 1 FROM ISACMA I "
                                       "WHERE I.KAYNO=T.KAYNO) ORDER BY TNO"));
}

// The kept holder numbers follow every way a licence comes to have no holder row, one step after the
// other on the fixture: after each step the holiday licences without a holder (no licence row, or a
// licence without a holder row) are those the step means, and the windows' run form returns the
// office statement's rows in its order.
TEST_F(HolidayEquivalence, NameOrderFindsEveryHolidayLicenceWithoutAHolder) {
    const auto licence = [&](db::Connection& c, int kayno, const QVariant& holder, int tno) {
        db::run(c,
                QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,MKOD,UNVANI,DURUM) "
                               "VALUES (?,'1',?,'2026',?,1,1,'YENİ','A')"),
                {kayno, kayno, holder});
        db::run(c, QStringLiteral("INSERT INTO TATIL (TNO,SNO,KAYNO,TARIH) VALUES (?,?,?,'2026-10-10')"),
                {tno, tno, kayno});
        holderOf[kayno] = {};
        typeOf[kayno] = QStringLiteral("BAKKAL");
        neighbourhoodOf[kayno] = QStringLiteral("ÇAMLIK");
    };
    const auto kept = [&] {
        return db::createKeptTables(*connection, {}, {db::keptTable(QLatin1String(db::kHolderNumbers))});
    };
    const std::vector<Step> steps = {
        {"as the fixture saved them", [] {}, {4, 5, 13}},
        {"a holder deleted after its licence's holiday licences were saved",
         [&] {
             sql(QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=5"));
             holderOf[6] = {};
         },
         {4, 5, 8, 13, 15}},
        {"a licence saved for a number no holder has, with a holiday licence",
         [&] { licence(*connection, 10, 97, 16); },
         {4, 5, 8, 13, 15, 16}},
        {"a holder renumbered",
         [&] {
             sql(QStringLiteral("UPDATE SICIL SET TEKSICNO=30 WHERE TEKSICNO=8"));
             holderOf[9] = {};
         },
         {4, 5, 8, 11, 13, 15, 16}},
        {"a licence moved to a number no holder has",
         [&] {
             sql(QStringLiteral("UPDATE ISACMA SET TEKSICNO=96 WHERE KAYNO=4"));
             holderOf[4] = {};
         },
         {4, 5, 6, 8, 11, 13, 15, 16}},
        {"a number whose holder exists again",
         [&] {
             sql(QStringLiteral(
                 "INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (99,'G','DÖNEN','ÇAĞLAR')"));
             holderOf[3] = {QStringLiteral("DÖNEN"), QStringLiteral("ÇAĞLAR")};
         },
         {5, 6, 8, 11, 13, 15, 16}},
        {"numbers kept more than once, and one no licence carries",
         [&] {
             for (int number : {97, 97, 96, 12345})
                 sql(QStringLiteral("INSERT INTO SICILKOPUK (TEKSICNO) VALUES (?)"), {number});
         },
         {5, 6, 8, 11, 13, 15, 16}},
        {"filled anew by \"İndex Kontrol\"",
         [&] { EXPECT_TRUE(kept().failed.isEmpty()); },
         {5, 6, 8, 11, 13, 15, 16}},
        {"a licence saved for a holder another workstation deletes at the same moment",
         [&] {
             db::Connection saving(QStringLiteral("saving")), deleting(QStringLiteral("deleting"));
             saving.open(ownDatabaseParams(dbPath));
             deleting.open(ownDatabaseParams(dbPath));
             saving.begin();
             deleting.begin();
             licence(saving, 11, 2, 17);
             db::run(deleting, QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=2"));
             saving.commit();
             deleting.commit();
             holderOf[2] = {};
         },
         {2, 5, 6, 8, 11, 13, 14, 15, 16, 17}},
        {"a licence without a holder number, in a database whose column allows it",
         [&] {
             sql(QStringLiteral("ALTER TABLE ISACMA ALTER TEKSICNO DROP NOT NULL"));
             licence(*connection, 12, {}, 18);
         },
         {2, 5, 6, 8, 11, 13, 14, 15, 16, 17, 18}},
    };
    expectStepsFollowed(
        steps, QStringLiteral("SELECT TNO FROM TATIL T WHERE NOT EXISTS(SELECT 1 FROM ISACMA I JOIN SICIL S "
                              "ON(S.TEKSICNO=I.TEKSICNO) WHERE I.KAYNO=T.KAYNO) ORDER BY TNO"));
}

// The year box lists the years of the office's statement, newest first; licences without a date
// give no entry (a year that is empty could only be refused by the database when chosen).
TEST_F(HolidayEquivalence, YearBoxHoldsTheYearsOfTheDatesNewestFirst) {
    QStringList expected = {QStringLiteral("TÜMÜ")};
    QSqlQuery q =
        db::run(*connection, QStringLiteral("SELECT DISTINCT EXTRACT(YEAR FROM TARIH) YIL FROM TATIL "
                                            "ORDER BY TARIH DESC"));
    while (q.next())
        if (!q.value(0).isNull()) expected << q.value(0).toString();
    QComboBox box;
    holiday::fillHolidayYears(&box, *context);
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    EXPECT_EQ(items, expected);
    EXPECT_EQ(items, (QStringList{QStringLiteral("TÜMÜ"), QStringLiteral("2027"), QStringLiteral("2026"),
                                  QStringLiteral("2025"), QStringLiteral("2024")}));
    EXPECT_EQ(box.currentText(), QStringLiteral("2027")) << "several years: the newest";

    sql(QStringLiteral("DELETE FROM TATIL WHERE TARIH IS NULL OR TARIH<'2026-01-01' OR TARIH>'2026-12-31'"));
    holiday::fillHolidayYears(&box, *context);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentText(), QStringLiteral("TÜMÜ")) << "one year: TÜMÜ";
    sql(QStringLiteral("DELETE FROM TATIL"));
    holiday::fillHolidayYears(&box, *context);
    EXPECT_EQ(box.count(), 1);
    EXPECT_EQ(box.currentIndex(), -1) << "no holiday licences: nothing chosen";
}

} // namespace
} // namespace tests
