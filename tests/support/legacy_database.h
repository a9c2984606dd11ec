#pragma once

#include <db/schema_upgrade.h>

#include <QSet>
#include <QStringList>

namespace db {
class Connection;
}

namespace tests {

// Which database an older installation used: the system's own or the revenue system's yearly one.
enum class Legacy { Own, Revenue };

// A fresh copy of a database as it stood before the upgrade 17.002 (RTANIM.VER "17.001"), with
// a few holders, licences and holiday licences (tests/support/legacy). Returns its path.
QString legacyDatabase(Legacy kind = Legacy::Own);

// The legacy database brought forward by the program's own upgrade steps up to the one before
// `step`: the database as it stood before that step.
QString legacyDatabaseBefore(int step, Legacy kind = Legacy::Own);

// Adds `holders` holders with addresses, `licences` licences over 200 workplace types and
// `holidays` holiday licences to a legacy database of the own kind (before 17.002), and moves
// the former generators past them.
void growLegacyDatabase(db::Connection& c, int holders, int licences, int holidays);

// Every row of every table of the database, table by table ("TABLE: COLUMN=value;..."), and the
// value of every generator: two databases with the same content give the same list.
QStringList databaseContent(const db::Connection& c);

// The path of a script in tests/support/legacy.
QString legacyScript(const QString& name);

// Records what the upgrade reports.
class RecordingUpgrade : public db::UpgradeObserver {
  public:
    void inform(const QString& text) override { messages << text; }
    void warn(const QString& text) override { messages << text; }
    void stepStarted(const QString& version) override { started << version; }
    void working() override { ++workingCalls; }
    void backedUp(const QString& path) override { backups << path; }

    QStringList messages;
    QStringList backups;
    QStringList started;
    int workingCalls = 0;
};

// The rows of `table` in key order, each as "COLUMN=value" pairs sorted by column name, leaving
// out `skipColumns`; NULL shows as "NULL".
QStringList tableRows(const db::Connection& c, const QString& table, const QString& orderBy,
                      const QSet<QString>& skipColumns = {});

} // namespace tests
