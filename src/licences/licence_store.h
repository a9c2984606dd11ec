#pragma once

#include "licence.h"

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

enum class SaveOutcome { Saved, Duplicate };

// Stores a new licence: in one transaction checks its number, takes KAYNO from GEN_IKAYNO and
// inserts the row. The unique (SNO, YIL) constraint of a new database refuses a number that
// another workstation stored between the check and the insert; both report Duplicate and store
// nothing. `beforeInsert` runs between the check and the insert (a seam for the race test).
SaveOutcome insertLicence(db::Connection& c, Licence& l, const std::function<void()>& beforeInsert = {});

// Writes every column of an existing licence; Duplicate when the constraint refuses its number.
SaveOutcome updateLicence(db::Connection& c, const Licence& l);

} // namespace licences
