#pragma once

#include "holiday_licence.h"

#include <functional>

namespace db {
class Connection;
}

namespace holiday {

// The workplace licence panel of the holiday licence window: one row of the panel statement.
struct WorkplacePanel {
    bool found = false; // the workplace licence exists
    QString MAHALLE, CADDE, APT, KAPI, KAT, DNO, ILCE;
    int KAYNO = 0;
    int SNO = 0;
    QString YIL, UNVANI, ISTUR;
    int TEKSICNO = 0; // 0 when the licence names no existing holder
    QString ADSOY, ISADR, SINIF, ONAYLAYAN;
};

// The panel statement for the workplace licence `kayno`. Throws db::DbError.
WorkplacePanel readPanel(const db::Connection& c, int kayno);

// What the application form prints beyond the panel: the holder's telephone TEL1 and the
// responsible manager's identity number TCKNO. Throws db::DbError.
struct ApplicationExtras {
    QString TEL1;
    QString TCKNO;
};
ApplicationExtras readApplicationExtras(const db::Connection& c, int kayno);

// The holiday licence TNO; nothing when there is no such row. Throws db::DbError.
std::optional<HolidayLicence> readHolidayLicence(const db::Connection& c, int tno);

// The next serial number of the calendar year: the year's highest SNO plus one (1 for a year
// without holiday licences), the year taken from TARIH.
int nextSerial(const db::Connection& c, int calendarYear);

// The largest value each numbered column of TATIL can hold in this database (SMALLINT in a
// database upgraded from the first versions, INTEGER in one the program created).
struct NumberLimits {
    qint64 TNO = 32767, SNO = 32767, KAYNO = 32767;
};
NumberLimits numberLimits(const db::Connection& c);

enum class SaveOutcome {
    Saved,
    LicenceGone,   // the workplace licence was deleted at another workstation
    Gone,          // the holiday licence itself was deleted at another workstation (change)
    KaynoTooLarge, // the workplace licence's KAYNO does not fit TATIL.KAYNO
    NumbersUsedUp, // the next TNO or the automatic SNO does not fit its column
};

// Stores a new holiday licence or writes an existing one (TNO set and present), in one
// transaction that first locks its workplace licence (a licence delete locks the same row).
// An empty or 0 TNO becomes the table's highest plus one, an empty or 0 SNO the calendar year's
// next serial number; a typed SNO is stored as typed. Two workstations numbering at once take
// turns: every automatic numbering first locks the row with the highest TNO (the second waits,
// then reads again on a fresh snapshot), and the primary key on TNO refuses a number that a
// workstation took in an empty table, after which the numbers are read again. On Saved `row`
// carries the stored numbers. `beforeWrite` runs just before the row is written (a seam for the
// race tests). Throws db::DbError for any other database failure.
SaveOutcome saveHolidayLicence(db::Connection& c, HolidayLicence& row, int calendarYear,
                               const std::function<void()>& beforeWrite = {});

} // namespace holiday
