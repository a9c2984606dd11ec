#include <db/connection.h>
#include <db/db_error.h>
#include <db/kept_tables.h>
#include <db/schema.h>
#include <db/schema_upgrade.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/qt_printers.h>
#include <support/schema_description.h>
#include <support/test_paths.h>

#include <db/backup_service.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

using db::VersionCheck;
using tests::Legacy;

std::unique_ptr<db::Connection> openDatabase(const QString& path) {
    static std::atomic<int> counter{0};
    auto c = std::make_unique<db::Connection>(QStringLiteral("upgrade-%1").arg(++counter));
    c->open(tests::ownDatabaseParams(path));
    return c;
}

QVariant scalar(const db::Connection& c, const QString& sql) {
    QSqlQuery q = db::run(c, sql);
    return q.next() ? q.value(0) : QVariant();
}

QString version(const db::Connection& c) {
    return scalar(c, QStringLiteral("SELECT VER FROM RTANIM")).toString();
}

QStringList successMessages(const QStringList& versions) {
    QStringList l;
    for (const QString& v : versions)
        l << v + QStringLiteral(" Güncellemesi Başarıyla Yapıldı.");
    return l;
}
QString failure(const QString& v) {
    return QStringLiteral("Dikkat !! ") + v + QStringLiteral(" Güncellemesi Yapılamadı");
}

const QStringList kAllSteps{"17.002", "18.001", "18.002", "18.003", "18.004", "20.001",
                            "20.002", "20.003", "21.001", "21.002", "23.001"};

// Lines of the schema description that differ between an upgraded and a new database on
// purpose, so that the comparison leaves them out:
// - SICIL keeps the identity columns that 18.003 copies into KIMLIK; the upgrade leaves them
//   in place and the system no longer reads them.
// - ISACMA (SNO,YIL) unique: only a new database gets it; an older database keeps its schema,
//   and its licence numbers may already repeat.
const QStringList kUpgradedOnly{"SICIL.CINS VARCHAR(1)",       "SICIL.DTAR DATE",
                                "SICIL.DYER VARCHAR(20)",      "SICIL.ILCE SMALLINT",
                                "SICIL.ILKOD VARCHAR(2)",      "SICIL.UY VARCHAR(2)",
                                "TATIL.KAYNO SMALLINT",        "TATIL.TNO SMALLINT NOT NULL",
                                "DEPO.DKOD SMALLINT NOT NULL", "DEPO.KAYNO SMALLINT"};
// A new database holds every licence's number in TATIL and DEPO (and as many depot keys); an
// upgraded one keeps its small columns.
const QStringList kNewOnly{"UNIQUE ISACMA (SNO,YIL)", "TATIL.KAYNO INTEGER", "TATIL.TNO INTEGER NOT NULL",
                           "DEPO.DKOD INTEGER NOT NULL", "DEPO.KAYNO INTEGER"};

// Plain (non-unique) indexes serve the searches and lists of a new database; they hold no rule
// about the data, and the upgrade steps do not create them.
QStringList withoutPlainIndexes(QStringList lines) {
    lines.removeIf([](const QString& l) { return l.startsWith(QLatin1String("INDEX ")); });
    return lines;
}

QStringList without(QStringList lines, const QStringList& leaveOut) {
    for (const QString& l : leaveOut)
        EXPECT_EQ(lines.removeAll(l), 1) << "expected in the description: " << l.toStdString();
    return lines;
}

// Starts the program on the database as often as the chain needs: each start runs VERKONT,
// and a start that upgraded ends the program.
int startUntilCurrent(const QString& path, bool revenue, tests::RecordingUpgrade& upgrade) {
    for (int start = 1; start <= 5; ++start) {
        auto c = openDatabase(path);
        if (db::VERKONT(*c, revenue, upgrade) == VersionCheck::GoOn) return start;
    }
    return -1;
}

TEST(VersionNumber, JoinsTheTwoDigitsAndTheThreeAfterThePoint) {
    const std::vector<std::pair<QString, std::optional<int>>> cases{{"17.002", 17002},
                                                                    {"23.001", 23001},
                                                                    {"23.002", 23002},
                                                                    {"23.1", 231},
                                                                    {"9.001", std::nullopt},
                                                                    {"", std::nullopt},
                                                                    {"ab.cde", std::nullopt},
                                                                    {"23.00x", std::nullopt},
                                                                    {"23", 23}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(db::versionNumber(text), number) << text.toStdString();
}

// The oldest database has the shape the steps start from.
TEST(LegacyDatabase, HasTheShapeBeforeTheFirstStep) {
    auto c = openDatabase(tests::legacyDatabase(Legacy::Own));
    EXPECT_EQ(version(*c), "17.001");
    const QStringList schema = tests::schemaDescription(*c);
    for (const char* line :
         {"SICIL.SICNO INTEGER NOT NULL", "ADRES.SICNO INTEGER NOT NULL", "ISACMA.SICNO INTEGER NOT NULL",
          "SICIL.DYER VARCHAR(20)", "GENERATOR GEN_IAKAYNO", "GENERATOR GEN_SICNO", "TATIL.MAKNO INTEGER",
          "TATIL.UNV VARCHAR(20)", "ISACMA.ONAYUNV VARCHAR(30)", "RTANIM.UNV VARCHAR(30)",
          "ISACMA.DNO VARCHAR(3)", "PRIMARY KEY SICIL (SICNO)"})
        EXPECT_TRUE(schema.contains(line)) << line;
    for (const char* prefix : {"ISACMA.DURUM", "ISACMA.BINABIL", "ISACMA.FAALIYET", "ISACMA.MAKBUZNO",
                               "ISACMA.TEKSICNO", "ISACMA.MEMUR1", "RTANIM.MEMUR1", "TATIL.SNO", "KIMLIK.",
                               "GENERATOR GEN_TEKSICNO", "GENERATOR GEN_IKAYNO"})
        EXPECT_TRUE(schema.filter(QLatin1String(prefix)).isEmpty()) << prefix;
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM ISACMA")).toInt(), 6);
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT ADI FROM SICIL WHERE SICNO=2")).toString(),
              QStringLiteral("ÇİĞDEM"));
}

// The strongest check: the oldest database, started until it is current, has the shape and the
// data of a newly created database holding the same records.
TEST(SchemaUpgrade, OldestDatabaseBecomesANewDatabaseWithTheSameRecords) {
    const QString upgradedPath = tests::legacyDatabase(Legacy::Own);
    tests::RecordingUpgrade upgrade;
    ASSERT_EQ(startUntilCurrent(upgradedPath, false, upgrade), 2) << "one start upgrades, the next goes on";
    EXPECT_EQ(upgrade.messages, successMessages(kAllSteps));
    EXPECT_EQ(upgrade.backups.size(), 1);
    EXPECT_EQ(upgrade.started, kAllSteps);

    auto upgraded = openDatabase(upgradedPath);
    // The tables the triggers keep come with the index maintenance ("İndex Kontrol"), not with a
    // version step.
    EXPECT_TRUE(db::createKeptTables(*upgraded).failed.isEmpty());
    auto fresh = openDatabase(tests::freshDatabase());
    db::runScript(*fresh, tests::legacyScript(QStringLiteral("own-17.001-expected.sql")));

    EXPECT_EQ(version(*upgraded), "23.001");
    EXPECT_EQ(withoutPlainIndexes(without(tests::schemaDescription(*upgraded), kUpgradedOnly)),
              withoutPlainIndexes(without(tests::schemaDescription(*fresh), kNewOnly)));

    const QSet<QString> leftInSicil{"CINS", "DTAR", "DYER", "ILCE", "ILKOD", "UY"};
    for (const auto& [table, order] : std::vector<std::pair<QString, QString>>{{"SICIL", "TEKSICNO"},
                                                                               {"KIMLIK", "TEKSICNO"},
                                                                               {"ADRES", "TEKSICNO"},
                                                                               {"ISACMA", "KAYNO"},
                                                                               {"TATIL", "TNO"}}) {
        const QStringList got =
            tests::tableRows(*upgraded, table, order, table == "SICIL" ? leftInSicil : QSet<QString>{});
        EXPECT_FALSE(got.isEmpty()) << table.toStdString();
        EXPECT_EQ(got, tests::tableRows(*fresh, table, order)) << table.toStdString();
    }
    for (const char* g : {"GEN_TEKSICNO", "GEN_IKAYNO"})
        EXPECT_EQ(db::GEN_ID(*upgraded, g, 0), db::GEN_ID(*fresh, g, 0)) << g;
    // The upgraded database goes on numbering after the carried values.
    EXPECT_EQ(db::GEN_ID(*upgraded, "GEN_TEKSICNO", 1), 10);
    EXPECT_EQ(db::GEN_ID(*upgraded, "GEN_IKAYNO", 1), 12);
}

TEST(SchemaUpgrade, DatabaseAt18002RunsTheEightLaterStepsAndEnds) {
    const QString path = tests::legacyDatabaseBefore(18003);
    auto c = openDatabase(path);
    ASSERT_EQ(version(*c), "18.002");
    tests::RecordingUpgrade upgrade;
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::Upgraded);
    EXPECT_EQ(upgrade.messages, successMessages(kAllSteps.mid(3)));
    EXPECT_EQ(version(*c), "23.001");
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::GoOn);
    EXPECT_EQ(upgrade.messages.size(), 8) << "a current database shows nothing";
}

TEST(SchemaUpgrade, NewerDatabaseRefusesTheProgramAndChangesNothing) {
    auto c = openDatabase(tests::freshDatabase());
    db::run(*c, QStringLiteral("UPDATE RTANIM SET VER='23.002'"));
    const QStringList before = tests::schemaDescription(*c);
    tests::RecordingUpgrade upgrade;
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::ProgramTooOld);
    EXPECT_EQ(upgrade.messages, QStringList{"DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız.."});
    EXPECT_TRUE(upgrade.started.isEmpty());
    EXPECT_EQ(tests::schemaDescription(*c), before);
    EXPECT_EQ(version(*c), "23.002");
}

// A database whose shape is current is never changed, whatever RTANIM.VER says (23.1 reads as
// 231, an empty one cannot be read, 18.002 is plainly lower): no step runs, nothing is backed up,
// the administrator is told what was found, and the program goes on.
struct MisreadVersion {
    const char* ver; // NULL: the column is empty
    const char* shown;
};
class MisreadVersionTest : public ::testing::TestWithParam<MisreadVersion> {};

TEST_P(MisreadVersionTest, CurrentShapeIsNeverChangedWhateverTheVersionSays) {
    auto c = openDatabase(tests::freshDatabase(tests::Template::Demo));
    db::run(*c, QStringLiteral("UPDATE RTANIM SET VER=:V"),
            {GetParam().ver ? QVariant(GetParam().ver) : QVariant()});
    const QStringList schema = tests::schemaDescription(*c);
    const QStringList content = tests::databaseContent(*c);

    tests::RecordingUpgrade upgrade;
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::GoOn);
    EXPECT_EQ(upgrade.messages,
              QStringList{QStringLiteral(
                              "DİKKAT! Veritabanında kayıtlı versiyon (RTANIM.VER) %1, ancak veritabanının "
                              "yapısı programın versiyonu 23.001 ile aynı.\nVeritabanında hiçbir değişiklik "
                              "yapılmadı. Sistem yöneticisi RTANIM.VER değerini 23.001 olarak düzeltmelidir.")
                              .arg(QString::fromUtf8(GetParam().shown))});
    EXPECT_TRUE(upgrade.started.isEmpty());
    EXPECT_TRUE(upgrade.backups.isEmpty());
    EXPECT_EQ(tests::schemaDescription(*c), schema);
    EXPECT_EQ(tests::databaseContent(*c), content) << "RTANIM.VER included";
}

INSTANTIATE_TEST_SUITE_P(Versions, MisreadVersionTest,
                         ::testing::Values(MisreadVersion{"23.1", "\"23.1\""},
                                           MisreadVersion{nullptr, "(boş)"}, MisreadVersion{"", "(boş)"},
                                           MisreadVersion{"V23", "\"V23\""},
                                           MisreadVersion{"ab.çde", "\"ab.çde\""},
                                           MisreadVersion{"18.002", "\"18.002\""}));

TEST(SchemaUpgrade, UnreadableInstitutionTableRaisesTheDatabaseError) {
    auto c = openDatabase(tests::freshDatabase());
    db::run(*c, QStringLiteral("DROP TABLE RTANIM"));
    tests::RecordingUpgrade upgrade;
    EXPECT_THROW(db::VERKONT(*c, false, upgrade), db::DbError);
    EXPECT_TRUE(upgrade.messages.isEmpty());
}

TEST(SchemaUpgrade, ErrorOutsideTheStepsEndsTheCheckAsFailed) {
    struct Breaking : tests::RecordingUpgrade {
        void inform(const QString&) override { throw std::runtime_error("kesildi"); }
    } upgrade;
    auto c = openDatabase(tests::legacyDatabaseBefore(23001));
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::Failed);
}

// 18.003 found half-done (the address table already has its new key column, empty): the step
// completes it instead of failing on it, and the chain reaches the current version.
TEST(SchemaUpgrade, PartlyAppliedStepIsCompleted) {
    const QString path = tests::legacyDatabaseBefore(18003);
    auto c = openDatabase(path);
    db::run(*c, QStringLiteral("ALTER TABLE ADRES ADD TEKSICNO INTEGER"));
    tests::RecordingUpgrade upgrade;
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::Upgraded);
    EXPECT_EQ(upgrade.messages, successMessages(kAllSteps.mid(3)));
    EXPECT_EQ(version(*c), "23.001");

    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT LIST(KAYNO||':'||TEKSICNO, ',') FROM (SELECT KAYNO, TEKSICNO "
                                        "FROM ISACMA ORDER BY KAYNO)"))
                  .toString(),
              "1:1,2:2,3:3,4:1,6:5,7:7");
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT LIST(TEKSICNO||':'||COALESCE(TEL1,'-'), ',') FROM (SELECT "
                                        "TEKSICNO, TEL1 FROM ADRES ORDER BY TEKSICNO)"))
                  .toString(),
              "1:0312 555 12 34,2:0532 111 22 33,3:0312 222 33 44,7:-")
        << "each address keeps its holder";
    const QStringList schema = tests::schemaDescription(*c);
    EXPECT_TRUE(schema.contains("PRIMARY KEY SICIL (TEKSICNO)"));
    EXPECT_TRUE(schema.contains("PRIMARY KEY ADRES (TEKSICNO)"));
    EXPECT_TRUE(schema.contains("ADRES.TEKSICNO INTEGER NOT NULL"));
    EXPECT_TRUE(schema.filter(QRegularExpression(QStringLiteral("\\bSICNO\\b"))).isEmpty())
        << "the former key is gone";
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM ADRES WHERE TEKSICNO IS NULL")).toInt(), 0);
    EXPECT_TRUE(schema.contains("TATIL.SNO SMALLINT NOT NULL"));
    EXPECT_TRUE(schema.contains("RTANIM.MEMUR3 VARCHAR(30)"));
}

// A step that fails for a reason of the database's own stops the chain where it is: the later
// steps build on its effect. The next start, once the cause is gone, completes it and goes on.
TEST(SchemaUpgrade, FailingStepStopsTheChainAndTheNextStartCompletesIt) {
    const QString path = tests::legacyDatabaseBefore(18003);
    {
        auto c = openDatabase(path);
        // An identity table of another shape: the copy of the identity data fails on it.
        db::run(*c, QStringLiteral(
                        "CREATE TABLE KIMLIK (TEKSICNO INTEGER NOT NULL PRIMARY KEY, ANA VARCHAR(15))"));
        tests::RecordingUpgrade upgrade;
        EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::Upgraded);
        EXPECT_EQ(upgrade.messages, QStringList{failure("18.003")});
        EXPECT_EQ(upgrade.started, QStringList{"18.003"});
        EXPECT_EQ(version(*c), "18.002");
        EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::Upgraded) << "the next start tries again";
        EXPECT_EQ(version(*c), "18.002");
        db::run(*c, QStringLiteral("DROP TABLE KIMLIK"));
    }
    tests::RecordingUpgrade upgrade;
    ASSERT_EQ(startUntilCurrent(path, false, upgrade), 2);
    EXPECT_EQ(upgrade.messages, successMessages(kAllSteps.mid(3)));
    auto c = openDatabase(path);
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM KIMLIK")).toInt(),
              scalar(*c, QStringLiteral("SELECT COUNT(*) FROM SICIL")).toInt());
}

// The backup before the first step: beside the database, named after it and its version, and a
// restore of it gives back the database as it was before the upgrade.
TEST(SchemaUpgrade, BackupBeforeTheFirstStepRestoresTheDatabaseAsItWas) {
    const QString path = tests::legacyDatabase(Legacy::Own);
    QStringList before;
    {
        auto c = openDatabase(path);
        before = tests::databaseContent(*c);
    }
    tests::RecordingUpgrade upgrade;
    ASSERT_EQ(startUntilCurrent(path, false, upgrade), 2);
    ASSERT_EQ(upgrade.backups.size(), 1) << "one backup, before the first step only";
    const QString backup = upgrade.backups.front();
    EXPECT_EQ(QFileInfo(backup).absolutePath(), QFileInfo(path).absolutePath());
    EXPECT_TRUE(QFileInfo(backup).fileName().startsWith(QLatin1String("DERIVO-17.001-")))
        << backup.toStdString();
    EXPECT_GT(QFileInfo(backup).size(), 0);

    const QString restored = tests::newFolder(QStringLiteral("restored")) + QStringLiteral("/DERIVO.GDB");
    db::BackupService(tests::ownDatabaseParams(path)).restore(backup, restored);
    auto c = openDatabase(restored);
    EXPECT_EQ(tests::databaseContent(*c), before);
    EXPECT_EQ(version(*c), "17.001");
}

// Without room for the backup no step starts: the database stays as it was, and the message
// says why and where.
TEST(SchemaUpgrade, NoRoomForTheBackupLeavesTheDatabaseUnchanged) {
    const QString path = tests::legacyDatabaseBefore(20001);
    auto c = openDatabase(path);
    const QStringList schema = tests::schemaDescription(*c);
    tests::RecordingUpgrade upgrade;
    db::UpgradeOptions options;
    QString askedFolder;
    options.freeBytes = [&askedFolder](const QString& folder) {
        askedFolder = folder;
        return qint64(4096);
    };
    EXPECT_EQ(db::VERKONT(*c, false, upgrade, options), VersionCheck::NoBackup);
    EXPECT_EQ(askedFolder, QFileInfo(path).absolutePath());
    ASSERT_EQ(upgrade.messages.size(), 1);
    EXPECT_TRUE(upgrade.messages.front().startsWith(
        QStringLiteral("DİKKAT! Veritabanının yedeği için diskte yer yok.")))
        << upgrade.messages.front().toStdString();
    EXPECT_TRUE(upgrade.messages.front().contains(QFileInfo(path).absolutePath()));
    EXPECT_TRUE(upgrade.started.isEmpty());
    EXPECT_EQ(tests::schemaDescription(*c), schema);
    EXPECT_EQ(version(*c), "18.004");
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"DERIVO.GDB"});
}

TEST(UpgradeBackupPath, BesideTheDatabaseWithItsVersionAndTime) {
    const QDateTime when(QDate(2026, 12, 12), QTime(20, 15, 7));
    EXPECT_EQ(db::upgradeBackupPath("/veri/DATA/DERIVO.GDB", "18.002", when),
              "/veri/DATA/DERIVO-18.002-20261212-201507.FBK");
    EXPECT_EQ(db::upgradeBackupPath("sunucu:/veri/DERIVO.GDB", "", when),
              "sunucu:/veri/DERIVO-versiyonsuz-20261212-201507.FBK");
    EXPECT_EQ(db::upgradeBackupPath("srv:C:\\DATA\\MXV2026.GDB", "V 2/3", when),
              "srv:C:\\DATA\\MXV2026-V_2_3-20261212-201507.FBK");
}

// Firebird 3 refuses to drop a column that an index uses: the index moves to the new key.
TEST(SchemaUpgrade, IndexOnTheFormerHolderKeyMovesToTheNewOne) {
    const QString path = tests::legacyDatabaseBefore(18003);
    auto c = openDatabase(path);
    db::run(*c, QStringLiteral("CREATE INDEX IX_ISACMA_SICNO ON ISACMA (SICNO)"));
    db::run(*c, QStringLiteral("CREATE UNIQUE INDEX IX_ADRES_TEL ON ADRES (TEL1, SICNO)"));
    tests::RecordingUpgrade upgrade;
    db::SchemaUpgrade step(*c, false, upgrade);
    EXPECT_TRUE(step.VER18003()) << upgrade.messages.join(' ').toStdString();
    const QStringList schema = tests::schemaDescription(*c);
    EXPECT_TRUE(schema.contains("INDEX ISACMA (TEKSICNO)")) << schema.join('\n').toStdString();
    EXPECT_TRUE(schema.contains("UNIQUE INDEX ADRES (TEL1,TEKSICNO)"));
    EXPECT_EQ(
        scalar(*c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME='IX_ISACMA_SICNO'"))
            .toInt(),
        1);
}

TEST(SchemaUpgrade, RevenueDatabaseOnlyWidensDnoAndAddsTheReceiptNumberIn18003) {
    const QString path = tests::legacyDatabaseBefore(18003, Legacy::Revenue);
    auto c = openDatabase(path);
    const QStringList before = tests::schemaDescription(*c);
    const QStringList holders = tests::tableRows(*c, QStringLiteral("SICIL"), QStringLiteral("TEKSICNO"));
    tests::RecordingUpgrade upgrade;
    db::SchemaUpgrade step(*c, true, upgrade);
    EXPECT_TRUE(step.VER18003());
    EXPECT_EQ(upgrade.messages, successMessages({"18.003"}));
    EXPECT_EQ(version(*c), "18.003");

    QStringList after = tests::schemaDescription(*c);
    EXPECT_EQ(after.removeAll("ISACMA.MAKBUZNO VARCHAR(20)"), 1);
    EXPECT_EQ(after.removeAll("ISACMA.DNO VARCHAR(5)"), 1);
    QStringList expected = before;
    EXPECT_EQ(expected.removeAll("ISACMA.DNO VARCHAR(3)"), 1);
    EXPECT_EQ(after, expected);
    EXPECT_EQ(tests::tableRows(*c, QStringLiteral("SICIL"), QStringLiteral("TEKSICNO")), holders);
    EXPECT_EQ(db::GEN_ID(*c, "GEN_TEKSICNO", 0), 41);
}

TEST(SchemaUpgrade, RevenueDatabaseReachesTheCurrentVersion) {
    const QString path = tests::legacyDatabase(Legacy::Revenue);
    tests::RecordingUpgrade upgrade;
    ASSERT_EQ(startUntilCurrent(path, true, upgrade), 2);
    EXPECT_EQ(upgrade.messages, successMessages(kAllSteps));
    auto c = openDatabase(path);
    const QStringList schema = tests::schemaDescription(*c);
    for (const char* line :
         {"ISACMA.TEKSICNO INTEGER NOT NULL", "ISACMA.FAALIYET VARCHAR(100)", "TATIL.SNO SMALLINT NOT NULL",
          "TATIL.MAKNO VARCHAR(15)", "RTANIM.UNV VARCHAR(50)", "TANIM.LCNNO VARCHAR(10)"})
        EXPECT_TRUE(schema.contains(line)) << line;
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT FAALIYET||'/'||TEKSICNO FROM ISACMA")).toString(),
              "BAKKAL/41");
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT MAKNO||'/'||SNO FROM TATIL")).toString(), "104522/1");
}

} // namespace
