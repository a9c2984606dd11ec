#pragma once

namespace db {
class Connection;
}

namespace registry {

enum class DeleteOutcome { Deleted, HasLicences, Gone };

// Deletes a holder's SICIL, ADRES and KIMLIK rows in one transaction, unless a workplace licence
// names it as holder, partner or responsible manager. The holder's row is locked before the
// licences are counted; a licence save at another workstation locks the same row (licence_store),
// so no licence can be stored for the holder between the count and the delete. Gone: another
// workstation deleted or renumbered it meanwhile. Throws DbError, with nothing deleted.
DeleteOutcome deleteHolder(db::Connection& c, int number);

// "SELECT COUNT(TEKSICNO) SAY FROM SICIL WHERE TEKSICNO=:TSN" above 0. Throws DbError.
bool holderExists(const db::Connection& c, int number);

// Gives a holder a new sicil number in one transaction: SICIL, ADRES, KIMLIK, the revenue
// system's tables that exist in this database, and the licences' holder, partner and manager
// columns. The holder's row is locked first (see deleteHolder). Afterwards the generator is moved
// up to the highest sicil number if it is below it. Throws DbError, with nothing changed; the
// text "DİKKAT! Sicil kaydı bulunamadı.." when the holder is gone meanwhile.
void renumberHolder(db::Connection& c, int oldNumber, int newNumber);

} // namespace registry
