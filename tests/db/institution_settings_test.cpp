/*
 * Tests db::TANIMOKU and the picture read. TANIMOKU fills InstitutionSettings from the program's
 * own RTANIM row or, with its flag set, takes shared values from a revenue database's TANIM table
 * while still using RTANIM for UDUR, ONYDUR and TUR. The fixture helper creates TANIM with one row
 * for the revenue case.
 */
#include <db/db_error.h>
#include <db/institution_settings.h>
#include <support/database_fixture.h>

#include <gtest/gtest.h>

namespace {

class InstitutionSettings : public tests::DatabaseTest {
  protected:
    // Only kurum and email are bound. The other columns are fixed, including NUSR and NPAS, which
    // the tests expect back as nviUser and nviPassword.
    void addRevenueSettings(const QString& kurum, const QString& email) {
        sql(QStringLiteral(
            "CREATE TABLE TANIM (KURUM VARCHAR(50), ILKD VARCHAR(2), ILCEKD SMALLINT, BFORM VARCHAR(1), "
            "UDUR VARCHAR(1), ONIZ VARCHAR(1), LCNNO VARCHAR(20), IZL VARCHAR(1), EMAIL VARCHAR(100), "
            "NUSR VARCHAR(25), NPAS VARCHAR(25))"));
        sql(QStringLiteral("INSERT INTO TANIM VALUES (?, '35', 12, '1', '1', 'E', '77', '0', ?, 'GELIRKUL', "
                           "'GELIRPAS')"),
            {kurum, email});
    }
};

TEST_F(InstitutionSettings, OwnDatabaseReadsEverythingFromRTANIM) {
    sql(QStringLiteral(
        "UPDATE RTANIM SET KURUM='KARŞIYAKA BELEDİYESİ', ILKD='35', ILCEKD=12, NVIUSR='NK', NVIPSWD='NP', "
        "EMAIL='ruhsat@example.org', ONYDUR='1', TUR='3', UDUR='1'"));
    db::InstitutionSettings s;
    db::TANIMOKU(*connection, false, s);
    EXPECT_EQ(s.KURUM, QStringLiteral("KARŞIYAKA BELEDİYESİ"));
    EXPECT_EQ(s.ILKD, "35");
    EXPECT_EQ(s.ILCEKD, "12");
    EXPECT_EQ(s.nviUser, "NK");
    EXPECT_EQ(s.nviPassword, "NP");
    EXPECT_EQ(s.EMAIL, "ruhsat@example.org");
    EXPECT_EQ(s.ONYDUR, "1");
    EXPECT_EQ(s.TUR, "3");
    EXPECT_TRUE(s.signInRequired());
}

TEST_F(InstitutionSettings, RevenueDatabaseTakesSharedValuesFromTANIMAndSwitchesFromRTANIM) {
    // A 70-character email shows that the read cuts it to 60.
    addRevenueSettings(QStringLiteral("GELİR BELEDİYESİ"), QString(70, QLatin1Char('e')));
    // RTANIM's UDUR is emptied while TANIM's is '1'.
    sql(QStringLiteral("UPDATE RTANIM SET KURUM='RUHSAT ADI', UDUR='', ONYDUR='1', TUR='2'"));
    db::InstitutionSettings s;
    db::TANIMOKU(*connection, true, s);
    EXPECT_EQ(s.KURUM, QStringLiteral("GELİR BELEDİYESİ"));
    EXPECT_EQ(s.nviUser, "GELIRKUL");
    EXPECT_EQ(s.nviPassword, "GELIRPAS");
    EXPECT_EQ(s.EMAIL.size(), 60) << "cut to 60 characters";
    EXPECT_EQ(s.TUR, "2");
    EXPECT_EQ(s.ONYDUR, "1");
    EXPECT_FALSE(s.signInRequired()) << "an empty UDUR counts as no sign-in, whatever TANIM says";
}

TEST_F(InstitutionSettings, FailedReadKeepsThePreviousValues) {
    db::InstitutionSettings s;
    s.KURUM = QStringLiteral("ÖNCEKİ");
    s.UDUR = QStringLiteral("1");
    // The own database has no TANIM table, so the revenue read throws; the values set beforehand
    // must survive.
    EXPECT_THROW(db::TANIMOKU(*connection, true, s), db::DbError) << "no TANIM in our own database";
    EXPECT_EQ(s.KURUM, QStringLiteral("ÖNCEKİ"));
    EXPECT_EQ(s.UDUR, "1");
}

TEST_F(InstitutionSettings, PicturesComeBackAsStored) {
    // The bytes include a zero and 0xff to show binary data comes back unchanged. KENAR is not
    // written here and comes back empty.
    const QByteArray bytes("BM\x00\x01\x02\xff", 6);
    sql(QStringLiteral("UPDATE RTANIM SET LOGO=?"), {bytes});
    const db::InstitutionPictures p = db::readInstitutionPictures(*connection);
    EXPECT_EQ(p.LOGO, bytes);
    EXPECT_TRUE(p.KENAR.isEmpty());
}

} // namespace
