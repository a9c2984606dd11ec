#pragma once

#include "holiday_fixture.h"

#include <licences/licence_fixture.h>

#include <holiday/holiday_store.h>

namespace tests {

// A workplace licence with its whole address, class, responsible manager and the holder's
// telephone, ready to receive holiday licences; the calendar year is 2026.
class HolidayTest : public LicenceTest {
  protected:
    static constexpr int kYear = 2026;

    void SetUp() override {
        LicenceTest::SetUp();
        context->now = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
        kayno = storeLicence(5, QStringLiteral("2026"));
        sql(QStringLiteral(
                "UPDATE ISACMA SET MKOD=7,CKOD=4,ILCEKOD=?,APT='GÜL APT.',KAT='2',DNO='5',KAPI='12',"
                "SINIF='1',MUDUR=102 WHERE KAYNO=?"),
            {district(), kayno});
        sql(QStringLiteral("UPDATE ADRES SET TEL1='0312 555 12 34' WHERE TEKSICNO=101"));
    }
    int district() { return 59; }
    QString districtName() {
        return scalar(QStringLiteral("SELECT ILCE FROM ILCE WHERE ILCEKOD=59")).toString();
    }
    // Stores a holiday licence row directly.
    void addHoliday(int tno, int sno, const QDate& date, int licence = 0) {
        sql(QStringLiteral("INSERT INTO TATIL (TNO,SNO,KAYNO,TARIH) VALUES (?,?,?,?)"),
            {tno, sno, licence ? licence : kayno, date});
    }
    int holidayCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM TATIL")).toInt(); }
    // TATIL as a database from the first versions declares it: small integers.
    void smallColumns() {
        dropHolidayCandidates(*connection);
        sql(QStringLiteral("DROP TABLE TATIL"));
        sql(QStringLiteral(
            "CREATE TABLE TATIL (TNO SMALLINT NOT NULL, SNO SMALLINT NOT NULL, KAYNO SMALLINT, "
            "TARIH DATE, MAKTAR DATE, MAKNO VARCHAR(15), TUTAR FLOAT, ONAY VARCHAR(30), "
            "UNV VARCHAR(30), ONAY1 VARCHAR(30), UNV1 VARCHAR(30), "
            "CONSTRAINT PK_TATIL PRIMARY KEY (TNO))"));
    }

    int kayno = 0;
};

} // namespace tests
