/*
 * Tests the database commands in two ways: called directly through the app functions, and run as
 * the built program in a child process. Each refused creation target must give its own status and
 * message, and leave both the folder and the workstation's settings untouched. A successful
 * creation must make the missing folders and point the settings at them. Backup and restore are
 * checked as a round trip by comparing both databases' content, and for refusing to overwrite.
 * Index creation is run on databases with parts dropped, including one whose indexed column is
 * gone.
 */
#include <app/database_commands.h>
#include <db/connection.h>
#include <db/schema.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/test_paths.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Everything under `folder`, links included, as relative paths.
QStringList entriesUnder(const QString& folder) {
    QStringList l;
    // System is included so that a dangling link is listed too, and any leftover of a refused
    // command shows up in the comparison.
    QDirIterator i(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDirIterator::Subdirectories);
    while (i.hasNext())
        l << QDir(folder).relativeFilePath(i.next());
    // Sorted so that two listings compare equal whatever order the file system returns.
    l.sort();
    return l;
}

// One refused target: the test's name, how its folder is prepared, and the exit status and message
// start the command must give.
struct Refused {
    const char* name;
    // Prepares the folder and returns the path given to the command (relative to the folder).
    std::function<QString(const QString& folder)> prepare;
    // One of the app's status codes, such as kTargetExists or kServerPath.
    int status;
    // Compared as a prefix, because most messages go on with the path.
    const char* messageStart;
};

class CreateDatabaseCommandRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(CreateDatabaseCommandRefuses, WithItsOwnMessageAndStatusLeavingNothingBehind) {
    // Starts from an empty settings store, so the YOL check below sees only what this command
    // wrote.
    tests::freshSettingsStore();
    const QString folder = tests::newFolder(QStringLiteral("cli"));
    const QString previous = QDir::currentPath();
    // Relative names returned by prepare then resolve inside the test folder.
    QDir::setCurrent(folder);
    const QString given = GetParam().prepare(folder);
    // Taken after prepare, so only what the command itself adds or removes makes the listings
    // differ.
    const QStringList before = entriesUnder(folder);

    const app::CommandResult r = app::createDatabaseCommand(given, false);
    // Put back straight after the call so that no later test runs inside this folder.
    QDir::setCurrent(previous);

    EXPECT_EQ(r.status, GetParam().status) << r.text.toStdString();
    EXPECT_TRUE(r.text.startsWith(QString::fromUtf8(GetParam().messageStart))) << r.text.toStdString();
    EXPECT_EQ(entriesUnder(folder), before) << "nothing made, nothing removed";
    // YOL is the setting a successful creation writes, as the next test checks.
    EXPECT_TRUE(QSettings().value(QStringLiteral("YOL")).isNull())
        << "the workstation is not pointed anywhere";
}

// Each case's name becomes the test's suffix, for example
// Targets/CreateDatabaseCommandRefuses.WithItsOwnMessageAndStatusLeavingNothingBehind/ExistingFile.
INSTANTIATE_TEST_SUITE_P(
    Targets, CreateDatabaseCommandRefuses,
    ::testing::Values(
        Refused{"ExistingFile",
                [](const QString& f) {
                    // A one-byte file already holds the target name.
                    QFile file(f + "/DERIVO.GDB");
                    file.open(QIODevice::WriteOnly);
                    file.write("x");
                    return QStringLiteral("DERIVO.GDB");
                },
                app::kTargetExists, "DİKKAT! Bu isimde bir dosya zaten var: "},
        Refused{"Folder",
                [](const QString& f) {
                    // A folder holds the name, and the command must report it as a folder rather
                    // than try to use it.
                    QDir(f).mkdir("DATA");
                    return QStringLiteral("DATA");
                },
                app::kTargetExists, "DİKKAT! Bu isimde bir klasör var: "},
        Refused{"DanglingLink",
                [](const QString& f) {
                    // The link points into a folder that does not exist, yet the name still counts
                    // as taken and is reported as a link.
                    QFile::link(f + "/yok/HEDEF.GDB", f + "/DERIVO.GDB");
                    return QStringLiteral("DERIVO.GDB");
                },
                app::kTargetExists, "DİKKAT! Bu isimde bir bağlantı (link) var: "},
        Refused{"LinkToAFile",
                [](const QString& f) {
                    QFile file(f + "/ESKI.GDB");
                    file.open(QIODevice::WriteOnly);
                    // This link resolves to a real empty file, but it is still reported as a link,
                    // not as a file.
                    QFile::link(f + "/ESKI.GDB", f + "/DERIVO.GDB");
                    return QStringLiteral("DERIVO.GDB");
                },
                app::kTargetExists, "DİKKAT! Bu isimde bir bağlantı (link) var: "},
        Refused{"ColonInARelativePath", [](const QString&) { return QStringLiteral("a:b/DERIVO.GDB"); },
                app::kServerPath, "DİKKAT! Dosya yolunda \":\" işareti var: a:b/DERIVO.GDB"},
        Refused{"HostAndPath", [](const QString&) { return QStringLiteral("sunucu:/veri/DERIVO.GDB"); },
                app::kServerPath, "DİKKAT! Dosya yolunda \":\" işareti var: sunucu:/veri/DERIVO.GDB"},
        Refused{"FolderUnderAFile",
                [](const QString& f) {
                    // A plain file stands where a folder of the path must be made. Making the
                    // folders fails, and the command gives the general failure status.
                    QFile file(f + "/dosya");
                    file.open(QIODevice::WriteOnly);
                    return QStringLiteral("dosya/yeni/DERIVO.GDB");
                },
                app::kFailed, "Veritabanı oluşturulamadı: "}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST(CreateDatabaseCommand, MakesTheFoldersAndTheDatabaseAndPointsTheWorkstationAtIt) {
    tests::freshSettingsStore();
    // Neither yeni nor DATA exists yet, so the command must make both levels.
    const QString path = tests::newFolder(QStringLiteral("cli")) + QStringLiteral("/yeni/DATA/DERIVO.GDB");
    const app::CommandResult r = app::createDatabaseCommand(path, false);
    EXPECT_EQ(r.status, app::kDone) << r.text.toStdString();
    EXPECT_EQ(r.text, QStringLiteral("Veritabanı oluşturuldu: ") + path);
    EXPECT_EQ(db::targetKind(path), db::TargetKind::File);
    // The new folder holds the database file and nothing else.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"DERIVO.GDB"});
    // YOL is the database's folder, not the file's full path.
    EXPECT_EQ(QSettings().value(QStringLiteral("YOL")).toString(), QFileInfo(path).absolutePath());
    EXPECT_EQ(QSettings().value(QStringLiteral("VT")).toString(), "1");
}

// The two command-line actions exclude each other: neither is silently dropped.
TEST(CommandLine, CreateDatabaseWithOpenReportIsRefusedAndDoesNothing) {
    // No settings store is reset here: the child process gets its own configuration folder below.
    const QString folder = tests::newFolder(QStringLiteral("cli"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child's settings go under the test folder instead of the user's own configuration.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DERIVO_PROGRAM),
            {QStringLiteral("--create-database"), folder + QStringLiteral("/DERIVO.GDB"),
             QStringLiteral("--open-report"), folder + QStringLiteral("/rapor.drp")});
    // A hang fails the test after 60 seconds instead of blocking the run.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), app::kWrongUsage);
    EXPECT_TRUE(
        QString::fromUtf8(p.readAllStandardError())
            .startsWith(QStringLiteral("DİKKAT! --create-database ile --open-report birlikte verilemez")));
    // Nothing on standard output, and an empty folder: not even the config folder was made, so the
    // refusal comes before any settings or files are touched.
    EXPECT_TRUE(p.readAllStandardOutput().isEmpty());
    EXPECT_EQ(entriesUnder(folder), QStringList());
}

// A backup of the workstation's database and a new database restored from it hold the same rows;
// the restore refuses what a creation refuses and never writes over a file.
TEST(BackupAndRestoreCommands, RestoredDatabaseHoldsTheBackedUpRows) {
    tests::freshSettingsStore();
    const QString folder = tests::newFolder(QStringLiteral("cli"));
    // The workstation is pointed at this database, so the later one-argument backup has a database
    // to copy.
    ASSERT_EQ(app::createDatabaseCommand(folder + QStringLiteral("/DATA/DERIVO.GDB"), true).status,
              app::kDone);

    const QString backup = folder + QStringLiteral("/YEDEK.FBK");
    // With only the backup file given, the workstation's database is backed up; the message names
    // it as folder/DATA/DERIVO.GDB.
    const app::CommandResult b = app::backupCommand(backup);
    ASSERT_EQ(b.status, app::kDone) << b.text.toStdString();
    EXPECT_EQ(b.text, QStringLiteral("Veritabanının yedeği alındı: %1/DATA/DERIVO.GDB\nYedek dosyası: %2")
                          .arg(folder, backup));
    // The second backup to the same file is refused, and the first is kept.
    EXPECT_EQ(app::backupCommand(backup).status, app::kTargetExists) << "an existing backup is kept";

    const QString restored = folder + QStringLiteral("/GERI/DERIVO.GDB");
    const app::CommandResult r = app::restoreCommand(backup, restored);
    ASSERT_EQ(r.status, app::kDone) << r.text.toStdString();
    EXPECT_EQ(QDir(folder + QStringLiteral("/GERI")).entryList(QDir::Files), QStringList{"DERIVO.GDB"});
    {
        // Two connection names, so both databases are open side by side within this block.
        db::Connection original(QStringLiteral("cli-original")), copy(QStringLiteral("cli-restored"));
        original.open(tests::ownDatabaseParams(folder + QStringLiteral("/DATA/DERIVO.GDB")));
        copy.open(tests::ownDatabaseParams(restored));
        EXPECT_EQ(tests::databaseContent(copy), tests::databaseContent(original));
        // At least one SICIL row, so the equality above is not between two empty databases.
        EXPECT_GT(tests::databaseContent(copy).filter(QStringLiteral("SICIL: ")).size(), 0);
    }
    // Restoring onto an existing database file is refused.
    EXPECT_EQ(app::restoreCommand(backup, restored).status, app::kTargetExists);
    // A backup file that does not exist makes the restore fail.
    EXPECT_EQ(
        app::restoreCommand(folder + QStringLiteral("/YOK.FBK"), folder + QStringLiteral("/B/DERIVO.GDB"))
            .status,
        app::kFailed);
    // The B folder that this restore would have needed must not be left behind.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/B"))) << "nothing left behind";
}

} // namespace

namespace {

// Exit code and both output streams of one run; status is -1 when the run did not finish.
struct Outcome {
    int status;
    QString out, err;
};

// Runs the built program with these arguments, keeps its settings under folder/config, and waits
// at most two minutes.
Outcome derivo(const QString& folder, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DERIVO_PROGRAM), arguments);
    // -1 stands for a timeout, and the outputs are then empty.
    if (!p.waitForFinished(120000)) return {-1, {}, {}};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The scheduled jobs' forms: `--backup DATABASE FILE` names the database itself, `--restore FILE
// NEWDATABASE` makes a checked new one; 0 only when done, a one-line Turkish reason otherwise.
TEST(CommandLine, BackupOfANamedDatabaseAndItsRestoreGiveTheSameDatabase) {
    const QString folder = tests::newFolder(QStringLiteral("cli"));
    // Made from the Demo template, so the backup has rows to carry over.
    const QString database = tests::freshDatabase(tests::Template::Demo);
    const QString backup = folder + QStringLiteral("/YEDEK/DERIVO.FBK");
    // Only the backup's folder is made; the backup file itself must not exist yet.
    QDir().mkpath(folder + QStringLiteral("/YEDEK"));

    const Outcome b = derivo(folder, {QStringLiteral("--backup"), database, backup});
    ASSERT_EQ(b.status, app::kDone) << b.err.toStdString();
    // The printed result names the backup file.
    EXPECT_TRUE(b.out.contains(backup)) << b.out.toStdString();
    EXPECT_GT(QFileInfo(backup).size(), 0);

    // A second backup to the same file is refused.
    const Outcome again = derivo(folder, {QStringLiteral("--backup"), database, backup});
    EXPECT_EQ(again.status, app::kTargetExists);
    // Called directly with two files, neither of which exists. The call fails and leaves no
    // YOK.FBK.
    const app::CommandResult missing =
        app::backupCommand(folder + QStringLiteral("/YOK.FBK"), folder + QStringLiteral("/YOK.GDB"));
    EXPECT_EQ(missing.status, app::kFailed) << missing.text.toStdString();
    EXPECT_TRUE(missing.text.startsWith(QStringLiteral("Yedek alınamadı"))) << missing.text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/YOK.FBK")));

    const QString restored = folder + QStringLiteral("/GERI/DERIVO.GDB");
    const Outcome r = derivo(folder, {QStringLiteral("--restore"), backup, restored});
    ASSERT_EQ(r.status, app::kDone) << r.err.toStdString();
    {
        db::Connection original(QStringLiteral("cli-named-original")),
            copy(QStringLiteral("cli-named-restored"));
        original.open(tests::ownDatabaseParams(database));
        copy.open(tests::ownDatabaseParams(restored));
        EXPECT_EQ(tests::databaseContent(copy), tests::databaseContent(original));
    }
    // The restored file's bytes are kept, so the refused second restore can be shown to leave it
    // byte for byte as it was. An unreadable file gives an empty array here, and the ASSERT below
    // then fails.
    const QByteArray before = [&] {
        QFile f(restored);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const Outcome over = derivo(folder, {QStringLiteral("--restore"), backup, restored});
    EXPECT_EQ(over.status, app::kTargetExists);
    QFile f(restored);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before) << "an existing database is never written over";
    // One argument too many is a usage error, whatever the other arguments are.
    EXPECT_EQ(derivo(folder, {QStringLiteral("--backup"), database, backup, QStringLiteral("fazla")}).status,
              app::kWrongUsage);
}

// An administrator's script after an upgrade: the missing indexes are made and listed, 0 only
// when every index of the program is there afterwards.
TEST(CommandLine, CreateIndexesMakesTheMissingOnesAndSucceedsOnlyWhenAllArePresent) {
    const QString folder = tests::newFolder(QStringLiteral("cli"));
    const QString database = tests::freshDatabase();
    const QString older = tests::freshDatabase();
    // database loses two indexes and the ISACMASAY helper table with its trigger. older loses the
    // VERTAR column and its index, so that index can no longer be made there.
    for (const auto& [path, statements] : std::vector<std::pair<QString, QStringList>>{
             {database,
              {"DROP INDEX IX_ISACMA_UNVANI", "DROP INDEX IX_SICIL_TUR_TEKSICNO",
               "DROP TRIGGER ISACMASAY_ISACMA", "DROP TABLE ISACMASAY"}},
             {older, {"DROP INDEX IX_ISACMA_VERTAR", "ALTER TABLE ISACMA DROP VERTAR"}}}) {
        // Each pass makes its own connection within the loop body, so the one name can be reused
        // for the second database.
        db::Connection c(QStringLiteral("cli-indexes"));
        c.open(tests::ownDatabaseParams(path));
        for (const QString& sql : statements)
            db::run(c, sql);
    }

    // Each index or table made is reported on standard output as a line with its table in
    // brackets.
    const Outcome made = derivo(folder, {QStringLiteral("--create-indexes"), database});
    EXPECT_EQ(made.status, app::kDone) << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("İndeks oluşturuldu: IX_SICIL_TUR_TEKSICNO (SICIL)")))
        << made.out.toStdString();
    EXPECT_TRUE(made.out.contains(QStringLiteral("İndeks oluşturuldu: IX_ISACMA_UNVANI (ISACMA)")));
    // The dropped helper table is made again and then filled, with 0 rows reported.
    EXPECT_TRUE(made.out.contains(QStringLiteral("Yardımcı tablo oluşturuldu: ISACMASAY (ISACMA)")));
    EXPECT_TRUE(made.out.contains(QStringLiteral("Yardımcı tablo dolduruldu: ISACMASAY (0 satır)")));
    // Nothing is missing now, so no index or table is made, yet the helper table is still refilled
    // on this run.
    const Outcome again = derivo(folder, {QStringLiteral("--create-indexes"), database});
    EXPECT_EQ(again.status, app::kDone);
    EXPECT_TRUE(
        again.out.contains(QStringLiteral("Programın indekslerinin hepsi var, yeni indeks oluşturulmadı.")))
        << again.out.toStdString();
    EXPECT_FALSE(again.out.contains(QStringLiteral("Yardımcı tablo oluşturuldu")));
    EXPECT_TRUE(again.out.contains(QStringLiteral("Yardımcı tablo dolduruldu: ISACMASAY (0 satır)")));

    // IX_ISACMA_VERTAR cannot be made without its column. The run fails and names that index on
    // standard error.
    const Outcome skipped = derivo(folder, {QStringLiteral("--create-indexes"), older});
    EXPECT_EQ(skipped.status, app::kFailed) << skipped.out.toStdString();
    EXPECT_TRUE(skipped.err.contains(QStringLiteral("IX_ISACMA_VERTAR"))) << skipped.err.toStdString();

    // Only one database may be given.
    EXPECT_EQ(derivo(folder, {QStringLiteral("--create-indexes"), database, older}).status, app::kWrongUsage);
    // A database that does not exist fails, and the command does not create it.
    EXPECT_EQ(
        derivo(folder, {QStringLiteral("--create-indexes"), folder + QStringLiteral("/YOK.GDB")}).status,
        app::kFailed);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/YOK.GDB")));
}

} // namespace
