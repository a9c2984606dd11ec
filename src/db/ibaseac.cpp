/*
 * Builds connection parameters from the workstation settings and opens the database with them.
 * IBASEAC reads the settings, writes them back when the store can be written, then connects,
 * catching a DbError into the result's failure mark and text.
 */
#include "ibaseac.h"

#include "connection.h"
#include "db_error.h"

namespace db {

ConnectionParams connectionParams(const WorkstationSettings& s) {
    ConnectionParams p;
    p.databaseName = s.databaseName();
    // The user name is fixed; only the database name, password and character set come from the
    // settings.
    p.user = QStringLiteral("SYSDBA");
    p.password = s.password();
    p.characterSet = s.characterSet();
    return p;
}

OpenResult IBASEAC(RegistryKey& key, Connection& c, QDate today, const QString& currentFolder) {
    OpenResult r;
    r.settings = readWorkstationSettings(key, today, joinPath(currentFolder, QStringLiteral("DATA")));
    // A settings store that cannot be written is no reason not to start.
    if (key.writable()) writeWorkstationSettings(key, r.settings);
    try {
        c.open(connectionParams(r.settings));
    } catch (const DbError& e) {
        r.failed = true;
        r.errorText = e.text();
    }
    return r;
}

} // namespace db
