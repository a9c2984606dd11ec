#pragma once

#include "maintenance_progress.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace db {

class Connection;

// A table the program keeps in line with other tables by triggers: every writer of those tables
// (every workstation, an older copy of the program, anything that writes them) keeps it right,
// inside its own transaction.
struct KeptTable {
    QString name;
    QStringList follows; // the tables whose triggers keep it; it is made only where they exist
    // CREATE TABLE, then its CREATE TRIGGER (or INDEX, PROCEDURE) statements, each one statement,
    // made in this order where the database lacks an object of that name.
    QStringList definition;
    QStringList grants; // so that a trigger fired by any database user can write it
    // Run in one snapshot transaction once the triggers are in force: removes the rows it sees
    // and puts in what they should be for what it sees; rows written by transactions that commit
    // after it keep their share.
    QStringList fill;
    // A table of signed counts (one row per change): its key columns and the count column, so
    // that its rows can be collapsed into one per key. Empty for a table of another kind.
    QStringList keys;
    QString count;
};

// The kept table of the holiday licences whose workplace licence may be missing (TNO, repeated at
// will): every holiday licence without a licence row is in it; a row may name one that has its
// licence again or is gone.
inline constexpr char kHolidayCandidates[] = "TATILKOPUK";

// The kept table of the holder numbers that licences may carry without a holder row (TEKSICNO,
// repeated at will): the number of every licence without a holder row is in it; a row may name a
// number whose holder row is there again or that no licence carries.
inline constexpr char kHolderNumbers[] = "SICILKOPUK";

// The kept tables of the program, in the order they are made.
QList<KeptTable> keptTables();

// True when the database has the kept table `name` and it has been filled (a table whose first
// fill has not finished does not count).
bool hasKeptTable(const Connection& c, const QString& name);

// Makes what the database lacks of the kept tables (each statement committed on its own), then
// fills every one of them anew. Before a fill it waits, up to `waitSeconds`, until no transaction
// that wrote a followed table before its triggers were in force is still open: such a writer's
// rows have no share in the kept table, and the fill cannot see them until they are committed.
// An upgraded database gets its kept tables this way ("İndex Kontrol", `--create-indexes`);
// running it again brings the kept tables back in line with their tables.
struct KeptTablesResult {
    QStringList created; // tables made here
    QStringList filled;
    QStringList skipped;                   // a followed table is missing here
    QList<QPair<QString, QString>> failed; // table, the reason in Turkish
};
KeptTablesResult createKeptTables(Connection& c, const MaintenanceProgress& progress = {},
                                  const QList<KeptTable>& tables = keptTables(), int waitSeconds = 30);

// Collapses the rows of a kept table of counts into one per key whose sum is not zero, when it has
// more than `minRows` rows and more than `factor` times as many rows as keys; in one snapshot
// transaction, so that rows other workstations commit meanwhile are neither seen nor removed.
// Two at once: the second meets the first's deletions and gives up. True when it collapsed them.
bool compactKeptTable(Connection& c, const KeptTable& table, int minRows = 2000, int factor = 4);
// Without a threshold: collapses the rows whatever their number (false when it gave up).
bool collapseKeptTable(Connection& c, const KeptTable& table);

// The kept table `name` of keptTables(); throws DbError for an unknown name.
KeptTable keptTable(const QString& name);

} // namespace db
