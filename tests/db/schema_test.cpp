/*
 * Tests that a newly created database has the expected user tables, generators, version row,
 * character set, reference data, rights and column-by-column shape. They also check that
 * createDatabase refuses an existing file or a missing folder, and that splitScript cuts a script
 * into statements. The NewDatabase tests share the DatabaseTest fixture's connection. The
 * CreateDatabase tests make their own files and connections. The shape test compares the database
 * with a golden text file, or rewrites that file when DERIVO_UPDATE_GOLDEN is set.
 */
#include <db/connection.h>
#include <db/db_error.h>
#include <db/schema.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/schema_description.h>
#include <support/test_paths.h>

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

using NewDatabase = tests::DatabaseTest;

// Collects the first column of every row as trimmed text, because Firebird system-table names come
// back padded with blanks.
QStringList rows(db::Connection& c, const QString& sql) {
    QStringList l;
    QSqlQuery q = db::run(c, sql);
    while (q.next())
        l << q.value(0).toString().trimmed();
    return l;
}

TEST_F(NewDatabase, HoldsEveryTableOfTheSystemAndNoOther) {
    // COALESCE counts a null system flag as zero, so only user tables are listed.
    QStringList tables = rows(
        *connection,
        QStringLiteral("SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0"));
    // The query has no ORDER BY, so the names are sorted here to match the alphabetical expected
    // list.
    tables.sort();
    const QStringList expected{"ADRES",      "CADDE",     "DEPO",       "EIZLEM", "IL",     "ILCE",
                               "ISACMA",     "ISACMASAY", "ISTUR",      "IZLEM",  "KIMLIK", "MAHALLE",
                               "MESLEK",     "RIGHTS",    "RTANIM",     "RTUR",   "SABLON", "SICIL",
                               "SICILKOPUK", "TATIL",     "TATILKOPUK", "USERS"};
    EXPECT_EQ(tables, expected);
}

TEST_F(NewDatabase, HasTheGeneratorsOfTheSystem) {
    const QStringList generators = rows(
        *connection,
        QStringLiteral("SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0"));
    // Only presence is checked, so extra user generators do not fail the test.
    for (const char* g :
         {"GEN_TEKSICNO", "GEN_IKAYNO", "GEN_MAHKOD", "GEN_CADKOD", "GEN_MESKOD", "GEN_AKAYNO"})
        EXPECT_TRUE(generators.contains(QLatin1String(g))) << g;
}

TEST_F(NewDatabase, IsAtTheCurrentSchemaVersionWithTheDefaults) {
    // COUNT(*) OVER () repeats the table's row count on each row, so one fetch checks both the
    // values and that the table has a single row.
    QSqlQuery q = db::run(*connection, QStringLiteral("SELECT VER, UDUR, COUNT(*) OVER () FROM RTANIM"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QLatin1String(db::kSchemaVersion));
    EXPECT_EQ(q.value(1).toString(), "0");
    EXPECT_EQ(q.value(2).toInt(), 1) << "exactly one institution row";
}

TEST_F(NewDatabase, UsesDialectThreeAndTheTurkishCharacterSetAndCollation) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE")).toString(),
              "WIN1254");
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRIM(RDB$DEFAULT_COLLATE_NAME) FROM RDB$CHARACTER_SETS "
                                    "WHERE RDB$CHARACTER_SET_NAME='WIN1254'"))
                  .toString(),
              "PXW_TURK");
}

TEST_F(NewDatabase, ReferenceDataIsComplete) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM IL")).toInt(), 81);
    // The codes are text, so MIN and MAX give "01" and "81" only when codes are zero-padded to two
    // characters.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MIN(ILKOD)||'-'||MAX(ILKOD) FROM IL")).toString(), "01-81");
    EXPECT_EQ(scalar(QStringLiteral("SELECT ILADI FROM IL WHERE ILKOD='34'")).toString(),
              QStringLiteral("İSTANBUL"));
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ILCE")).toInt(), 900);
    // Counts districts whose province code has no row in IL; zero means no orphan districts.
    EXPECT_EQ(
        scalar(QStringLiteral(
                   "SELECT COUNT(*) FROM ILCE C WHERE NOT EXISTS (SELECT 1 FROM IL WHERE IL.ILKOD=C.ILKOD)"))
            .toInt(),
        0);
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM RTUR")).toInt(), 0);
}

TEST_F(NewDatabase, ServiceUserHasARightsRowForEveryFormKey) {
    EXPECT_EQ(scalar(QStringLiteral("SELECT HNO FROM USERS WHERE USR='TEZU'")).toInt(), 1);
    const int keys =
        scalar(
            QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=1 AND G='E' AND K='E' AND D='E' AND S='E'"))
            .toInt();
    // Equal counts mean every RIGHTS row belongs to HNO 1 with all four flags set to 'E'.
    EXPECT_EQ(keys, scalar(QStringLiteral("SELECT COUNT(*) FROM RIGHTS")).toInt());
    EXPECT_GE(keys, 20);
}

// The shape of a new database, column by column. When the shape changes on purpose, run the
// test program with DERIVO_UPDATE_GOLDEN=1 and review the difference of the golden file.
TEST_F(NewDatabase, ShapeMatchesTheGoldenDescription) {
    const QStringList actual = tests::schemaDescription(*connection);
    const QString goldenPath = QStringLiteral(DERIVO_DB_GOLDEN) + QStringLiteral("/schema-23.001.txt");
    QFile golden(goldenPath);
    // With the variable set, the golden file is rewritten from the actual description and the test
    // returns without comparing.
    if (qEnvironmentVariableIsSet("DERIVO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly | QIODevice::Truncate));
        golden.write((actual.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << goldenPath.toStdString();
    // SkipEmptyParts drops the empty piece after the final newline that the update mode writes.
    const QStringList expected =
        QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Two one-way checks report each missing and each unexpected line on its own; line order does
    // not matter.
    for (const QString& line : expected)
        EXPECT_TRUE(actual.contains(line)) << "missing: " << line.toStdString();
    for (const QString& line : actual)
        EXPECT_TRUE(expected.contains(line)) << "unexpected: " << line.toStdString();
}

TEST(CreateDatabase, RefusesAnExistingFileAndLeavesItUnchanged) {
    const QString path = tests::freshDatabase(tests::Template::Demo);
    // The size is recorded to show that the refused creation did not touch the file.
    const qint64 size = QFileInfo(path).size();
    EXPECT_THROW(db::createDatabase(path), db::DbError);
    EXPECT_EQ(QFileInfo(path).size(), size);
    db::Connection c(QStringLiteral("existing"));
    c.open(tests::ownDatabaseParams(path));
    // next() returning true compares greater than false, so this checks that the existing database
    // still opens and answers a query.
    EXPECT_GT(db::run(c, QStringLiteral("SELECT COUNT(*) FROM SICIL")).next(), false);
}

TEST(CreateDatabase, FolderThatDoesNotExistLeavesNoFileBehind) {
    // The "yok" subfolder is never created, so creation must fail before any file appears.
    const QString path = tests::newFolder() + QStringLiteral("/yok/DERIVO.GDB");
    EXPECT_THROW(db::createDatabase(path), db::DbError);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(CreateDatabase, DemonstrationDataHasHoldersWithIdentityAndAddressRows) {
    db::Connection c(QStringLiteral("demo"));
    c.open(tests::ownDatabaseParams(tests::freshDatabase(tests::Template::Demo)));
    QSqlQuery q = db::run(
        c, QStringLiteral(
               "SELECT (SELECT COUNT(*) FROM SICIL), (SELECT COUNT(*) FROM SICIL S WHERE EXISTS (SELECT 1 "
               "FROM KIMLIK K WHERE "
               "K.TEKSICNO=S.TEKSICNO) AND EXISTS (SELECT 1 FROM ADRES A WHERE A.TEKSICNO=S.TEKSICNO)), "
               "(SELECT COUNT(*) FROM ISACMA), (SELECT MAX(TEKSICNO) FROM SICIL) FROM RDB$DATABASE"));
    ASSERT_TRUE(q.next());
    EXPECT_GT(q.value(0).toInt(), 0);
    EXPECT_EQ(q.value(1).toInt(), q.value(0).toInt());
    EXPECT_GT(q.value(2).toInt(), 0);
    // An increment of 0 reads the generator without advancing it, so equality with the highest
    // TEKSICNO means the next number handed out is one above it.
    EXPECT_EQ(db::GEN_ID(c, QStringLiteral("GEN_TEKSICNO"), 0), q.value(3).toLongLong())
        << "the generator hands out the number after the highest holder";
}

TEST(SplitScript, StatementsEndAtASemicolonAtTheEndOfALine) {
    // The "--" comment lines are dropped, and the CREATE keeps its inner newlines. The ';' inside
    // 'a;b' is not at a line end, so it does not split. The last statement ends without a
    // semicolon and still counts, giving three statements.
    const QStringList s =
        db::splitScript(QStringLiteral("-- yorum\nCREATE TABLE A (\n  X INTEGER\n);\n\n  -- başka\nINSERT "
                                       "INTO A VALUES (1);\nSELECT 'a;b' FROM A"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE A (\n  X INTEGER\n)"));
    EXPECT_EQ(s[1], QStringLiteral("INSERT INTO A VALUES (1)"));
    EXPECT_EQ(s[2], QStringLiteral("SELECT 'a;b' FROM A"));
}

} // namespace
