/*
 * Tests the maintenance commands on a database made by the shared fixture: the vehicle generator
 * check, the identity table repair, the index check with its statistics refresh, validation and
 * kept-table fill, the start-time refresh of stale statistics, the reading of the creation
 * script's index statements, and the making of missing indexes. Most tests shape the schema with
 * plain SQL through the fixture's sql helper, run one db:: command with a lambda that collects its
 * report lines, then compare the returned result, the collected lines and the catalogue with what
 * that shape should give. Tests about several workstations open further connections to the same
 * file. The upgrade test instead uses a legacy database and a freshly made one, whose indexes are
 * the reference.
 */
#include <db/connection.h>
#include <db/db_error.h>
#include <db/engine_errors.h>
#include <db/maintenance.h>
#include <db/schema.h>
#include <db/schema_upgrade.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>
#include <support/qt_printers.h>
#include <support/schema_description.h>

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Maintenance = tests::DatabaseTest;

qint64 generator(db::Connection& c) {
    return db::GEN_ID(c, QStringLiteral("GEN_AKAYNO"), 0);
}

// One pass of the generator test: the AKAYNO values put into ARAC, and the number the check must
// both return and leave in the generator.
struct VehicleCase {
    const char* name;
    QList<int> numbers;
    qint64 expected;
};

TEST_F(Maintenance, GeneratorCheckSetsTheVehicleGeneratorToTheHighestRecordNumber) {
    // The empty case expects 0, so with no rows the check sets the generator to zero rather than
    // keeping its old value.
    const VehicleCase cases[] = {{"rows", {5, 42, 17}, 42}, {"empty", {}, 0}};
    for (const VehicleCase& v : cases) {
        SCOPED_TRACE(v.name);
        // ARAC is made and dropped in each pass, so the empty case does not see the 5, 42 and 17
        // of the first pass.
        sql(QStringLiteral("CREATE TABLE ARAC (AKAYNO INTEGER NOT NULL, TEKSICNO INTEGER)"));
        for (int n : v.numbers)
            sql(QStringLiteral("INSERT INTO ARAC (AKAYNO) VALUES (?)"), {n});
        // 999 lies above every case's highest number, so the check must lower the generator as
        // well as raise it: 999 has to come back as 42, or as 0.
        db::setGenerator(*connection, QStringLiteral("GEN_AKAYNO"), 999);
        QStringList lines;
        EXPECT_EQ(db::checkVehicleGenerator(*connection, [&](const QString& l) { lines << l; }), v.expected);
        EXPECT_EQ(generator(*connection), v.expected);
        // Only the closing line is reported, whatever the number of rows.
        EXPECT_EQ(lines, QStringList{QStringLiteral("Generatör Kontrol&Düzeltme İşlemi Sona Erdi..")});
        sql(QStringLiteral("DROP TABLE ARAC"));
    }
}

TEST_F(Maintenance, GeneratorCheckWithoutTheVehicleTableFailsAndLeavesTheGenerator) {
    db::setGenerator(*connection, QStringLiteral("GEN_AKAYNO"), 7);
    // The fixture's database has no ARAC, so the check throws, and the generator keeps the 7 set
    // just before.
    EXPECT_THROW(db::checkVehicleGenerator(*connection), db::DbError);
    EXPECT_EQ(generator(*connection), 7);
}

TEST_F(Maintenance, IdentityRepairLeavesAnExistingTableAsItIs) {
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (1, 'G', 'ALİ')"));
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (2, 'G', 'AYŞE')"));
    sql(QStringLiteral("INSERT INTO KIMLIK (TEKSICNO, DYER) VALUES (1, 'SİVAS')"));
    QStringList lines;
    const db::IdentityTableResult r =
        db::repairIdentityTable(*connection, [&](const QString& l) { lines << l; });
    // KIMLIK already exists in the fixture's database, so nothing is copied: holder 2 gets no row,
    // and the row put in by hand is the only one left.
    EXPECT_TRUE(r.existed);
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK")).toInt(), 1);
    EXPECT_EQ(lines, QStringList{QStringLiteral("İşlem uzun sürebilir, Lütfen Bekleyiniz... ")});
}

// A holder table of the layout before the identity data had its own table.
class IdentityRepair : public tests::DatabaseTest {
  protected:
    // Turns the fixture back into the older shape: KIMLIK is dropped and SICIL gets the identity
    // columns itself. Holder 1 fills every one of them, holder 2 none, so the copy is checked both
    // with values and with nulls.
    void SetUp() override {
        tests::DatabaseTest::SetUp();
        sql(QStringLiteral("DROP TABLE KIMLIK"));
        sql(QStringLiteral("ALTER TABLE SICIL ADD CINS VARCHAR(1), ADD DYER VARCHAR(20), ADD DTAR DATE, "
                           "ADD UY VARCHAR(10), ADD ILKOD VARCHAR(2), ADD ILCE SMALLINT"));
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, CINS, DYER, DTAR, UY, ILKOD, ILCE) "
                           "VALUES (1, 'G', 'ÇAĞLA', 'K', 'ŞIRNAK', '1980-02-29', 'TC', '73', 4)"));
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (2, 'T', 'ÖZ GIDA')"));
    }
    // Looks the name up in the catalogue instead of selecting from the table, so a missing table
    // gives false rather than an error.
    bool identityTableExists() {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME='KIMLIK'"))
                   .toInt() == 1;
    }
};

TEST_F(IdentityRepair, CreatesTheTableAndCopiesEveryHolder) {
    const db::IdentityTableResult r = db::repairIdentityTable(*connection);
    EXPECT_FALSE(r.existed);
    EXPECT_EQ(r.rows, 2);
    QSqlQuery q =
        db::run(*connection, QStringLiteral("SELECT TEKSICNO, CINS, DYER, DTAR, UY, ILKOD, ILCE, ANA "
                                            "FROM KIMLIK ORDER BY TEKSICNO"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toString(), "K");
    EXPECT_EQ(q.value(2).toString(), "ŞIRNAK");
    EXPECT_EQ(q.value(3).toDate(), QDate(1980, 2, 29));
    EXPECT_EQ(q.value(4).toString(), "TC");
    EXPECT_EQ(q.value(5).toString(), "73");
    EXPECT_EQ(q.value(6).toInt(), 4);
    // ANA is not among the columns added to SICIL, so the copy leaves it null.
    EXPECT_TRUE(q.value(7).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    // Holder 2 had no identity values, so its row holds nulls.
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_TRUE(q.value(6).isNull()); // no district invented
    EXPECT_FALSE(q.next());
}

TEST_F(IdentityRepair, AFailingCopyLeavesNoTableSoThatTheCommandCanRunAgain) {
    // A value the identity table cannot take (UY holds two characters there).
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, UY) VALUES (3, 'G', 'UZUN', 'TCXYZ')"));
    // The five characters of UY do not fit, so the copy throws; since no KIMLIK is left
    // afterwards, the creation and the copy are undone together.
    EXPECT_THROW(db::repairIdentityTable(*connection), db::DbError);
    EXPECT_FALSE(identityTableExists());

    // Once the value fits, the same command runs again from the start and copies all three
    // holders.
    sql(QStringLiteral("UPDATE SICIL SET UY='TC' WHERE TEKSICNO=3"));
    const db::IdentityTableResult r = db::repairIdentityTable(*connection);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK")).toInt(), 3);
}

// The current SICIL has no identity columns, yet each holder still gets a KIMLIK row keyed by its
// TEKSICNO.
TEST_F(Maintenance, IdentityRepairOnTheCurrentHolderTableGivesEveryHolderItsRow) {
    sql(QStringLiteral("DROP TABLE KIMLIK"));
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (10, 'G', 'ALİ')"));
    const db::IdentityTableResult r = db::repairIdentityTable(*connection);
    EXPECT_EQ(r.rows, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEKSICNO FROM KIMLIK")).toInt(), 10);
}

TEST_F(Maintenance, IndexCheckRefreshesStaleStatisticsAndValidates) {
    // An index made on an empty table keeps the selectivity of an empty table until refreshed.
    sql(QStringLiteral("CREATE TABLE BUYUYEN (SNO INTEGER NOT NULL, GRUP INTEGER)"));
    // The index is made while the table is empty, so its stored selectivity is 0.
    sql(QStringLiteral("CREATE INDEX IX_BUYUYEN_NO ON BUYUYEN (SNO)"));
    sql(QStringLiteral("CREATE INDEX IX_BUYUYEN_GRUP ON BUYUYEN (GRUP)"));
    // GRUP would hold only 5 values (MOD 5); its index is switched off so the check has an
    // inactive index to report.
    sql(QStringLiteral("ALTER INDEX IX_BUYUYEN_GRUP INACTIVE"));
    // Puts in 500 rows with SNO from 0 to 499, all different, so the true selectivity of
    // IX_BUYUYEN_NO is 1/500 = 0.002 while the catalogue still says 0.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
                       "INSERT INTO BUYUYEN VALUES (:I, MOD(:I, 5)); I = I + 1; END END"));
    QStringList lines;
    const db::IndexCheckResult r = db::checkIndexes(*connection, [&](const QString& l) { lines << l; });

    const auto it = std::find_if(r.indexes.cbegin(), r.indexes.cend(),
                                 [](const auto& i) { return i.name == QLatin1String("IX_BUYUYEN_NO"); });
    ASSERT_NE(it, r.indexes.cend());
    EXPECT_EQ(it->table, "BUYUYEN");
    // before is what the catalogue held, after is what the check computed; the catalogue query
    // that follows shows the new value was also stored.
    EXPECT_EQ(it->before, 0);
    EXPECT_NEAR(it->after, 1.0 / 500, 1e-6);
    EXPECT_NEAR(
        scalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME='IX_BUYUYEN_NO'"))
            .toDouble(),
        1.0 / 500, 1e-6);
    // PK_SICIL among the results shows that key indexes are checked too, not only the plain ones.
    EXPECT_TRUE(std::any_of(r.indexes.cbegin(), r.indexes.cend(),
                            [](const auto& i) { return i.name == QLatin1String("PK_SICIL"); }));
    EXPECT_EQ(r.inactive, QStringList{QStringLiteral("IX_BUYUYEN_GRUP")});
    EXPECT_TRUE(r.validation.errors.isEmpty()) << r.validation.errors.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Kullanılmayan (pasif) indeks: IX_BUYUYEN_GRUP")));
    // The validation line comes last, after every index line.
    EXPECT_EQ(lines.constLast(), QStringLiteral("Doğrulama: hasar bulunmadı."));
}

// An upgraded database gets the kept counts of the licences from the command, and a second run
// brings counts that went wrong back in line with the licences.
TEST_F(Maintenance, IndexCheckMakesAndRefillsTheKeptTables) {
    // The trigger goes first because it depends on the table; without both the fixture looks like
    // an upgraded database lacking ISACMASAY.
    sql(QStringLiteral("DROP TRIGGER ISACMASAY_ISACMA"));
    sql(QStringLiteral("DROP TABLE ISACMASAY"));
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (10, 'G', 'ALİ')"));
    // k = 1, 2, 3 gives ISKOD 1, 0, 1 with the same SINIF and SNF, so there are two keys: ISKOD 0
    // once and ISKOD 1 twice, which gives the 2 rows of the report and the sums 0:1 1:2.
    for (int k = 1; k <= 3; ++k)
        sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,SNO,YIL,TEKSICNO,ISKOD,SINIF,SNF,UNVANI) "
                           "VALUES (?,?,'2026',10,?,'0','1','X')"),
            {k, k, k % 2});
    // Adds ADET per ISKOD, so the check holds however many rows the table keeps for a key.
    const auto sums = [&] {
        return scalar(QStringLiteral("SELECT LIST(ISKOD||':'||S, ' ') FROM (SELECT ISKOD,SUM(ADET) S FROM "
                                     "ISACMASAY GROUP BY ISKOD ORDER BY ISKOD)"))
            .toString();
    };
    QStringList lines;
    const db::IndexCheckResult r = db::checkIndexes(*connection, [&](const QString& l) { lines << l; });
    EXPECT_EQ(r.kept.created, QStringList{"ISACMASAY"});
    EXPECT_TRUE(lines.contains(QStringLiteral("Yardımcı tablo oluşturuldu: ISACMASAY (ISACMA)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Yardımcı tablo dolduruldu: ISACMASAY (2 satır)")));
    EXPECT_EQ(sums(), QStringLiteral("0:1 1:2"));

    // Spoils the counts by removing the ISKOD 1 rows; the second run makes no table, yet refills
    // it, and 1:2 comes back.
    sql(QStringLiteral("DELETE FROM ISACMASAY WHERE ISKOD=1"));
    lines.clear();
    EXPECT_TRUE(db::checkIndexes(*connection, [&](const QString& l) { lines << l; }).kept.created.isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("Yardımcı tablo dolduruldu: ISACMASAY (2 satır)")));
    EXPECT_EQ(sums(), QStringLiteral("0:1 1:2"));
}

// At start only small tables get their stale statistics recomputed; a table that is still empty
// has nothing stale, and a table at the row limit waits for the command.
TEST_F(Maintenance, StartRefreshesStaleStatisticsOfSmallTablesOnly) {
    sql(QStringLiteral("CREATE TABLE KUCUK (SNO INTEGER NOT NULL)"));
    sql(QStringLiteral("CREATE TABLE BUYUK (SNO INTEGER NOT NULL)"));
    sql(QStringLiteral("CREATE TABLE BOS (SNO INTEGER NOT NULL)"));
    sql(QStringLiteral("CREATE INDEX IX_KUCUK ON KUCUK (SNO)"));
    sql(QStringLiteral("CREATE INDEX IX_BUYUK ON BUYUK (SNO)"));
    sql(QStringLiteral("CREATE INDEX IX_BOS ON BOS (SNO)"));
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 300) DO BEGIN "
                       "INSERT INTO BUYUK VALUES (:I); IF (I < 40) THEN INSERT INTO KUCUK VALUES (:I); "
                       "I = I + 1; END END"));
    const auto statistics = [&](const char* index) {
        return scalar(QStringLiteral(
                          "SELECT COALESCE(RDB$STATISTICS, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME='%1'")
                          .arg(QLatin1String(index)))
            .toDouble();
    };
    ASSERT_EQ(statistics("IX_KUCUK"), 0) << "made on an empty table";

    // With the row limit at 100, KUCUK's 40 rows are under it and its statistics become 1/40 =
    // 0.025. BUYUK's 300 rows are over it, and BOS, still empty, has nothing stale.
    const QStringList refreshed = db::refreshStaleStatistics(*connection, 100, 1000);
    EXPECT_TRUE(refreshed.contains(QStringLiteral("IX_KUCUK"))) << refreshed.join(' ').toStdString();
    EXPECT_FALSE(refreshed.contains(QStringLiteral("IX_BUYUK")));
    EXPECT_FALSE(refreshed.contains(QStringLiteral("IX_BOS")));
    EXPECT_NEAR(statistics("IX_KUCUK"), 1.0 / 40, 1e-6);
    EXPECT_EQ(statistics("IX_BUYUK"), 0);

    // A last argument of 0 leaves no time for any refresh, so the list is empty even for tables
    // under the limit.
    EXPECT_TRUE(db::refreshStaleStatistics(*connection, 100, 0).isEmpty()) << "no time, nothing done";
    // With the limit raised to 1000, BUYUK's 300 rows fall under it and its index is refreshed.
    EXPECT_TRUE(db::refreshStaleStatistics(*connection, 1000, 1000).contains(QStringLiteral("IX_BUYUK")));
}

// The creation script's index statements, read as the maintenance command reads them.
TEST(SchemaIndexes, ReadsNameTableAndColumnsOfEveryKindOfIndexStatement) {
    struct Case {
        const char* statement;
        const char* name;
        const char* table;
        QStringList columns;
    };
    // The cases cover plain, descending and unique index statements, and a lower-case one with no
    // space before the parenthesis, whose names come back upper-cased. For computed indexes the
    // columns are the identifiers of the expression, in the order first met and each once; UPPER
    // and the quoted text are not taken. A statement that makes no index gives empty fields.
    const Case cases[] = {
        {"CREATE INDEX IX_ISACMA_YIL_UNVANI ON ISACMA (YIL, UNVANI)",
         "IX_ISACMA_YIL_UNVANI",
         "ISACMA",
         {"YIL", "UNVANI"}},
        {"CREATE DESCENDING INDEX IX_TATIL_TNO_DESC ON TATIL (TNO)", "IX_TATIL_TNO_DESC", "TATIL", {"TNO"}},
        {"create unique asc index ix_a on t(a,b)", "IX_A", "T", {"A", "B"}},
        {"CREATE INDEX IX_SICIL_SOYADI_ADI_TEXT ON SICIL COMPUTED BY (SOYADI||' '||ADI)",
         "IX_SICIL_SOYADI_ADI_TEXT",
         "SICIL",
         {"SOYADI", "ADI"}},
        {"CREATE INDEX IX_X ON SICIL COMPUTED (UPPER(ADI)||'SOYADI X'||ADI)", "IX_X", "SICIL", {"ADI"}},
        {"CREATE TABLE T (A INTEGER)", "", "", {}},
        {"CREATE GENERATOR GEN_INDEX", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const db::IndexDefinition d = db::indexDefinition(QString::fromUtf8(c.statement));
        EXPECT_EQ(d.name, c.name);
        EXPECT_EQ(d.table, c.table);
        EXPECT_EQ(d.columns, c.columns);
    }
    // Every index statement of the script is read, and those the lists rely on are among them.
    const QList<db::IndexDefinition> all = db::schemaIndexes();
    QStringList names;
    for (const db::IndexDefinition& d : all)
        names << d.name;
    for (const char* name : {"IX_ISACMA_YIL_UNVANI", "IX_SICIL_TUR_TEKSICNO", "IX_DEPO_DKOD_DESC",
                             "IX_SICIL_ADI_SOYADI_TEXT", "IX_TATIL_KAYNO"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;
}

// The names of the indexes that are not those of a key or a constraint.
QStringList indexNames(const db::Connection& c) {
    QStringList names;
    // Leaves out system indexes and those that back a key or constraint, so primary and foreign
    // key indexes never enter the comparisons; TRIM strips the padding of the fixed-width name.
    QSqlQuery q = db::run(c, QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I "
                                            "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0)=0 AND NOT EXISTS (SELECT 1 "
                                            "FROM RDB$RELATION_CONSTRAINTS RC WHERE "
                                            "RC.RDB$INDEX_NAME=I.RDB$INDEX_NAME) ORDER BY 1"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

QStringList indexLines(const db::Connection& c) {
    return tests::schemaDescription(c).filter(QRegularExpression(QStringLiteral("^(UNIQUE )?INDEX ")));
}

TEST_F(Maintenance, NewDatabaseHasEveryIndexAndNothingIsCreated) {
    const QStringList before = indexNames(*connection);
    QStringList lines;
    const db::MissingIndexes r = db::createMissingIndexes(*connection, [&](const QString& l) { lines << l; });
    EXPECT_TRUE(r.created.isEmpty());
    EXPECT_TRUE(r.skipped.isEmpty());
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_EQ(lines,
              QStringList{QStringLiteral("Programın indekslerinin hepsi var, yeni indeks oluşturulmadı.")});
    // The names are unchanged, so the command touched nothing on a database that already had every
    // index.
    EXPECT_EQ(indexNames(*connection), before);
}

// The oldest database brought to the current version by the upgrade steps lacks the list
// indexes; the command gives it exactly those a new database has, and a second run nothing.
TEST(MissingIndexes, UpgradedDatabaseGetsTheIndexesOfANewDatabase) {
    const QString path = tests::legacyDatabase(tests::Legacy::Own);
    tests::RecordingUpgrade upgrade;
    // Each start opens its own connection and runs the version check, stopping at the first GoOn;
    // the version assertion below requires that these starts reached kSchemaVersion.
    for (int start = 0; start < 3; ++start) {
        db::Connection c(QStringLiteral("indexes-upgrade"));
        c.open(tests::ownDatabaseParams(path));
        if (db::VERKONT(c, false, upgrade) == db::VersionCheck::GoOn) break;
    }
    db::Connection upgraded(QStringLiteral("indexes-upgraded"));
    upgraded.open(tests::ownDatabaseParams(path));
    db::Connection fresh(QStringLiteral("indexes-fresh"));
    fresh.open(tests::ownDatabaseParams(tests::freshDatabase()));
    {
        QSqlQuery q = db::run(upgraded, QStringLiteral("SELECT VER FROM RTANIM"));
        ASSERT_TRUE(q.next());
        ASSERT_EQ(q.value(0).toString(), QLatin1String(db::kSchemaVersion));
    }

    const QStringList before = indexNames(upgraded);
    QStringList expected;
    // The expected indexes are those the fresh database has and the upgraded one lacks.
    for (const QString& name : indexNames(fresh))
        if (!before.contains(name)) expected << name;
    // An empty list would let the test pass with nothing to make, so it has to hold at least one
    // name.
    ASSERT_FALSE(expected.isEmpty()) << "the upgrade made the list indexes itself";

    QStringList lines;
    const db::MissingIndexes r = db::createMissingIndexes(upgraded, [&](const QString& l) { lines << l; });
    QStringList created = r.created;
    // Sorted because created comes in the command's order while expected follows the name order of
    // indexNames.
    created.sort();
    EXPECT_EQ(created, expected);
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_TRUE(r.skipped.isEmpty());
    // Comparing index lines rather than names shows each index was made on the same table and
    // columns as in a new database.
    EXPECT_EQ(indexLines(upgraded), indexLines(fresh));
    EXPECT_TRUE(lines.contains(QStringLiteral("İndeks oluşturuldu: IX_ISACMA_YIL_UNVANI (ISACMA)")));
    EXPECT_EQ(lines.constLast(),
              QStringLiteral("%1 indeks oluşturuldu, 0 indeks oluşturulamadı.").arg(expected.size()));

    const db::MissingIndexes again = db::createMissingIndexes(upgraded);
    EXPECT_TRUE(again.created.isEmpty());
    EXPECT_TRUE(again.failed.isEmpty());
}

// An older shape without a column an index needs: that index is left out, the others made.
TEST_F(Maintenance, IndexOnAColumnThisDatabaseLacksIsSkipped) {
    // The index goes before its column, since a column an index still uses cannot be dropped;
    // IX_ISACMA_VERTAR then has nothing to stand on and must be skipped.
    sql(QStringLiteral("DROP INDEX IX_ISACMA_VERTAR"));
    sql(QStringLiteral("ALTER TABLE ISACMA DROP VERTAR"));
    sql(QStringLiteral("DROP INDEX IX_TATIL_TARIH"));
    // An index is known by its name: one of the program's names made otherwise stays as it is,
    // and the office's own indexes are not touched.
    sql(QStringLiteral("DROP INDEX IX_ISACMA_YIL_SNO_DESC"));
    // Same name, other column: the command goes by name, so this index stays on KAYNO and is
    // neither made again nor changed.
    sql(QStringLiteral("CREATE INDEX IX_ISACMA_YIL_SNO_DESC ON ISACMA (KAYNO)"));
    sql(QStringLiteral("CREATE INDEX IX_BELEDIYE_KENDI ON ISACMA (YIL)"));
    // The expected lines are those present now plus the one IX_TATIL_TARIH should bring back; both
    // lists are sorted because the description's order need not match.
    QStringList expectedLines = indexLines(*connection) << QStringLiteral("INDEX TATIL (TARIH)");
    expectedLines.sort();
    QStringList lines;
    const db::MissingIndexes r = db::createMissingIndexes(*connection, [&](const QString& l) { lines << l; });
    EXPECT_EQ(r.created, QStringList{"IX_TATIL_TARIH"});
    EXPECT_EQ(r.skipped, QStringList{"IX_ISACMA_VERTAR"});
    EXPECT_TRUE(r.failed.isEmpty());
    QStringList indexesAfter = indexLines(*connection);
    indexesAfter.sort();
    EXPECT_EQ(indexesAfter, expectedLines) << "nothing else changed";
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "İndeks bu veritabanının tablosuna uymuyor, oluşturulmadı: IX_ISACMA_VERTAR (ISACMA)")));
    // The summary counts 1 made, 0 failed and 1 skipped.
    EXPECT_EQ(lines.constLast(), QStringLiteral("1 indeks oluşturuldu, 0 indeks oluşturulamadı. 1 indeks bu "
                                                "veritabanına uymadığı için atlandı."));
}

// A table in use by another workstation's open transaction refuses its index; the indexes of
// the other tables are made and stay, and the next run makes the refused one.
TEST_F(Maintenance, IndexRefusedOnATableInUseIsReportedAndTheOthersAreCreated) {
    sql(QStringLiteral("DROP INDEX IX_TATIL_TARIH"));
    sql(QStringLiteral("DROP INDEX IX_ISACMA_VERTAR"));
    sql(QStringLiteral("DROP INDEX IX_ISTUR_ISTUR"));
    db::Connection other(QStringLiteral("indexes-other-workstation"));
    other.open(tests::ownDatabaseParams(dbPath));
    {
        // The insert stays uncommitted while t is open, which is what makes TATIL refuse its
        // index.
        db::UpdateTransaction t(other);
        db::run(other, QStringLiteral("INSERT INTO TATIL (TNO, SNO, TARIH) VALUES (9001, 1, CURRENT_DATE)"));
        QStringList lines;
        const db::MissingIndexes r =
            db::createMissingIndexes(*connection, [&](const QString& l) { lines << l; });
        // The two indexes on tables free of the open transaction are made despite the failure on
        // TATIL.
        EXPECT_EQ(r.created, (QStringList{"IX_ISTUR_ISTUR", "IX_ISACMA_VERTAR"}));
        ASSERT_EQ(r.failed.size(), 1);
        EXPECT_EQ(r.failed[0].first, "IX_TATIL_TARIH");
        EXPECT_TRUE(r.failed[0].second.startsWith(QStringLiteral("tablo başka bir iş istasyonunun")))
            << r.failed[0].second.toStdString();
        // The report line joins the index name, its table and the reason the result gives.
        EXPECT_TRUE(lines.contains(QStringLiteral("İndeks oluşturulamadı: IX_TATIL_TARIH (TATIL): ") +
                                   r.failed[0].second));
        EXPECT_EQ(lines.constLast(), QStringLiteral("2 indeks oluşturuldu, 1 indeks oluşturulamadı."));
        // Committing releases TATIL, so the next run below can make the refused index.
        t.commit();
    }
    // An index made in the run that also had a failure stays in place.
    EXPECT_TRUE(indexNames(*connection).contains(QStringLiteral("IX_ISACMA_VERTAR")));
    QStringList again;
    EXPECT_EQ(db::createMissingIndexes(*connection, [&](const QString& l) { again << l; }).created,
              QStringList{"IX_TATIL_TARIH"})
        << again.join('\n').toStdString();
}

// A unique index whose values repeat in the rows is refused with its reason; the next is made.
TEST_F(Maintenance, UniqueIndexOverRepeatedValuesIsReportedAndTheNextIsCreated) {
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (1, 'G', 'ALİ')"));
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (2, 'G', 'ALİ')"));
    // Passing these two definitions as the third argument limits the command to them instead of
    // the script's. The two holders above share ADI ALİ, so the unique index cannot be made, and
    // the plain one after it must still be made.
    const QList<db::IndexDefinition> definitions{
        db::indexDefinition(QStringLiteral("CREATE UNIQUE INDEX IX_SICIL_ADI_TEK ON SICIL (ADI)")),
        db::indexDefinition(QStringLiteral("CREATE INDEX IX_SICIL_ADI_DENEME ON SICIL (ADI)"))};
    const db::MissingIndexes r = db::createMissingIndexes(*connection, {}, definitions);
    EXPECT_EQ(r.created, QStringList{"IX_SICIL_ADI_DENEME"});
    ASSERT_EQ(r.failed.size(), 1);
    EXPECT_EQ(r.failed[0].first, "IX_SICIL_ADI_TEK");
    EXPECT_TRUE(r.failed[0].second.startsWith(QStringLiteral("tablodaki kayıtlarda aynı değer")))
        << r.failed[0].second.toStdString();
    // The refused unique index leaves nothing behind in the catalogue.
    EXPECT_FALSE(indexNames(*connection).contains(QStringLiteral("IX_SICIL_ADI_TEK")));
}

} // namespace
