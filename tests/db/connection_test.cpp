/*
 * Tests the database layer's statement helpers against a test database: generator reading and
 * stepping, name checks, error text, binding by position, rollback, and how Turkish text is
 * stored, sorted and refused. The fixture tests share one connection. The two plain tests open
 * their own connection: one compares signal handlers before and after opening, the other has a
 * helper process hold the file and checks the message a second opener gets.
 */
#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/test_paths.h>

#include <QProcess>
#include <QSqlQuery>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using Statements = tests::DatabaseTest;

// A step of 0 reads the current value; a step of 1 advances it first. Starting from 41 the reads
// give 41, 41, 42, 42.
TEST_F(Statements, GeneratorReadWithZeroDoesNotAdvanceWithOneDoes) {
    db::setGenerator(*connection, QStringLiteral("GEN_TEKSICNO"), 41);
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 0), 41);
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 0), 41);
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 1), 42);
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 0), 42);
}

TEST_F(Statements, GeneratorNameMustBeAnIdentifier) {
    // Both a name carrying further SQL and a lower-case name are refused with DbError.
    EXPECT_THROW(db::GEN_ID(*connection, QStringLiteral("GEN_X,1) FROM RDB$DATABASE; --"), 1), db::DbError);
    EXPECT_THROW(db::setGenerator(*connection, QStringLiteral("gen_teksicno"), 1), db::DbError);
}

TEST_F(Statements, RefusedStatementReportsTheDatabaseText) {
    try {
        db::run(*connection, QStringLiteral("SELECT YOKSUTUN FROM RTANIM"));
        FAIL() << "no error";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("YOKSUTUN"))) << e.text().toStdString();
    }
}

TEST_F(Statements, NamedParametersAreBoundByPosition) {
    // :K and :M take the list's values in the order they appear.
    sql(QStringLiteral("INSERT INTO MESLEK (MESKOD, MESLEK) VALUES (:K, :M)"),
        {901, QStringLiteral("ÇİLİNGİR")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT MESLEK FROM MESLEK WHERE MESKOD=:K"), {901}).toString(),
              QStringLiteral("ÇİLİNGİR"));
}

TEST_F(Statements, UpdateTransactionLeftByAnErrorRollsBack) {
    try {
        // The second insert throws, so t is left without commit(). Afterwards no transaction is
        // open and the first insert is gone.
        db::UpdateTransaction t(*connection);
        db::run(*connection, QStringLiteral("INSERT INTO MESLEK (MESKOD, MESLEK) VALUES (902, 'TERZİ')"));
        db::run(*connection, QStringLiteral("INSERT INTO YOKTABLO VALUES (1)"));
        t.commit();
    } catch (const db::DbError&) {
    }
    EXPECT_FALSE(connection->inTransaction());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MESLEK WHERE MESKOD=902")).toInt(), 0);
}

// C before Ç, G before Ğ, ı and I before i and İ, S before Ş; case decides only between words
// that are otherwise equal ("İNCE" before "incir" since E comes before İ).
TEST_F(Statements, TurkishTextIsStoredAndSortedTheTurkishWay) {
    const QStringList words{QStringLiteral("ŞAHİN"),   QStringLiteral("SARI"),  QStringLiteral("ÇELİK"),
                            QStringLiteral("CAN"),     QStringLiteral("DEMİR"), QStringLiteral("ĞÜL"),
                            QStringLiteral("GÜL"),     QStringLiteral("İNCE"),  QStringLiteral("ILGAZ"),
                            QStringLiteral("ıhlamur"), QStringLiteral("incir")};
    // The words get codes 801 to 811, kept apart from other rows by MESKOD > 800.
    int code = 800;
    for (const QString& w : words)
        sql(QStringLiteral("INSERT INTO MESLEK (MESKOD, MESLEK) VALUES (?, ?)"), {++code, w});
    QSqlQuery q =
        db::run(*connection, QStringLiteral("SELECT MESLEK FROM MESLEK WHERE MESKOD > 800 ORDER BY MESLEK"));
    QStringList sorted;
    while (q.next())
        sorted << q.value(0).toString();
    const QStringList expected{QStringLiteral("CAN"),   QStringLiteral("ÇELİK"), QStringLiteral("DEMİR"),
                               QStringLiteral("GÜL"),   QStringLiteral("ĞÜL"),   QStringLiteral("ıhlamur"),
                               QStringLiteral("ILGAZ"), QStringLiteral("İNCE"),  QStringLiteral("incir"),
                               QStringLiteral("SARI"),  QStringLiteral("ŞAHİN")};
    EXPECT_EQ(sorted, expected);
}

TEST_F(Statements, TextOutsideTheTurkishCodePageIsRefusedNotMangled) {
    EXPECT_THROW(db::run(*connection, QStringLiteral("INSERT INTO MESLEK (MESKOD, MESLEK) VALUES (?, ?)"),
                         {990, QStringLiteral("漢字")}),
                 db::DbError);
    // The refused insert leaves no row behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM MESLEK WHERE MESKOD=990")).toInt(), 0);
}

TEST(ConnectionSignals, ProgramKeepsItsOwnTerminationHandlingAfterConnecting) {
    struct sigaction before {};
    // The SIGTERM handler before opening, compared with the one after, shows that opening leaves
    // it in place.
    sigaction(SIGTERM, nullptr, &before);
    db::Connection c(QStringLiteral("signals"));
    c.open(tests::ownDatabaseParams(tests::freshDatabase()));
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    sigaction(SIGINT, nullptr, &after);
    // SIGINT must still have the default handler after opening.
    EXPECT_EQ(after.sa_handler, SIG_DFL);
}

TEST(SecondWorkstation, LocalFileOpenInAnotherProcessIsRefusedWithAClearMessage) {
    const QString path = tests::freshDatabase();
    QProcess holder;
    // The helper prints "held" once it has the file open; the test waits up to 30 s for it.
    holder.start(tests::helperProgram(), {QStringLiteral("open"), path});
    ASSERT_TRUE(holder.waitForReadyRead(30000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    db::Connection c(QStringLiteral("second"));
    try {
        c.open(tests::ownDatabaseParams(path));
        FAIL() << "the second process opened the file";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.text().startsWith(
            QStringLiteral("DİKKAT! Veritabanı dosyası başka bir program tarafından kullanılıyor")))
            << e.text().toStdString();
    }
    // The helper is expected to end once its input closes. The same connection object then opens
    // the file.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_NO_THROW(c.open(tests::ownDatabaseParams(path))) << "free again once the other process ended";
}

} // namespace
