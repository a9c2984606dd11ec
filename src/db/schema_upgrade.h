#pragma once

#include <QString>
#include <optional>
#include <vector>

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
};

// The version number of a `RTANIM.VER` text: characters 1-2 followed by characters 4-6, read
// as an integer ("17.002" gives 17002, "23.1" gives 231). Empty when that is not a number.
std::optional<int> versionNumber(const QString& ver);

// The steps of the upgrade chain, each named after the version it produces, in order.
const std::vector<int>& upgradeSteps();

// Brings an older database forward, one step at a time. Every statement commits on its own; a
// failed step shows its failure message, keeps what it committed and does not write its
// version.
class SchemaUpgrade {
  public:
    // `revenue`: the database is the revenue system's yearly database (VT "2").
    SchemaUpgrade(Connection& c, bool revenue, UpgradeObserver& observer);

    // Runs step `version` (for example 18003); true when it went through.
    bool run(int version);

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
    template <typename Body> bool step(const char* version, bool rollBackOnFailure, Body body);
    void statement(const QString& sql);
    bool statementIgnoringFailure(const QString& sql);
    void holderKeyToTEKSICNO(const QString& table, const QString& addColumns);

    Connection& c_;
    bool revenue_;
    UpgradeObserver& observer_;
};

// The outcome of `VERKONT`.
enum class VersionCheck {
    GoOn,          // the database is at the program's version
    Upgraded,      // older: the chain ran; the program ends and is started again
    ProgramTooOld, // newer: the program refuses to run (the message has been shown)
    Failed,        // an error outside the steps' own handling: the program ends without a message
};

// Compares RTANIM.VER with the program's version and runs the missing steps. Throws DbError
// when RTANIM.VER cannot be read at all.
VersionCheck VERKONT(Connection& c, bool revenue, UpgradeObserver& observer);

} // namespace db
