// Times the upgrade chain on a legacy database (before 17.002) grown to 10,000 holders with
// addresses, 20,000 licences over 200 workplace types and 2,000 holiday licences, and the backup
// that the upgrade takes before its first step.
// Usage: upgrade_bench [holders] [licences] [literal]
// With "literal" it also times step 18.002 run as one update per licence (the chain updates each
// workplace type once; the result is the same).
#include <db/connection.h>
#include <db/schema_upgrade.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/test_paths.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Times the upgrade steps and the backup with one shared timer. stepStarted and backingUp both
// restart step_, and the next inform or warn prints the time since then under the last version
// started. A step's time is therefore printed by the message that ends it, and backedUp prints the
// backup's own time.
class TimedSteps : public db::UpgradeObserver {
  public:
    void inform(const QString& text) override { end(text); }
    void warn(const QString& text) override { end(text); }
    void stepStarted(const QString& version) override {
        version_ = version;
        step_.start();
    }
    void backingUp(const QString&) override { step_.start(); }
    // Keeps the backup's seconds in backupSeconds so main can set them against the whole upgrade.
    // The file size is read after the backup ends, from the path the upgrade reports.
    void backedUp(const QString& path) override {
        backupSeconds = step_.elapsed() / 1000.0;
        std::printf("  backup  %8.2f s  %s (%.1f MB)\n", backupSeconds, qPrintable(path),
                    QFileInfo(path).size() / (1024.0 * 1024.0));
        std::fflush(stdout);
    }
    double backupSeconds = 0;
    QElapsedTimer total;

  private:
    // Prints under the version of the last step started, even when the text comes from a later
    // message. For example, a step started 2.5 s earlier prints "  18.002      2.50 s" followed by
    // the text.
    void end(const QString& text) {
        std::printf("  %s  %8.2f s  %s\n", qPrintable(version_), step_.elapsed() / 1000.0,
                    text.toUtf8().constData());
        std::fflush(stdout);
    }
    QString version_;
    QElapsedTimer step_;
};

// Drops every message, so the literal timing prints only its own summary line.
class Silent : public db::UpgradeObserver {
  public:
    void inform(const QString&) override {}
    void warn(const QString&) override {}
};

// Step 18.002 as one update per licence row, on a copy of the filled database.
void timeLiteral18002(const QString& source) {
    // Works on a copy in a fresh folder, so the database that main upgrades afterwards is still at
    // its legacy version.
    const QString path = tests::newFolder(QStringLiteral("literal")) + QStringLiteral("/DERIVO.GDB");
    QFile::copy(source, path);
    db::Connection c(QStringLiteral("literal"));
    c.open(tests::ownDatabaseParams(path));
    Silent silent;
    // Runs 17.002 and 18.001 first, untimed, so the copy is where 18.002 starts. The timer then
    // covers the ALTER, the select and every update.
    db::SchemaUpgrade upgrade(c, false, silent);
    upgrade.VER17002();
    upgrade.VER18001();
    QElapsedTimer t;
    t.start();
    db::run(c, QStringLiteral("ALTER TABLE ISACMA ADD FAALIYET VARCHAR(100)"));
    // One row per licence with its workplace type's name. The LEFT JOIN gives a null name where
    // the type is missing, and toString turns that into an empty string.
    QSqlQuery types = db::run(
        c, QStringLiteral("SELECT T.ISTUR,I.ISKOD FROM ISACMA I\nLEFT JOIN ISTUR T ON(I.ISKOD=T.ISKOD)"));
    QSqlQuery update = db::prepare(c, QStringLiteral("UPDATE ISACMA SET FAALIYET=:FF WHERE ISKOD=:IK "));
    int rows = 0;
    while (types.next()) {
        // The name is cut to 100 characters to fit the VARCHAR(100) column. Each update sets every
        // licence with that ISKOD, so a type with 100 licences is written 100 times over; that
        // repeat is what this timing measures.
        db::exec(update, {types.value(0).toString().left(100), types.value(1).toInt()});
        ++rows;
    }
    std::printf("18.002 with one update per licence (%d updates): %.1f s\n", rows, t.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Gives the engine a lock folder of its own for this run, set before any connection opens.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(tests::newFolder(QStringLiteral("fblock"))));
    // atoi yields 0 for text that is not a number, which fills no holders.
    const int holders = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int licences = argc > 2 ? std::atoi(argv[2]) : 20000;

    const QString path = tests::legacyDatabase(tests::Legacy::Own);
    db::Connection c(QStringLiteral("bench"));
    c.open(tests::ownDatabaseParams(path));
    QElapsedTimer t;
    t.start();
    // Fills the legacy database with 2,000 holiday licences besides the holders and licences from
    // the arguments. This fill is timed apart from the upgrade.
    tests::growLegacyDatabase(c, holders, licences, 2000);
    std::printf("legacy database with %d holders, %d licences, 2000 holiday licences filled in %.1f s\n",
                holders, licences, t.elapsed() / 1000.0);

    // The connection is closed while the file is copied and opened again afterwards, so the copy
    // is taken from a file no connection holds.
    if (argc > 3 && QByteArray(argv[3]) == "literal") {
        c.close();
        timeLiteral18002(path);
        c.open(tests::ownDatabaseParams(path));
    }

    TimedSteps steps;
    t.start();
    // The first start runs the whole chain, including the backup taken before the first step. The
    // caller is expected to end the program after an upgrade, and Upgraded is checked for that.
    const db::VersionCheck first = db::VERKONT(c, false, steps);
    const double upgradeSeconds = t.elapsed() / 1000.0;
    std::printf("first start (upgrade): %.1f s, %s\n", upgradeSeconds,
                first == db::VersionCheck::Upgraded ? "upgraded, program ends" : "unexpected result");
    // For example, a backup of 3 s within a 12 s upgrade prints 25 %. The file size is read after
    // the upgrade.
    std::printf("the backup before the first step: %.2f s of %.1f s (%.0f %%); database file %.1f MB\n",
                steps.backupSeconds, upgradeSeconds, 100.0 * steps.backupSeconds / upgradeSeconds,
                QFileInfo(path).size() / (1024.0 * 1024.0));
    t.start();
    // The second start on the same connection should find the current version and answer GoOn. Its
    // time is what every later start costs.
    const db::VersionCheck second = db::VERKONT(c, false, steps);
    std::printf("second start: %.3f s, %s\n", t.elapsed() / 1000.0,
                second == db::VersionCheck::GoOn ? "goes on" : "unexpected result");
    return 0;
}
