#pragma once

#include <QtGlobal>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QDateTime;

namespace db {

class Connection;

// The schema version this program is made for, as a number (23.001 gives 23001).
inline constexpr int kSchemaVersionNumber = 23001;

// What the upgrade tells its user: the messages of the steps and how far it has come. The
// program shows them in message boxes and a progress window; tests record them.
class UpgradeObserver {
  public:
    virtual ~UpgradeObserver() = default;
    virtual void inform(const QString& text) = 0; // a step's success message
    virtual void warn(const QString& text) = 0;   // failure and "DİKKAT!" messages
    // A step begins (its version as text, "18.002"); long steps call `working` now and then.
    virtual void stepStarted(const QString& /*version*/) {}
    virtual void working() {}
    // The backup before the first step begins, and has been written to `path`.
    virtual void backingUp(const QString& /*path*/) {}
    virtual void backedUp(const QString& /*path*/) {}
    // Called before each statement and each commit of a step, numbered from 1 within the step;
    // the kill-point tests end the process here.
    virtual void checkpoint(const QString& /*version*/, int /*n*/) {}
};

// The version number of a `RTANIM.VER` text: characters 1-2 followed by characters 4-6, read
// as an integer ("17.002" gives 17002, "23.1" gives 231). Empty when that is not a number.
std::optional<int> versionNumber(const QString& ver);

// The steps of the upgrade chain, each named after the version it produces, in order.
const std::vector<int>& upgradeSteps();

// What the database's shape shows of each step, read from its system tables.
class SchemaShape;

// Brings an older database forward, one step at a time. A step does only what the database's
// shape shows is missing, so that a step that was interrupted half-way (a power cut, a killed
// program) is completed when it runs again; its data statements run in one transaction, and its
// version is written only after its whole effect has been checked. A failed step shows its
// failure message and keeps what it committed, which the next run completes.
class SchemaUpgrade {
  public:
    // `revenue`: the database is the revenue system's yearly database (VT "2").
    SchemaUpgrade(Connection& c, bool revenue, UpgradeObserver& observer);
    ~SchemaUpgrade();

    // Runs step `version` (for example 18003); true when it went through.
    bool run(int version);

    // Whether the database's shape shows step `version` fully applied. `recordedVersion` is the
    // version number RTANIM.VER reads (empty when unreadable): a step whose data part cannot be
    // told from the shape alone counts as done when the recorded version or a later step says so.
    bool applied(int version, std::optional<int> recordedVersion);

    bool VER17002();
    bool VER18001();
    bool VER18002();
    bool VER18003();
    bool VER18004();
    bool VER20001();
    bool VER20002();
    bool VER20003();
    bool VER21001();
    bool VER21002();
    bool VER23001();

  private:
    template <typename Body> bool step(const char* version, Body body);
    void statement(const QString& sql);
    void point();
    template <typename Body> void transaction(Body body);
    QString addColumnsStatement(const QString& table, const std::vector<std::pair<QString, QString>>& columns);
    void addColumns(const QString& table, const std::vector<std::pair<QString, QString>>& columns);
    void widen(const QString& table, const QStringList& columns, int length);
    void writeVersion(int version);
    void holderKeyToTEKSICNO(const QString& table);
    void moveGenerator(const QString& from, const QString& to);
    void copyIdentities();
    SchemaShape& shape();

    Connection& c_;
    bool revenue_;
    UpgradeObserver& observer_;
    QString version_;
    int points_ = 0;
    bool versionWritten_ = false;
    std::unique_ptr<SchemaShape> shape_;
};

// The outcome of `VERKONT`.
enum class VersionCheck {
    GoOn,          // the database is at the program's version
    Upgraded,      // older: the chain ran; the program ends and is started again
    ProgramTooOld, // newer: the program refuses to run (the message has been shown)
    Failed,        // an error outside the steps' own handling: the program ends without a message
    NoBackup,      // the backup before the first step failed: nothing changed, the program ends
};

struct UpgradeOptions {
    // Free bytes in a local folder; the backup is not started when the database would not fit.
    std::function<qint64(const QString& folder)> freeBytes;
};

// The file the backup before an upgrade goes to: beside the database, named after it, the
// version it records and the time ("DERIVO-18.002-20261212-2015.FBK").
QString upgradeBackupPath(const QString& databaseName, const QString& ver, const QDateTime& when);

// Compares RTANIM.VER and the database's shape with the program's version. A database whose
// shape is current is never changed, whatever RTANIM.VER says (a differing value is reported
// for the administrator); otherwise a backup is taken beside the database and the steps that the
// shape shows missing run in order, stopping at the first that fails. Throws DbError when
// RTANIM.VER cannot be read at all.
VersionCheck VERKONT(Connection& c, bool revenue, UpgradeObserver& observer, const UpgradeOptions& options = {});

} // namespace db
