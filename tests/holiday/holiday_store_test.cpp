#include "holiday_form_fixture.h"

#include <db/db_error.h>
#include <db/statements.h>
#include <support/firebird_server.h>

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace tests {
namespace {

using holiday::HolidayLicence;
using holiday::SaveOutcome;

class HolidayStore : public HolidayTest {
  protected:
    HolidayLicence fresh(std::optional<int> sno = std::nullopt, QDate date = QDate(2026, 6, 15)) {
        HolidayLicence h;
        h.KAYNO = kayno;
        h.SNO = sno;
        h.TARIH = date;
        return h;
    }
    QString numbers() {
        return scalar(QStringLiteral(
                          "SELECT LIST(TNO||'/'||SNO, ',') FROM (SELECT TNO,SNO FROM TATIL ORDER BY TNO)"))
            .toString();
    }
};

TEST_F(HolidayStore, NumbersOfTheTableAndOfTheCalendarYear) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int, int, QDate>> before; // TNO, SNO, TARIH
        std::optional<int> typed;                        // the SNO typed by the clerk
        QDate date;
        int tno, sno;
    } cases[] = {
        {"first in an empty table", {}, std::nullopt, QDate(2026, 3, 1), 1, 1},
        {"a new calendar year starts at 1",
         {{1, 40, QDate(2025, 12, 31)}, {2, 41, QDate(2025, 5, 1)}},
         std::nullopt,
         QDate(2026, 1, 2),
         3,
         1},
        {"the year's highest plus one",
         {{1, 40, QDate(2025, 12, 31)}, {7, 3, QDate(2026, 1, 1)}, {2, 9, QDate(2026, 12, 31)}},
         std::nullopt,
         QDate(2026, 2, 2),
         8,
         10},
        {"a typed number is kept though another licence carries it",
         {{1, 4, QDate(2026, 1, 5)}},
         4,
         QDate(2026, 2, 2),
         2,
         4},
        {"a licence dated in another year takes the calendar year's next number",
         {{1, 4, QDate(2026, 1, 5)}, {2, 30, QDate(2024, 1, 5)}},
         std::nullopt,
         QDate(2024, 8, 1),
         3,
         5},
        {"a typed 0 counts as empty", {{3, 2, QDate(2026, 1, 5)}}, 0, QDate(2026, 2, 2), 4, 3},
    };
    for (const Case& c : cases) {
        sql(QStringLiteral("DELETE FROM TATIL"));
        for (const auto& [tno, sno, date] : c.before)
            addHoliday(tno, sno, date);
        HolidayLicence h = fresh(c.typed, c.date);
        ASSERT_EQ(holiday::saveHolidayLicence(*connection, h, kYear), SaveOutcome::Saved) << c.name;
        EXPECT_EQ(h.TNO, c.tno) << c.name;
        EXPECT_EQ(h.SNO, c.sno) << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT SNO FROM TATIL WHERE TNO=?"), {c.tno}).toInt(), c.sno)
            << c.name;
        EXPECT_EQ(scalar(QStringLiteral("SELECT TARIH FROM TATIL WHERE TNO=?"), {c.tno}).toDate(), c.date)
            << c.name;
    }
}

// The next serial number reads the calendar year as a date range: the same rows as the year
// extracted from TARIH, also at the year's edges and with rows without a date.
TEST_F(HolidayStore, SerialRangeReadsTheSameRowsAsTheYearOfTheDate) {
    const QDate dates[] = {QDate(2025, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2027, 1, 1),
                           QDate()};
    int tno = 0;
    for (const QDate& d : dates)
        for (int i = 0; i < 2; ++i) {
            ++tno;
            sql(QStringLiteral("INSERT INTO TATIL (TNO,SNO,KAYNO,TARIH) VALUES (?,?,?,?)"),
                {tno, 10 * tno, kayno, d.isValid() ? QVariant(d) : QVariant()});
        }
    for (int year : {2024, 2025, 2026, 2027}) {
        const int extracted =
            scalar(QStringLiteral("SELECT MAX(SNO) SNO FROM TATIL\nWHERE EXTRACT(YEAR FROM TARIH)=:TT"),
                   {year})
                .toInt();
        EXPECT_EQ(holiday::nextSerial(*connection, year), extracted + 1) << year;
    }
}

TEST_F(HolidayStore, ChangedRowKeepsItsNumbersAndStoresAnEmptiedDate) {
    HolidayLicence h = fresh(6);
    ASSERT_EQ(holiday::saveHolidayLicence(*connection, h, kYear), SaveOutcome::Saved);
    h.TARIH = QDate();
    h.MAKNO = QStringLiteral("A-77");
    h.TUTAR = 150.5;
    ASSERT_EQ(holiday::saveHolidayLicence(*connection, h, kYear), SaveOutcome::Saved);
    EXPECT_EQ(numbers(), "1/6");
    const std::optional<HolidayLicence> read = holiday::readHolidayLicence(*connection, 1);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, h);
    EXPECT_FALSE(read->TARIH.isValid());
}

TEST_F(HolidayStore, NothingIsWrittenForAMissingLicenceOrRow) {
    HolidayLicence h = fresh();
    h.KAYNO = kayno + 100;
    EXPECT_EQ(holiday::saveHolidayLicence(*connection, h, kYear), SaveOutcome::LicenceGone);
    HolidayLicence gone = fresh(3);
    gone.TNO = 9;
    EXPECT_EQ(holiday::saveHolidayLicence(*connection, gone, kYear), SaveOutcome::Gone);
    EXPECT_EQ(holidayCount(), 0);
    EXPECT_FALSE(connection->inTransaction());
}

// A database created by the program gives every workplace licence its holiday licences; one
// upgraded from the first versions keeps its small columns and refuses, before writing, what they
// cannot hold.
TEST_F(HolidayStore, RecordNumbersBeyondSmallColumnsAreRefusedBeforeWriting) {
    db::setGenerator(*connection, QStringLiteral("GEN_IKAYNO"), 40000);
    const int large = storeLicence(6, QStringLiteral("2026"));
    ASSERT_GT(large, 32767);
    HolidayLicence wide = fresh();
    wide.KAYNO = large;
    EXPECT_EQ(holiday::saveHolidayLicence(*connection, wide, kYear), SaveOutcome::Saved);
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAYNO FROM TATIL")).toInt(), large);

    smallColumns();
    EXPECT_EQ(holiday::numberLimits(*connection).KAYNO, 32767);
    HolidayLicence small = fresh();
    small.KAYNO = large;
    EXPECT_EQ(holiday::saveHolidayLicence(*connection, small, kYear), SaveOutcome::KaynoTooLarge);
    EXPECT_EQ(holidayCount(), 0);
    addHoliday(32767, 1, QDate(2026, 1, 1));
    HolidayLicence last = fresh();
    EXPECT_EQ(holiday::saveHolidayLicence(*connection, last, kYear), SaveOutcome::NumbersUsedUp);
    EXPECT_EQ(holidayCount(), 1);
    EXPECT_FALSE(connection->inTransaction());
}

// Two workstations number a holiday licence in an empty table at the same moment: there is no row
// to wait for, so the second one to write meets the primary key and numbers again.
TEST_F(HolidayStore, SecondWorkstationInAnEmptyTableNumbersAgain) {
    db::Connection other(QStringLiteral("second-workstation"));
    other.open(ownDatabaseParams(dbPath));
    HolidayLicence mine = fresh();
    // Another workplace licence: two saves for the same one take turns (each locks the licence's
    // row), so inside this one thread the second would wait for the first.
    HolidayLicence theirs = fresh();
    theirs.KAYNO = storeLicence(6, QStringLiteral("2026"));
    bool raced = false;
    const SaveOutcome outcome = holiday::saveHolidayLicence(*connection, mine, kYear, [&] {
        if (std::exchange(raced, true)) return;
        EXPECT_EQ(holiday::saveHolidayLicence(other, theirs, kYear), SaveOutcome::Saved);
    });
    EXPECT_EQ(outcome, SaveOutcome::Saved);
    EXPECT_EQ(theirs.TNO, 1);
    EXPECT_EQ(theirs.SNO, 1);
    EXPECT_EQ(mine.TNO, 2);
    EXPECT_EQ(mine.SNO, 2);
    EXPECT_EQ(numbers(), "1/1,2/2");
}

// A holiday licence saved while another workstation deletes its workplace licence: the save holds
// the licence's row, so the delete cannot pass it; deleted after the save, the licence leaves its
// holiday licence among the kept candidates of holiday licences without a licence.
TEST_F(HolidayStore, ALicenceDeletedAroundASaveLeavesItsHolidayLicenceACandidate) {
    db::Connection other(QStringLiteral("second-workstation"));
    other.open(ownDatabaseParams(dbPath));
    const auto deleteLicence = [&] {
        db::run(other, QStringLiteral("DELETE FROM ISACMA WHERE KAYNO=?"), {kayno});
    };
    HolidayLicence h = fresh();
    bool refused = false;
    ASSERT_EQ(holiday::saveHolidayLicence(*connection, h, kYear,
                                          [&] {
                                              try {
                                                  deleteLicence();
                                              } catch (const db::DbError& e) {
                                                  refused = e.kind() == db::ErrorKind::RecordHeld;
                                              }
                                          }),
              SaveOutcome::Saved);
    EXPECT_TRUE(refused) << "the delete waits for the save";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TATILKOPUK")).toInt(), 0);
    deleteLicence();
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(TNO) FROM TATILKOPUK")).toString(), QString::number(*h.TNO));
}

// Workstations on one server save holiday licences at the same time, many times over: every
// automatic number is given once, and no save fails.
class HolidayWorkstations : public HolidayStore {
  protected:
    HolidayWorkstations() { onServer = true; }
};

TEST_F(HolidayWorkstations, AutomaticNumbersAreNeverGivenTwice) {
    constexpr int kEach = 15;
    // Each workstation for a workplace licence of its own, so that only the numbering makes them
    // take turns.
    const int theirs = storeLicence(6, QStringLiteral("2026"));
    const int thirds = storeLicence(7, QStringLiteral("2026"));
    Workstation other(dbPath);
    Workstation third(dbPath);
    other.send(QStringLiteral("saveHolidays|%1|%2|%3").arg(theirs).arg(kEach).arg(kYear));
    third.send(QStringLiteral("saveHolidays|%1|%2|%3").arg(thirds).arg(kEach).arg(kYear));
    int saved = 0;
    for (int i = 0; i < kEach; ++i) {
        HolidayLicence h = fresh();
        if (holiday::saveHolidayLicence(*connection, h, kYear) == SaveOutcome::Saved) ++saved;
    }
    EXPECT_EQ(other.answer(), QStringLiteral("saved|%1").arg(kEach));
    EXPECT_EQ(third.answer(), QStringLiteral("saved|%1").arg(kEach));
    EXPECT_EQ(saved, kEach);
    EXPECT_EQ(holidayCount(), 3 * kEach);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT SNO) FROM TATIL")).toInt(), 3 * kEach);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(SNO) FROM TATIL")).toInt(), 3 * kEach);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(TNO) FROM TATIL")).toInt(), 3 * kEach);
}

} // namespace
} // namespace tests
