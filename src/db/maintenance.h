#pragma once

#include "backup_service.h"
#include "kept_tables.h"
#include "maintenance_progress.h"
#include "schema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Connection;

// The repair commands of the file-check window, on the program's connection. Each reports its
// progress lines through `progress` (MaintenanceProgress) and throws DbError with the engine's
// text when it fails.

// "Generatör Kontrolü": sets GEN_AKAYNO to the highest record number of the revenue system's
// vehicle table ARAC (0 when the table is empty). Returns the value set.
qint64 checkVehicleGenerator(const Connection& c, const MaintenanceProgress& progress = {});

// "Kimlik Tablosu Düzenleme": when the identity table KIMLIK is missing, creates it and gives
// every holder of SICIL its identity row from the holder's own identity columns (those SICIL
// lacks stay NULL). The rows are copied in one transaction; when the copy fails the new table is
// dropped again, so that the command finds the table missing and can simply be run again.
struct IdentityTableResult {
    bool existed = false; // KIMLIK was there; nothing was done
    int rows = 0;         // identity rows copied
};
IdentityTableResult repairIdentityTable(Connection& c, const MaintenanceProgress& progress = {});

// The program's own indexes (those of the creation script, identified by name) that the database
// lacks are created, each in a transaction of its own, so that one that fails (its table held by
// another workstation's transaction, a unique key the rows repeat) leaves the others made. An
// index whose table or columns this database does not have is left out; indexes of other names
// are not touched. An upgraded database gets the list indexes this way.
struct MissingIndexes {
    QStringList created;
    QStringList skipped;                   // table or column missing here
    QList<QPair<QString, QString>> failed; // index, the reason in Turkish (structureFailureReason)
};
MissingIndexes createMissingIndexes(Connection& c, const MaintenanceProgress& progress = {},
                                    const QList<IndexDefinition>& definitions = schemaIndexes());

// "İndex Kontrol": creates the program's missing indexes (createMissingIndexes), makes and fills
// anew the tables the triggers keep (createKeptTables), then recomputes the
// selectivity of every active user index (SET STATISTICS INDEX) and runs the engine's validation of the
// database while it stays in use.
struct IndexCheckResult {
    struct Index {
        QString name;
        QString table;
        double before = 0; // selectivity the optimizer used until now
        double after = 0;
    };
    MissingIndexes missing;
    KeptTablesResult kept;
    QList<Index> indexes;
    QStringList inactive; // user indexes switched off (they serve no search)
    BackupService::Validation validation;
};
IndexCheckResult checkIndexes(Connection& c, const MaintenanceProgress& progress = {});

// At start: the statistics of active user indexes that still have the selectivity of an empty
// table (0) while their table holds rows are recomputed, but only for tables of fewer than
// `rowLimit` rows and only while `budgetMs` lasts, so that start-up stays short; a larger
// register waits for "İndex Kontrol". Returns the names of the indexes refreshed.
QStringList refreshStaleStatistics(const Connection& c, int rowLimit = 100000, int budgetMs = 1000);

} // namespace db
