#pragma once

#include "depot.h"
#include "licence.h"

#include <QList>
#include <functional>

namespace db {
class Connection;
}

namespace licences {

// "SELECT * FROM ISACMA" / "WHERE KAYNO=:KN". Throws db::DbError, also when there is no such row.
Licence readLicence(const db::Connection& c, int kayno);

// The year's next sequence number: the highest SNO of the year plus one, over both licence kinds.
int proposeNumber(const db::Connection& c, const QString& year);

// True when the sequence number is already used in the year.
bool numberUsed(const db::Connection& c, int sno, const QString& year);

enum class SaveOutcome {
    Saved,
    Duplicate,  // the year's sequence number is another licence's
    HolderGone, // the holder, partner or responsible manager no longer exists (deleted or renumbered)
    Gone,       // the licence itself was deleted at another workstation
    Changed,    // the licence was changed at another workstation since it was read
};

// Every licence save locks the rows of the holders it names (holder, partner, responsible
// manager) in its own transaction before it writes; a holder delete or renumber locks the same
// row (holder_changes.h), so whichever comes second sees what the first committed and no licence
// ever names a missing holder. A row held by another workstation is waited for (held_rows.h).

// Stores a new licence: in one transaction checks its holders and its number, takes KAYNO from
// GEN_IKAYNO and inserts the row. The unique (SNO, YIL) constraint of a new database refuses a
// number that another workstation stored between the check and the insert; both report Duplicate
// and store nothing. `beforeInsert` runs between the check and the insert (a seam for the race test).
SaveOutcome insertLicence(db::Connection& c, Licence& l, const std::function<void()>& beforeInsert = {});

// Writes every column of an existing licence. The row is locked and, unless `overwrite` or no
// `read` is given, compared with `read` (the licence as the window read it): Changed when another
// workstation changed it meanwhile, Gone when it was deleted; nothing is written then.
SaveOutcome updateLicence(db::Connection& c, const Licence& l, const Licence* read = nullptr,
                          bool overwrite = false);

enum class DeleteOutcome { Deleted, Gone, HasHolidayLicences };

// Deletes a licence with its fuel depots (DEPO rows are part of a petrol-station licence); a
// licence that holiday working licences (TATIL) belong to is not deleted. The licence row is
// locked first, as every depot or holiday licence save locks it (lockLicence).
DeleteOutcome deleteLicence(db::Connection& c, int kayno);

// Locks the licence row for the running transaction; false when there is no such licence. Every
// save that writes a row naming a licence (a depot, a holiday licence) calls it in the same
// transaction before it writes.
bool lockLicence(const db::Connection& c, int kayno);

// "SELECT * FROM DEPO" / "WHERE KAYNO=:KN" / "ORDER BY DNO".
QList<Depot> readDepots(const db::Connection& c, int kayno);

// The number of a depot started on the licence: its highest DNO plus one (1 for the first).
int nextDepotNumber(const db::Connection& c, int kayno);

enum class DepotOutcome {
    Saved,
    LicenceGone, // the licence no longer exists (or was never stored)
    TooLarge,    // a number exceeds what its DEPO column holds (see depotRefusal)
    DepotGone,   // a stored depot being rewritten was deleted meanwhile (nothing is written)
};

// Stores a depot in its own transaction after locking its licence: a new one (DKOD 0) takes DKOD
// as the table's highest plus one and, when another workstation stored that key meanwhile, the
// next one, and without a number (DNO 0) the licence's highest DNO plus one; a stored one is
// rewritten by DKOD. An older database declares DEPO.KAYNO (and DKOD,
// DNO) as SMALLINT: a number the column cannot hold is refused before anything is written.
DepotOutcome storeDepot(db::Connection& c, Depot& d);
// Several depots of one licence in one transaction, as storeDepot stores one; nothing is written
// when one of them is refused.
DepotOutcome storeDepots(db::Connection& c, QList<Depot>& depots);

// The clerk's message for a refused depot, naming the number that does not fit; empty when the
// depot fits.
QString depotRefusal(const db::Connection& c, const Depot& d);
// The message for the first of the depots that does not fit; empty when all fit.
QString depotRefusal(const db::Connection& c, const QList<Depot>& depots);

// Removes a depot; false when it was no longer there.
bool deleteDepot(db::Connection& c, int dkod);

// A new depot row of a petrol-station licence, numbered by storeDepot under the licence's lock. False
// (nothing stored) when the licence no longer exists or a number does not fit.
bool insertDepot(db::Connection& c, int kayno, const QString& name, const QString& volume,
                 const QString& unit);

} // namespace licences
