#include <db/db_error.h>
#include <db/engine_errors.h>
#include <db/statements.h>
#include <support/database_fixture.h>

#include <QSqlQuery>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using db::ErrorKind;
namespace gds = db::gds;

// The engine's status codes decide what the clerk reads, never the engine's text.
struct CodeCase {
    const char* name;
    QList<qint64> codes;
    int osError;
    const char* sqlState;
    ErrorKind kind;
    const char* messagePart;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Codes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(Codes, GiveTheClerksMessage) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(db::classify(c.codes, c.osError, QString::fromLatin1(c.sqlState)), c.kind);
    const db::DbError e(QStringLiteral("english engine text"), c.kind, c.codes, c.osError,
                        QString::fromLatin1(c.sqlState));
    const QString message = db::clerkMessage(e);
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
    EXPECT_FALSE(message.contains(QLatin1String("english"))) << "the engine's text stays behind Ayrıntılar";
}

INSTANTIATE_TEST_SUITE_P(
    Engine, Codes,
    ::testing::Values(
        CodeCase{"UniqueKey", {gds::unique_key_violation}, 0, "23000", ErrorKind::DuplicateKey, "numara"},
        CodeCase{"LockConflict",
                 {gds::lock_conflict, gds::update_conflict},
                 0,
                 "40001",
                 ErrorKind::RecordHeld,
                 "başka bir iş istasyonunda değiştiriliyor"},
        CodeCase{"Deadlock",
                 {gds::deadlock, gds::update_conflict},
                 0,
                 "40001",
                 ErrorKind::RecordHeld,
                 "değiştiriliyor"},
        CodeCase{"NetworkRead",
                 {gds::network_error, gds::net_read_err},
                 0,
                 "08006",
                 ErrorKind::ConnectionLost,
                 "bağlantı koptu"},
        CodeCase{"ShutdownState", {gds::att_shutdown}, 0, "", ErrorKind::ConnectionLost, "bağlantı koptu"},
        CodeCase{"DiskFull",
                 {gds::io_error, gds::io_write_err},
                 ENOSPC,
                 "HY000",
                 ErrorKind::DiskFull,
                 "yer kalmadı"},
        CodeCase{"OtherIoError",
                 {gds::io_error, gds::io_write_err},
                 EACCES,
                 "HY000",
                 ErrorKind::Other,
                 "Ayrıntılar"},
        CodeCase{"NotNull", {gds::not_valid}, 0, "23000", ErrorKind::MissingValue, "boş"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramMessages, StandAsTheyAre) {
    const db::DbError own(QStringLiteral("DİKKAT! Sicil kaydı bulunamadı.."));
    EXPECT_FALSE(own.fromEngine());
    EXPECT_EQ(db::clerkMessage(own), QStringLiteral("DİKKAT! Sicil kaydı bulunamadı.."));
}

// The driver's failures carry the engine's own codes (read from its status vector).
class EngineFailures : public tests::DatabaseTest {};

TEST_F(EngineFailures, CarryTheEnginesCodes) {
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (7,'G','A','B')"));
    try {
        db::run(*connection,
                QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (7,'G','C','D')"));
        FAIL() << "a second holder 7 was stored";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::DuplicateKey);
        EXPECT_TRUE(e.has(gds::unique_key_violation));
        EXPECT_EQ(e.sqlState(), QStringLiteral("23000"));
        EXPECT_TRUE(e.text().contains(QLatin1String("PK_SICIL"))) << e.text().toStdString();
    }
    try {
        db::run(*connection, QStringLiteral("SELECT NOSUCHCOLUMN FROM SICIL"));
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.fromEngine());
        EXPECT_EQ(e.kind(), ErrorKind::Other);
    }
}

// What kind of transaction a statement runs in: a query outside the program's own transactions
// only reads what is committed (the server then writes nothing for it); anything that may write,
// and every statement inside a transaction of the program's own, runs in a writing snapshot.
class StatementTransactions : public tests::DatabaseTest {
  protected:
    // MON$READ_ONLY and MON$ISOLATION_MODE (0 snapshot table stability, 1 snapshot, 2 and 3 read
    // committed) of the transaction the query runs in.
    std::pair<int, int> kind(const QString& extraColumn = {}) {
        QSqlQuery q =
            db::run(*connection, QStringLiteral("SELECT T.MON$READ_ONLY,T.MON$ISOLATION_MODE") + extraColumn +
                                     QStringLiteral(" FROM MON$TRANSACTIONS T WHERE "
                                                    "T.MON$TRANSACTION_ID=CURRENT_TRANSACTION"));
        EXPECT_TRUE(q.next());
        return {q.value(0).toInt(), q.value(1).toInt()};
    }
};

TEST_F(StatementTransactions, AQueryOutsideATransactionOnlyReadsWhatIsCommitted) {
    const auto [readOnly, isolation] = kind();
    EXPECT_EQ(readOnly, 1);
    EXPECT_TRUE(isolation == 2 || isolation == 3) << isolation;

    // A generator step writes: it keeps a writing transaction.
    const auto [stepReadOnly, stepIsolation] = kind(QStringLiteral(",GEN_ID(GEN_TEKSICNO,1) N"));
    EXPECT_EQ(stepReadOnly, 0);
    EXPECT_EQ(stepIsolation, 1);

    db::UpdateTransaction t(*connection);
    const auto [inReadOnly, inIsolation] = kind();
    EXPECT_EQ(inReadOnly, 0) << "the program's own transaction writes";
    EXPECT_EQ(inIsolation, 1);
    db::run(*connection,
            QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (8,'G','A','B')"));
    t.commit();

    // A write outside a transaction still runs (and commits) in a writing one.
    db::run(*connection, QStringLiteral("UPDATE SICIL SET ADI='C' WHERE TEKSICNO=8"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADI FROM SICIL WHERE TEKSICNO=8")).toString(),
              QStringLiteral("C"));
}

// A query that must see one moment reads in a read-only snapshot of its own; a writing statement and
// the program's own transactions are not changed by it.
TEST_F(StatementTransactions, SnapshotReadsGiveAQueryAReadOnlySnapshot) {
    {
        const db::SnapshotReads snapshot;
        EXPECT_EQ(kind(), std::make_pair(1, 1));
        EXPECT_EQ(kind(QStringLiteral(",GEN_ID(GEN_TEKSICNO,1) N")), std::make_pair(0, 1));
        db::UpdateTransaction t(*connection);
        EXPECT_EQ(kind(), std::make_pair(0, 1)) << "the program's own transaction";
        t.commit();
    }
    const auto [readOnly, isolation] = kind();
    EXPECT_EQ(readOnly, 1);
    EXPECT_TRUE(isolation == 2 || isolation == 3) << "read-committed again afterwards: " << isolation;
}

} // namespace
