// A start cut off like a power cut (SIGKILL) inside an upgrade step or a creation never leaves a
// broken database: the next start completes what was begun, and the result equals what an
// uninterrupted run makes, row for row, with the engine's validation clean.
#include <db/backup_service.h>
#include <db/connection.h>
#include <db/db_error.h>
#include <db/schema.h>
#include <db/schema_upgrade.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/qt_printers.h>
#include <support/schema_description.h>
#include <support/test_paths.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>

namespace {

std::unique_ptr<db::Connection> openDatabase(const QString& path) {
    static std::atomic<int> counter{0};
    auto c = std::make_unique<db::Connection>(QStringLiteral("interrupted-%1").arg(++counter));
    c->open(tests::ownDatabaseParams(path));
    return c;
}

QString copyOf(const QString& source) {
    const QString path = tests::newFolder(QStringLiteral("kill")) + QStringLiteral("/DERIVO.GDB");
    if (!QFile::copy(source, path)) throw db::DbError(QStringLiteral("kopyalanamadı: ") + path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// Counts the checkpoints of each step.
class CountingUpgrade : public tests::RecordingUpgrade {
  public:
    void checkpoint(const QString& version, int n) override { points[version] = n; }
    std::map<QString, int> points;
};

// The legacy database grown to a size whose steps have many statements; the full size of an
// office (10,000 holders, 20,000 licences) is what bench/upgrade_bench times.
constexpr int kHolders = 400;
constexpr int kLicences = 800;
constexpr int kHolidays = 100;

struct Reference {
    QString legacy;      // the grown legacy database, never changed
    QStringList content; // every row and generator after an uninterrupted upgrade
    QStringList schema;  // its shape
    std::map<QString, int> points;
};

const Reference& reference() {
    static Reference r;
    if (r.legacy.isEmpty()) {
        const QString legacy = tests::legacyDatabase(tests::Legacy::Own);
        // A kill loses the process, not the operating system's buffers: the scratch copies need
        // no forced writes, and the many commits of the cases go faster without them.
        db::BackupService(tests::ownDatabaseParams(legacy)).setForcedWrites(false);
        {
            auto c = openDatabase(legacy);
            tests::growLegacyDatabase(*c, kHolders, kLicences, kHolidays);
        }
        const QString upgraded = copyOf(legacy);
        CountingUpgrade counting;
        {
            auto c = openDatabase(upgraded);
            EXPECT_EQ(db::VERKONT(*c, false, counting), db::VersionCheck::Upgraded);
            EXPECT_EQ(db::VERKONT(*c, false, counting), db::VersionCheck::GoOn);
            r.content = tests::databaseContent(*c);
            r.schema = tests::schemaDescription(*c);
        }
        r.points = counting.points;
        r.legacy = legacy;
    }
    return r;
}

// Runs the kill driver; true when it ended by SIGKILL (it reached the point).
bool runKilled(const QStringList& args, const QString& at) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DERIVO_KILL_AT"), at);
    p.setProcessEnvironment(env);
    p.start(tests::killDriver(), args);
    EXPECT_TRUE(p.waitForFinished(120000));
    return p.exitStatus() == QProcess::CrashExit;
}

// The engine's validation finds no damage. A process killed in the middle of its writes may leave
// hints out of step (a pointer page marks a data page "swept" that the page itself does not),
// record versions of its lost transaction that nothing points at any more (orphan back versions)
// and pages it had taken but not yet linked in (orphan pages): space and hints, not data. They are
// warnings, and a validation that may write (gfix -v -full) puts them right.
void expectSound(const QString& path) {
    const db::BackupService::Validation v = db::BackupService(tests::ownDatabaseParams(path)).validate();
    EXPECT_EQ(v.errors, QStringList());
    static const QRegularExpression leftByAKill(QStringLiteral(
        "Warning: (Pointer page \\d+ \\{sequence \\d+\\} bits \\{[^}]*\\} are not consistent with data page "
        "\\d+ \\{sequence \\d+\\} state \\{[^}]*\\}|Relation has \\d+ orphan backversions \\{0 in use\\}|"
        "Page \\d+ is an orphan)$"));
    for (const QString& w : v.warnings)
        EXPECT_TRUE(leftByAKill.match(w).hasMatch()) << w.toStdString();
}

struct KillPoint {
    const char* step;
    int point; // n-th checkpoint of the step; 0 the step's last, -1 the one before the last, -2
               // the middle one
};

std::ostream& operator<<(std::ostream& os, const KillPoint& k) {
    return os << k.step << ":" << k.point;
}

class InterruptedUpgrade : public ::testing::TestWithParam<KillPoint> {};

TEST_P(InterruptedUpgrade, NextStartCompletesTheChainAsAnUninterruptedUpgrade) {
    const Reference& ref = reference();
    const QString step = QLatin1String(GetParam().step);
    ASSERT_TRUE(ref.points.count(step)) << "no checkpoints in " << step.toStdString();
    const int last = ref.points.at(step);
    int point = GetParam().point;
    if (point == 0)
        point = last;
    else if (point == -1)
        point = last - 1;
    else if (point == -2)
        point = (last + 1) / 2;
    ASSERT_GE(point, 1);
    ASSERT_LE(point, last);

    const QString path = copyOf(ref.legacy);
    ASSERT_TRUE(
        runKilled({QStringLiteral("upgrade"), path}, step + QLatin1Char(':') + QString::number(point)))
        << "the driver did not reach " << step.toStdString() << ":" << point;
    // The backup was written before the first step.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("DERIVO-17.001-*.FBK")}).size(),
              1);

    tests::RecordingUpgrade next;
    {
        auto c = openDatabase(path);
        EXPECT_EQ(db::VERKONT(*c, false, next), db::VersionCheck::Upgraded);
        EXPECT_EQ(db::VERKONT(*c, false, next), db::VersionCheck::GoOn) << "one start completes the chain";
        for (const QString& m : next.messages)
            EXPECT_FALSE(m.contains(QLatin1String("Yapılamadı"))) << m.toStdString();
        EXPECT_EQ(tests::schemaDescription(*c), ref.schema);
        const QStringList content = tests::databaseContent(*c);
        EXPECT_EQ(content.size(), ref.content.size());
        EXPECT_EQ(content, ref.content);
    }
    expectSound(path);
}

// Every step that changes data or shape, at its first statement, in the middle of its data and
// at its last statements; the other steps between their change and their version.
INSTANTIATE_TEST_SUITE_P(
    KillPoints, InterruptedUpgrade,
    ::testing::Values(KillPoint{"17.002", 2}, KillPoint{"18.001", 2}, KillPoint{"18.002", 1},
                      KillPoint{"18.002", -2}, KillPoint{"18.002", -1}, KillPoint{"18.002", 0},
                      KillPoint{"18.003", 5}, KillPoint{"18.003", 8}, KillPoint{"18.003", 12},
                      KillPoint{"18.003", 16}, KillPoint{"18.003", 20}, KillPoint{"18.003", -2},
                      KillPoint{"18.003", 0}, KillPoint{"18.004", 2}, KillPoint{"20.001", 2},
                      KillPoint{"20.001", 4}, KillPoint{"20.001", 6}, KillPoint{"20.001", -1},
                      KillPoint{"20.002", 2}, KillPoint{"21.001", 3}, KillPoint{"21.002", 2},
                      KillPoint{"23.001", 2}, KillPoint{"23.001", 0}),
    [](const ::testing::TestParamInfo<KillPoint>& info) {
        QString name = QLatin1String(info.param.step);
        name.remove(QLatin1Char('.'));
        const int p = info.param.point;
        return (name + QLatin1Char('_') +
                (p > 0     ? QString::number(p)
                 : p == 0  ? QStringLiteral("last")
                 : p == -1 ? QStringLiteral("beforeLast")
                           : QStringLiteral("middle")))
            .toStdString();
    });

// A kill at a creation's stage leaves nothing under the database's name; the next creation
// removes the left-over and makes a sound database.
class InterruptedCreation : public ::testing::TestWithParam<int> {};

TEST_P(InterruptedCreation, LeavesNoDatabaseAndTheNextCreationSucceeds) {
    const QString path = tests::newFolder(QStringLiteral("create")) + QStringLiteral("/DERIVO.GDB");
    ASSERT_TRUE(runKilled({QStringLiteral("create"), path}, QStringLiteral("create:%1").arg(GetParam())))
        << "the driver did not reach stage " << GetParam();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(db::targetKind(path), db::TargetKind::Free);

    ASSERT_NO_THROW(db::createDatabase(path));
    EXPECT_FALSE(QFileInfo::exists(db::creationTempPath(path))) << "the left-over is gone";
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"DERIVO.GDB"});
    {
        auto c = openDatabase(path);
        QSqlQuery q = db::run(*c, QStringLiteral("SELECT VER FROM RTANIM"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QLatin1String(db::kSchemaVersion));
        tests::RecordingUpgrade upgrade;
        q.finish();
        EXPECT_EQ(db::VERKONT(*c, false, upgrade), db::VersionCheck::GoOn);
        EXPECT_TRUE(upgrade.messages.isEmpty());
    }
    expectSound(path);
}

INSTANTIATE_TEST_SUITE_P(Stages, InterruptedCreation, ::testing::Values(1, 3, 5, 7));

TEST(InterruptedCreationStages, AnUninterruptedCreationPassesEveryStage) {
    const QString path = tests::newFolder(QStringLiteral("create")) + QStringLiteral("/DERIVO.GDB");
    std::vector<int> stages;
    db::CreateOptions o;
    o.checkpoint = [&stages](int s) { stages.push_back(s); };
    db::createDatabase(path, o);
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(db::targetKind(path), db::TargetKind::File);
    EXPECT_FALSE(QFileInfo::exists(db::creationTempPath(path)));
}

// The validation above can fail: damaged pages are reported as errors.
TEST(EngineValidation, ReportsDamagedPagesAsErrors) {
    const QString path = tests::freshDatabase();
    {
        // Pages of the reference data, overwritten with rubbish where nothing else writes.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 page = 8192;
        const qint64 pages = f.size() / page;
        ASSERT_GT(pages, 100);
        for (qint64 p = pages / 2; p < pages / 2 + 20; ++p) {
            f.seek(p * page + 64);
            f.write(QByteArray(int(page) - 128, char(0x5a)));
        }
    }
    const db::BackupService::Validation v = db::BackupService(tests::ownDatabaseParams(path)).validate();
    EXPECT_FALSE(v.errors.isEmpty()) << v.warnings.join('\n').toStdString();
}

} // namespace
