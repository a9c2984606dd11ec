#include <db/db_error.h>
#include <db/maintenance.h>
#include <db/statements.h>
#include <support/database_fixture.h>

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using Maintenance = tests::DatabaseTest;

qint64 generator(db::Connection& c) {
    return db::GEN_ID(c, QStringLiteral("GEN_AKAYNO"), 0);
}

struct VehicleCase {
    const char* name;
    QList<int> numbers;
    qint64 expected;
};

TEST_F(Maintenance, GeneratorCheckSetsTheVehicleGeneratorToTheHighestRecordNumber) {
    const VehicleCase cases[] = {{"rows", {5, 42, 17}, 42}, {"empty", {}, 0}};
    for (const VehicleCase& v : cases) {
        SCOPED_TRACE(v.name);
        sql(QStringLiteral("CREATE TABLE ARAC (AKAYNO INTEGER NOT NULL, TEKSICNO INTEGER)"));
        for (int n : v.numbers)
            sql(QStringLiteral("INSERT INTO ARAC (AKAYNO) VALUES (?)"), {n});
        db::setGenerator(*connection, QStringLiteral("GEN_AKAYNO"), 999);
        QStringList lines;
        EXPECT_EQ(db::checkVehicleGenerator(*connection, [&](const QString& l) { lines << l; }), v.expected);
        EXPECT_EQ(generator(*connection), v.expected);
        EXPECT_EQ(lines, QStringList{QStringLiteral("Generatör Kontrol&Düzeltme İşlemi Sona Erdi..")});
        sql(QStringLiteral("DROP TABLE ARAC"));
    }
}

TEST_F(Maintenance, GeneratorCheckWithoutTheVehicleTableFailsAndLeavesTheGenerator) {
    db::setGenerator(*connection, QStringLiteral("GEN_AKAYNO"), 7);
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
    EXPECT_TRUE(r.existed);
    EXPECT_EQ(r.rows, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK")).toInt(), 1);
    EXPECT_EQ(lines, QStringList{QStringLiteral("İşlem uzun sürebilir, Lütfen Bekleyiniz... ")});
}

// A holder table of the layout before the identity data had its own table.
class IdentityRepair : public tests::DatabaseTest {
  protected:
    void SetUp() override {
        tests::DatabaseTest::SetUp();
        sql(QStringLiteral("DROP TABLE KIMLIK"));
        sql(QStringLiteral("ALTER TABLE SICIL ADD CINS VARCHAR(1), ADD DYER VARCHAR(20), ADD DTAR DATE, "
                           "ADD UY VARCHAR(10), ADD ILKOD VARCHAR(2), ADD ILCE SMALLINT"));
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, CINS, DYER, DTAR, UY, ILKOD, ILCE) "
                           "VALUES (1, 'G', 'ÇAĞLA', 'K', 'ŞIRNAK', '1980-02-29', 'TC', '73', 4)"));
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI) VALUES (2, 'T', 'ÖZ GIDA')"));
    }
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
    EXPECT_TRUE(q.value(7).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_TRUE(q.value(6).isNull()); // no district invented
    EXPECT_FALSE(q.next());
}

TEST_F(IdentityRepair, AFailingCopyLeavesNoTableSoThatTheCommandCanRunAgain) {
    // A value the identity table cannot take (UY holds two characters there).
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, UY) VALUES (3, 'G', 'UZUN', 'TCXYZ')"));
    EXPECT_THROW(db::repairIdentityTable(*connection), db::DbError);
    EXPECT_FALSE(identityTableExists());

    sql(QStringLiteral("UPDATE SICIL SET UY='TC' WHERE TEKSICNO=3"));
    const db::IdentityTableResult r = db::repairIdentityTable(*connection);
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK")).toInt(), 3);
}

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
    sql(QStringLiteral("CREATE INDEX IX_BUYUYEN_NO ON BUYUYEN (SNO)"));
    sql(QStringLiteral("CREATE INDEX IX_BUYUYEN_GRUP ON BUYUYEN (GRUP)"));
    sql(QStringLiteral("ALTER INDEX IX_BUYUYEN_GRUP INACTIVE"));
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 500) DO BEGIN "
                       "INSERT INTO BUYUYEN VALUES (:I, MOD(:I, 5)); I = I + 1; END END"));
    QStringList lines;
    const db::IndexCheckResult r = db::checkIndexes(*connection, [&](const QString& l) { lines << l; });

    const auto it = std::find_if(r.indexes.cbegin(), r.indexes.cend(),
                                 [](const auto& i) { return i.name == QLatin1String("IX_BUYUYEN_NO"); });
    ASSERT_NE(it, r.indexes.cend());
    EXPECT_EQ(it->table, "BUYUYEN");
    EXPECT_EQ(it->before, 0);
    EXPECT_NEAR(it->after, 1.0 / 500, 1e-6);
    EXPECT_NEAR(
        scalar(QStringLiteral("SELECT RDB$STATISTICS FROM RDB$INDICES WHERE RDB$INDEX_NAME='IX_BUYUYEN_NO'"))
            .toDouble(),
        1.0 / 500, 1e-6);
    EXPECT_TRUE(std::any_of(r.indexes.cbegin(), r.indexes.cend(),
                            [](const auto& i) { return i.name == QLatin1String("PK_SICIL"); }));
    EXPECT_EQ(r.inactive, QStringList{QStringLiteral("IX_BUYUYEN_GRUP")});
    EXPECT_TRUE(r.validation.errors.isEmpty()) << r.validation.errors.join('\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Kullanılmayan (pasif) indeks: IX_BUYUYEN_GRUP")));
    EXPECT_EQ(lines.constLast(), QStringLiteral("Doğrulama: hasar bulunmadı."));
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

    const QStringList refreshed = db::refreshStaleStatistics(*connection, 100, 1000);
    EXPECT_TRUE(refreshed.contains(QStringLiteral("IX_KUCUK"))) << refreshed.join(' ').toStdString();
    EXPECT_FALSE(refreshed.contains(QStringLiteral("IX_BUYUK")));
    EXPECT_FALSE(refreshed.contains(QStringLiteral("IX_BOS")));
    EXPECT_NEAR(statistics("IX_KUCUK"), 1.0 / 40, 1e-6);
    EXPECT_EQ(statistics("IX_BUYUK"), 0);

    EXPECT_TRUE(db::refreshStaleStatistics(*connection, 100, 0).isEmpty()) << "no time, nothing done";
    EXPECT_TRUE(db::refreshStaleStatistics(*connection, 1000, 1000).contains(QStringLiteral("IX_BUYUK")));
}

} // namespace
