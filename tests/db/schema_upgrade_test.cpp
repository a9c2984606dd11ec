#include <db/connection.h>
#include <db/db_error.h>
#include <db/schema.h>
#include <db/schema_upgrade.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/qt_printers.h>
#include <support/schema_description.h>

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
const QStringList kUpgradedOnly{"SICIL.CINS VARCHAR(1)", "SICIL.DTAR DATE",        "SICIL.DYER VARCHAR(20)",
                                "SICIL.ILCE SMALLINT",   "SICIL.ILKOD VARCHAR(2)", "SICIL.UY VARCHAR(2)"};
const QStringList kNewOnly{"UNIQUE ISACMA (SNO,YIL)"};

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
    EXPECT_EQ(upgrade.started, kAllSteps);

    auto upgraded = openDatabase(upgradedPath);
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

// A current database whose version reads lower (23.1 is 231; an empty one is 0) runs every step:
// the steps that add a column fail on it and change nothing; the steps that widen a column to
// the width it already has go through and write their version.
struct MisreadVersion {
    const char* ver; // NULL: the column is empty
    bool unreadable;
};
class MisreadVersionTest : public ::testing::TestWithParam<MisreadVersion> {};

TEST_P(MisreadVersionTest, RunsEveryStepWithoutHarmingACurrentDatabase) {
    auto c = openDatabase(tests::freshDatabase(tests::Template::Demo));
    db::run(*c, QStringLiteral("UPDATE RTANIM SET VER=:V"),
            {GetParam().ver ? QVariant(GetParam().ver) : QVariant()});
    const QStringList schema = tests::schemaDescription(*c);
    const QStringList licences = tests::tableRows(*c, QStringLiteral("ISACMA"), QStringLiteral("KAYNO"));
    const QStringList holders = tests::tableRows(*c, QStringLiteral("KIMLIK"), QStringLiteral("TEKSICNO"));

    tests::RecordingUpgrade upgrade;
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::Upgraded);
    QStringList expected;
    if (GetParam().unreadable)
        expected << QStringLiteral("DİKKAT! Veritabanı Versiyonu Okunamıyor.. \n Versiyonunuz Eski Olabilir");
    expected << failure("17.002") << failure("18.001") << failure("18.002") << failure("18.003")
             << failure("18.004") << failure("20.001") << successMessages({"20.002", "20.003"})
             << failure("21.001") << successMessages({"21.002"}) << failure("23.001");
    EXPECT_EQ(upgrade.messages, expected);
    EXPECT_EQ(upgrade.started, kAllSteps);
    EXPECT_EQ(tests::schemaDescription(*c), schema);
    EXPECT_EQ(tests::tableRows(*c, QStringLiteral("ISACMA"), QStringLiteral("KAYNO")), licences);
    EXPECT_EQ(tests::tableRows(*c, QStringLiteral("KIMLIK"), QStringLiteral("TEKSICNO")), holders);
    EXPECT_EQ(version(*c), "21.002");
}

INSTANTIATE_TEST_SUITE_P(Versions, MisreadVersionTest,
                         ::testing::Values(MisreadVersion{"23.1", false}, MisreadVersion{nullptr, true},
                                           MisreadVersion{"", true}, MisreadVersion{"V23", true}));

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

// 18.003 failing half-way (the address table already has the new key column): what it
// committed stays and is sound, its version is not written, and the chain goes on.
TEST(SchemaUpgrade, StepFailingHalfWayKeepsWhatItCommittedAndTheChainGoesOn) {
    const QString path = tests::legacyDatabaseBefore(18003);
    auto c = openDatabase(path);
    db::run(*c, QStringLiteral("ALTER TABLE ADRES ADD TEKSICNO INTEGER"));
    tests::RecordingUpgrade upgrade;
    EXPECT_EQ(db::VERKONT(*c, false, upgrade), VersionCheck::Upgraded);
    EXPECT_EQ(upgrade.messages, QStringList{failure("18.003")} + successMessages(kAllSteps.mid(4)));
    EXPECT_EQ(version(*c), "23.001");

    // Licences and holders moved to TEKSICNO before the failure; the licences keep their holders.
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT LIST(KAYNO||':'||TEKSICNO, ',') FROM (SELECT KAYNO, TEKSICNO "
                                        "FROM ISACMA ORDER BY KAYNO)"))
                  .toString(),
              "1:1,2:2,3:3,4:1,6:5,7:7");
    EXPECT_EQ(
        scalar(*c, QStringLiteral(
                       "SELECT LIST(TEKSICNO, ',') FROM (SELECT TEKSICNO FROM SICIL ORDER BY TEKSICNO)"))
            .toString(),
        "1,2,3,5,7");
    const QStringList schema = tests::schemaDescription(*c);
    EXPECT_TRUE(schema.contains("PRIMARY KEY SICIL (TEKSICNO)"));
    EXPECT_TRUE(schema.contains("ADRES.SICNO INTEGER NOT NULL"))
        << "the failed part left the addresses as they were";
    EXPECT_TRUE(schema.contains("PRIMARY KEY ADRES (SICNO)"));
    EXPECT_EQ(scalar(*c, QStringLiteral("SELECT COUNT(*) FROM ADRES")).toInt(), 4);
    // The later steps did their work.
    EXPECT_TRUE(schema.contains("TATIL.SNO SMALLINT NOT NULL"));
    EXPECT_TRUE(schema.contains("RTANIM.MEMUR3 VARCHAR(30)"));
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
