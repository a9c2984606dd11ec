/*
 * Tests the licence storage functions without a window. proposeNumber counts per year,
 * insertLicence takes KAYNO from the GEN_IKAYNO generator and reports Saved or Duplicate,
 * updateLicence is bound by the same uniqueness, and readPerson builds the holder statement. A
 * duplicate comes back as an outcome, while a missing required column surfaces as db::DbError. In
 * both cases nothing is stored and the connection is left outside a transaction.
 */
#include "licence_fixture.h"

#include <db/db_error.h>
#include <db/statements.h>

namespace tests {
namespace {

using licences::SaveOutcome;

TEST_F(LicenceTest, NumberIsPerYearAndSharedByBothKinds) {
    // Kinds 1 and 2 share one sequence per YIL. The proposal is one above the year's highest
    // number: 3 for 2026 holding 1 and 2, and 41 for 2025 holding only 40.
    EXPECT_EQ(licences::proposeNumber(*connection, QStringLiteral("2026")), 1) << "a year without licences";
    storeLicence(1, QStringLiteral("2026"), QStringLiteral("1"));
    storeLicence(2, QStringLiteral("2026"), QStringLiteral("2"));
    storeLicence(40, QStringLiteral("2025"), QStringLiteral("1"));
    EXPECT_EQ(licences::proposeNumber(*connection, QStringLiteral("2026")), 3) << "petrol stations count too";
    EXPECT_EQ(licences::proposeNumber(*connection, QStringLiteral("2025")), 41);
    EXPECT_EQ(licences::proposeNumber(*connection, QStringLiteral("2024")), 1);
}

TEST_F(LicenceTest, InsertTakesRecordNumberFromGenerator) {
    // GEN_ID with step 0 reads the generator without advancing it, so the insert must take exactly
    // before + 1.
    const qint64 before = db::GEN_ID(*connection, QStringLiteral("GEN_IKAYNO"), 0);
    const int kayno = storeLicence(5, QStringLiteral("2026"));
    EXPECT_EQ(kayno, before + 1);
    const licences::Licence l = licences::readLicence(*connection, kayno);
    EXPECT_EQ(l.SNO(), 5);
    EXPECT_EQ(l.text(QStringLiteral("UNVANI")), QStringLiteral("YILMAZ BAKKALİYESİ"));
}

TEST_F(LicenceTest, SameNumberInAnotherYearIsAcceptedInTheSameYearRefused) {
    storeLicence(7, QStringLiteral("2025"));
    storeLicence(7, QStringLiteral("2026"));
    // Same SNO and YIL as a stored licence but another title. The refusal must leave KAYNO at 0
    // and the connection outside a transaction.
    licences::Licence again;
    again.set(QStringLiteral("SNO"), 7);
    again.set(QStringLiteral("YIL"), QStringLiteral("2026"));
    again.set(QStringLiteral("TEKSICNO"), 101);
    again.set(QStringLiteral("ISKOD"), 1);
    again.set(QStringLiteral("UNVANI"), QStringLiteral("İKİNCİ"));
    EXPECT_EQ(licences::insertLicence(*connection, again), SaveOutcome::Duplicate);
    EXPECT_EQ(licenceCount(), 2);
    EXPECT_EQ(again.KAYNO(), 0) << "a refused licence receives no record number";
    EXPECT_FALSE(connection->inTransaction());
}

// Two workstations propose the same number; the second one passes its count check before the first
// commits and is stopped by the unique constraint, with the same refusal and nothing stored.
TEST_F(LicenceTest, RacingWorkstationsCannotStoreOneNumberTwice) {
    // A second named connection to the same database file plays the other workstation.
    db::Connection other(QStringLiteral("second-workstation"));
    other.open(ownDatabaseParams(dbPath));
    licences::Licence mine;
    mine.set(QStringLiteral("SNO"), 9);
    mine.set(QStringLiteral("YIL"), QStringLiteral("2026"));
    mine.set(QStringLiteral("TEKSICNO"), 101);
    mine.set(QStringLiteral("ISKOD"), 1);
    mine.set(QStringLiteral("UNVANI"), QStringLiteral("BENİM"));
    licences::Licence theirs = mine;
    theirs.set(QStringLiteral("UNVANI"), QStringLiteral("ONLARIN"));
    // Another holder: two saves naming the same holder take turns (each locks the holder's row),
    // so inside this one thread the second would wait for the first.
    theirs.set(QStringLiteral("TEKSICNO"), 102);
    // The third argument is a hook that insertLicence calls after its own count check and before
    // committing. Inside the hook the other connection inserts and commits SNO 9, so the outer
    // insert then meets the unique constraint.
    const SaveOutcome outcome = licences::insertLicence(
        *connection, mine, [&] { EXPECT_EQ(licences::insertLicence(other, theirs), SaveOutcome::Saved); });
    EXPECT_EQ(outcome, SaveOutcome::Duplicate);
    EXPECT_EQ(licenceCount(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNVANI FROM ISACMA WHERE SNO=9")).toString(),
              QStringLiteral("ONLARIN"));
}

TEST_F(LicenceTest, ChangingToAnotherLicencesNumberIsRefusedByTheConstraint) {
    storeLicence(1, QStringLiteral("2026"));
    const int second = storeLicence(2, QStringLiteral("2026"));
    licences::Licence l = licences::readLicence(*connection, second);
    l.set(QStringLiteral("SNO"), 1);
    // The constraint violation on update is reported as Duplicate, and the row keeps SNO 2.
    EXPECT_EQ(licences::updateLicence(*connection, l), SaveOutcome::Duplicate);
    EXPECT_EQ(licences::readLicence(*connection, second).SNO(), 2);
}

TEST_F(LicenceTest, MissingRequiredColumnIsReportedAndNothingStored) {
    licences::Licence l;
    l.set(QStringLiteral("SNO"), 3);
    l.set(QStringLiteral("YIL"), QStringLiteral("2026"));
    l.set(QStringLiteral("ISKOD"), 1);
    l.set(QStringLiteral("UNVANI"), QStringLiteral("SAHİPSİZ"));
    // A missing holder or number is not an outcome but a thrown DbError. Neither attempt leaves a
    // row or an open transaction.
    EXPECT_THROW(licences::insertLicence(*connection, l), db::DbError) << "no holder";
    l.set(QStringLiteral("TEKSICNO"), 101);
    l.set(QStringLiteral("SNO"), QVariant());
    EXPECT_THROW(licences::insertLicence(*connection, l), db::DbError) << "no number";
    EXPECT_EQ(licenceCount(), 0);
    EXPECT_FALSE(connection->inTransaction());
}

TEST_F(LicenceTest, HolderStatementShowsOrganisationNameForCompanies) {
    const licences::Person p = licences::readPerson(*connection, 101);
    // name joins ADI and SOYADI for persons. DYTAR joins the birth place with the date as
    // dd.MM.yyyy, and EVADR joins the neighbourhood, street and district name.
    EXPECT_EQ(p.name(), QStringLiteral("MEHMET YILMAZ"));
    EXPECT_EQ(p.TCKNO, QStringLiteral("12345678901"));
    EXPECT_EQ(p.DYTAR, QStringLiteral("ANKARA - 17.05.1980")) << "the date the Turkish way";
    EXPECT_EQ(p.EVADR, QStringLiteral("KIZILAY ATATÜRK BLV/ALTINDAĞ"));
    EXPECT_EQ(licences::readPerson(*connection, 103).name(), QStringLiteral("ÖRNEK GIDA LTD.ŞTİ."));
    // An unknown sicil yields a Person with TEKSICNO 0 rather than an exception.
    EXPECT_EQ(licences::readPerson(*connection, 999).TEKSICNO, 0);
}

} // namespace
} // namespace tests
