#pragma once

namespace db {
class Connection;
}

namespace registry {

enum class DeleteOutcome { Deleted, HasLicences };

// Deletes a holder's SICIL, ADRES and KIMLIK rows in one transaction, unless a workplace licence
// names it as holder, partner or responsible manager. Throws DbError, with nothing deleted.
DeleteOutcome deleteHolder(db::Connection& c, int number);

// "SELECT COUNT(TEKSICNO) SAY FROM SICIL WHERE TEKSICNO=:TSN" above 0. Throws DbError.
bool holderExists(const db::Connection& c, int number);

// Gives a holder a new sicil number in one transaction: SICIL, ADRES, KIMLIK, the revenue
// system's tables that exist in this database, and the licences' holder, partner and manager
// columns. Afterwards the generator is moved up to the highest sicil number if it is below it.
// Throws DbError, with nothing changed.
void renumberHolder(db::Connection& c, int oldNumber, int newNumber);

} // namespace registry
