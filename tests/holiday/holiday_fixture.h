#pragma once

#include <support/database_fixture.h>

#include <QDate>
#include <map>

namespace tests {

// Drops the kept candidates of holiday licences without a licence and their triggers, as a database
// made before them lacks them.
void dropHolidayCandidates(const db::Connection& c);

// Holiday licences of three years and without a date, of open, closed and state-less licences,
// of a licence that no longer exists and of one without a holder row; holders with Turkish
// letters and wildcard characters in their names; dates on the first and last days of years.
class HolidayFixture : public DatabaseTest {
  protected:
    void SetUp() override;

    // Set by a test class's constructor: the fixture's rows are written while the database lacks the
    // kept candidates of holiday licences without a licence and the kept holder numbers, which are
    // made and filled afterwards, as "İndex Kontrol" does on an upgraded database.
    bool candidatesAfterTheRows = false;
    void dropCandidates();
    void makeCandidates();

    // A holiday licence; a null date leaves TARIH empty.
    void addHoliday(int tno, int sno, int kayno, const QDate& tarih);

    // By KAYNO: the holder's first name and surname, the neighbourhood's name (empty optional: no row).
    std::map<int, std::pair<QVariant, QVariant>> holderOf;
    std::map<int, QVariant> neighbourhoodOf;
    std::map<int, QVariant> typeOf;
};

} // namespace tests
