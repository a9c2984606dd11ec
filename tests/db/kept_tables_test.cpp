#include <db/connection.h>
#include <db/db_error.h>
#include <db/kept_tables.h>
#include <db/statements.h>
#include <support/database_fixture.h>

#include <QDate>
#include <QSqlQuery>

#include <map>
#include <thread>

namespace tests {
namespace {

// Counts per key (type, class, category; "-" for NULL).
using Counts = std::map<QString, qint64>;

QString key(const QSqlQuery& q) {
    QStringList parts;
    for (int i = 0; i < 3; ++i)
        parts << (q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString());
    return parts.join(QLatin1Char('/'));
}

Counts counts(const db::Connection& c, const QString& sql) {
    Counts m;
    QSqlQuery q = db::run(c, sql);
    while (q.next())
        m[key(q)] = q.value(3).toLongLong();
    return m;
}

// What the triggers kept, and what the licences hold.
Counts kept(const db::Connection& c) {
    return counts(c,
                  QStringLiteral("SELECT ISKOD,SINIF,SNF,SUM(ADET) FROM ISACMASAY GROUP BY ISKOD,SINIF,SNF "
                                 "HAVING SUM(ADET)<>0"));
}
Counts licences(const db::Connection& c) {
    return counts(c, QStringLiteral("SELECT ISKOD,SINIF,SNF,COUNT(*) FROM ISACMA GROUP BY ISKOD,SINIF,SNF"));
}

qint64 keptRows(const db::Connection& c) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT COUNT(*) FROM ISACMASAY"));
    return q.next() ? q.value(0).toLongLong() : -1;
}

const QString kInsert =
    QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,SINIF,SNF,UNVANI) "
                   "VALUES (?,'1',?,'2026',101,?,?,?,'X')");

class KeptTablesTest : public DatabaseTest {
  protected:
    // The kept table these tests follow, alone among the program's.
    static QList<db::KeptTable> counted() { return {db::keptTable(QStringLiteral("ISACMASAY"))}; }
    void SetUp() override {
        DatabaseTest::SetUp();
        // Type codes may be empty in a database whose column was declared without NOT NULL.
        sql(QStringLiteral("ALTER TABLE ISACMA ALTER ISKOD DROP NOT NULL"));
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (101,'G','MEHMET','YILMAZ')"));
    }
    void add(db::Connection& c, int kayno, const QVariant& iskod, const QVariant& sinif,
             const QVariant& snf) {
        db::run(c, kInsert, {kayno, kayno, iskod, sinif, snf});
    }
    std::unique_ptr<db::Connection> other(const QString& name = QStringLiteral("other")) {
        auto c = std::make_unique<db::Connection>(name);
        c->open(ownDatabaseParams(dbPath));
        return c;
    }
    void dropKeptTable() { tests::dropKeptTable(*connection, QStringLiteral("ISACMASAY")); }
};

TEST_F(KeptTablesTest, NewDatabaseHasTheFilledTableAndItsTrigger) {
    EXPECT_TRUE(db::hasKeptTable(*connection, QStringLiteral("ISACMASAY")));
    EXPECT_FALSE(db::hasKeptTable(*connection, QStringLiteral("YOKTABLO")));
    EXPECT_EQ(keptRows(*connection), 0);
}

// Every kind of change a licence goes through, the counts compared after each.
TEST_F(KeptTablesTest, CountsFollowEveryChangeOfTheLicences) {
    const QVariant null;
    struct Step {
        const char* what;
        QString statement;
        QVariantList values;
    };
    const std::vector<Step> steps{
        {"insert", kInsert, {1, 1, 5, "0", "1"}},
        {"insert same key", kInsert, {2, 2, 5, "0", "1"}},
        {"insert null class and category", kInsert, {3, 3, 5, null, null}},
        {"insert null type", kInsert, {4, 4, null, "1", "2"}},
        {"class changes", "UPDATE ISACMA SET SINIF='2' WHERE KAYNO=1", {}},
        {"type changes", "UPDATE ISACMA SET ISKOD=6 WHERE KAYNO=2", {}},
        {"category changes", "UPDATE ISACMA SET SNF='2' WHERE KAYNO=2", {}},
        {"class to null", "UPDATE ISACMA SET SINIF=NULL WHERE KAYNO=1", {}},
        {"null to a class", "UPDATE ISACMA SET SINIF='1', SNF='1' WHERE KAYNO=3", {}},
        {"null type to a type", "UPDATE ISACMA SET ISKOD=5 WHERE KAYNO=4", {}},
        {"type to null", "UPDATE ISACMA SET ISKOD=NULL WHERE KAYNO=3", {}},
        {"other columns only", "UPDATE ISACMA SET UNVANI='Y', FAALIYET='Z'", {}},
        {"same values written again", "UPDATE ISACMA SET ISKOD=ISKOD, SINIF=SINIF, SNF=SNF", {}},
        {"several rows at once", "UPDATE ISACMA SET SNF='1' WHERE SNF='2'", {}},
        {"delete one", "DELETE FROM ISACMA WHERE KAYNO=2", {}},
        {"delete the null type", "DELETE FROM ISACMA WHERE ISKOD IS NULL", {}},
        {"delete all", "DELETE FROM ISACMA", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        sql(step.statement, step.values);
        EXPECT_EQ(kept(*connection), licences(*connection));
    }
    EXPECT_TRUE(kept(*connection).empty());
}

// Two workstations save at once: the counts hold what was committed, nothing of what was undone.
TEST_F(KeptTablesTest, TwoWorkstationsSavingAtOnceKeepExactlyWhatWasCommitted) {
    add(*connection, 1, 5, "0", "1");
    auto a = other(QStringLiteral("a"));
    auto b = other(QStringLiteral("b"));
    a->begin();
    b->begin();
    add(*a, 10, 5, "0", "1");
    db::run(*a, QStringLiteral("UPDATE ISACMA SET SINIF='1' WHERE KAYNO=1"));
    add(*b, 20, 5, "0", "1");
    add(*b, 21, 7, "2", "2");
    a->commit();
    b->rollback();
    const Counts expected{{QStringLiteral("5/0/1"), 1}, {QStringLiteral("5/1/1"), 1}};
    EXPECT_EQ(licences(*connection), expected);
    EXPECT_EQ(kept(*connection), expected);
}

TEST_F(KeptTablesTest, CollapsingKeepsTheSumsAndAnotherWorkstationsUncommittedRows) {
    const db::KeptTable table = db::keptTable(QStringLiteral("ISACMASAY"));
    for (int k = 1; k <= 40; ++k)
        add(*connection, k, k % 3, QString::number(k % 2), "1");
    sql(QStringLiteral("UPDATE ISACMA SET SNF='2' WHERE KAYNO<=20"));
    sql(QStringLiteral("DELETE FROM ISACMA WHERE KAYNO>35"));
    const Counts before = kept(*connection);
    ASSERT_EQ(before, licences(*connection));
    EXPECT_FALSE(db::compactKeptTable(*connection, table)) << "a few rows stay as they are";

    auto w = other();
    w->begin();
    add(*w, 100, 9, "2", "1");
    ASSERT_TRUE(db::compactKeptTable(*connection, table, 10, 2));
    EXPECT_EQ(kept(*connection), before);
    EXPECT_EQ(keptRows(*connection), qint64(before.size())) << "one row per key";
    w->commit();
    EXPECT_EQ(kept(*connection), licences(*connection)) << "the row inserted meanwhile is kept";
    EXPECT_EQ(kept(*connection).at(QStringLiteral("9/2/1")), 1);

    // A second collapse while another one holds the rows gives up and changes nothing.
    sql(QStringLiteral("DELETE FROM ISACMA WHERE KAYNO=100"));
    w->begin();
    db::run(*w, QStringLiteral("DELETE FROM ISACMASAY"));
    EXPECT_FALSE(db::collapseKeptTable(*connection, table));
    w->rollback();
    EXPECT_EQ(kept(*connection), licences(*connection));
}

TEST_F(KeptTablesTest, UpgradedDatabaseGetsTheTableFilledWithItsLicences) {
    dropKeptTable();
    EXPECT_FALSE(db::hasKeptTable(*connection, QStringLiteral("ISACMASAY")));
    for (int k = 1; k <= 12; ++k)
        add(*connection, k, k % 4, QString::number(k % 3), k % 5 ? QVariant("1") : QVariant());
    QStringList lines;
    const db::KeptTablesResult r = db::createKeptTables(
        *connection, [&](const QString& l) { lines << l; }, counted());
    EXPECT_EQ(r.created, QStringList{"ISACMASAY"});
    EXPECT_EQ(r.filled, QStringList{"ISACMASAY"});
    EXPECT_TRUE(r.failed.isEmpty());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Yardımcı tablo oluşturuldu: ISACMASAY (ISACMA)"),
                                  QStringLiteral("Yardımcı tablo dolduruldu: ISACMASAY (%1 satır)")
                                      .arg(licences(*connection).size())}));
    EXPECT_TRUE(db::hasKeptTable(*connection, QStringLiteral("ISACMASAY")));
    EXPECT_EQ(kept(*connection), licences(*connection));

    // Run again: nothing to make, the counts made anew from the licences (a repair).
    sql(QStringLiteral("INSERT INTO ISACMASAY (ISKOD,SINIF,SNF,ADET) VALUES (1,'0','1',50)"));
    const db::KeptTablesResult again = db::createKeptTables(*connection, {}, counted());
    EXPECT_TRUE(again.created.isEmpty());
    EXPECT_EQ(again.filled, QStringList{"ISACMASAY"});
    EXPECT_EQ(kept(*connection), licences(*connection));
}

// A fill while another workstation saves: it waits for the save that began before the triggers
// were in force (that licence has no share in the table yet), then counts it.
TEST_F(KeptTablesTest, FillWaitsForASaveThatBeganBeforeTheTriggers) {
    dropKeptTable();
    add(*connection, 1, 5, "0", "1");
    std::atomic<bool> inserted{false};
    std::thread clerk([&] {
        db::Connection c(QStringLiteral("clerk"));
        c.open(ownDatabaseParams(dbPath));
        c.begin();
        add(c, 2, 5, "0", "1");
        inserted = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        c.commit();
    });
    while (!inserted)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const db::KeptTablesResult r = db::createKeptTables(*connection, {}, counted());
    clerk.join();
    EXPECT_TRUE(r.failed.isEmpty()) << (r.failed.isEmpty() ? "" : r.failed.constFirst().second.toStdString());
    EXPECT_EQ(kept(*connection), licences(*connection));
    EXPECT_EQ(kept(*connection).at(QStringLiteral("5/0/1")), 2);
}

// The same while the other save stays open too long: the table is made but not taken for filled,
// so that nothing reads counts that lack that licence; the next run fills it.
TEST_F(KeptTablesTest, FillThatCannotWaitLongEnoughLeavesTheTableUnfilled) {
    dropKeptTable();
    add(*connection, 1, 5, "0", "1");
    auto w = other();
    w->begin();
    add(*w, 2, 5, "0", "1");
    QStringList lines;
    const db::KeptTablesResult r = db::createKeptTables(
        *connection, [&](const QString& l) { lines << l; }, counted(), 1);
    EXPECT_EQ(r.created, QStringList{"ISACMASAY"});
    ASSERT_EQ(r.failed.size(), 1);
    EXPECT_TRUE(
        lines.constLast().startsWith(QStringLiteral("Yardımcı tablo doldurulamadı: ISACMASAY (ISACMA): ")))
        << lines.constLast().toStdString();
    EXPECT_FALSE(db::hasKeptTable(*connection, QStringLiteral("ISACMASAY")));
    // A save that begins now is counted by the triggers.
    auto v = other(QStringLiteral("later"));
    v->begin();
    add(*v, 3, 6, "1", "2");
    w->commit();

    EXPECT_TRUE(db::createKeptTables(*connection, {}, counted(), 1).failed.size() == 1)
        << "the later save is still open";
    v->commit();
    EXPECT_TRUE(db::createKeptTables(*connection, {}, counted()).failed.isEmpty());
    EXPECT_TRUE(db::hasKeptTable(*connection, QStringLiteral("ISACMASAY")));
    EXPECT_EQ(kept(*connection), licences(*connection));
}

// A kept table of another kind (a set of rows, with an index of its own): made once, filled anew at
// every run.
TEST_F(KeptTablesTest, TableWithAnIndexIsMadeOnceAndFilledAtEveryRun) {
    const db::KeptTable t{
        QStringLiteral("DENEME"),
        {QStringLiteral("ISACMA")},
        {QStringLiteral("CREATE TABLE DENEME (KAYNO INTEGER NOT NULL)"),
         QStringLiteral("CREATE DESCENDING INDEX IX_DENEME_KAYNO ON DENEME (KAYNO)")},
        {},
        {QStringLiteral("DELETE FROM DENEME"),
         QStringLiteral("INSERT INTO DENEME (KAYNO) SELECT KAYNO FROM ISACMA WHERE SINIF='0'")},
        {},
        {}};
    add(*connection, 1, 5, "0", "1");
    add(*connection, 2, 5, "1", "1");
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QStringList lines;
        const db::KeptTablesResult r =
            db::createKeptTables(*connection, [&](const QString& l) { lines << l; }, {t});
        EXPECT_TRUE(r.failed.isEmpty()) << lines.join('\n').toStdString();
        EXPECT_EQ(r.created, run == 0 ? QStringList{"DENEME"} : QStringList{});
        EXPECT_TRUE(db::hasKeptTable(*connection, QStringLiteral("DENEME")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(KAYNO) FROM DENEME")).toString(), QStringLiteral("1"));
    }
}

TEST_F(KeptTablesTest, TableWhoseFollowedTableIsMissingIsLeftOut) {
    db::KeptTable t = db::keptTable(QStringLiteral("ISACMASAY"));
    t.name = QStringLiteral("YOKSAY");
    t.follows = QStringList{QStringLiteral("YOKTABLO")};
    QStringList lines;
    const db::KeptTablesResult r =
        db::createKeptTables(*connection, [&](const QString& l) { lines << l; }, {t});
    EXPECT_EQ(r.skipped, QStringList{"YOKSAY"});
    EXPECT_EQ(lines, QStringList{QStringLiteral(
                         "Yardımcı tablo bu veritabanına uymuyor, oluşturulmadı: YOKSAY (YOKTABLO)")});
}

// The holder numbers kept for the licences that may have no holder row.
class HolderNumbersTest : public KeptTablesTest {
  protected:
    QList<int> numbers(const QString& sql) {
        QList<int> list;
        QSqlQuery q = db::run(*connection, sql);
        while (q.next())
            list << q.value(0).toInt();
        return list;
    }
    // The numbers kept, each once.
    QList<int> kept() {
        return numbers(QStringLiteral("SELECT DISTINCT TEKSICNO FROM SICILKOPUK ORDER BY 1"));
    }
    qint64 rows() { return scalar(QStringLiteral("SELECT COUNT(*) FROM SICILKOPUK")).toLongLong(); }
    // The numbers of the licences without a holder row.
    QList<int> withoutHolder() {
        return numbers(QStringLiteral("SELECT DISTINCT TEKSICNO FROM ISACMA I WHERE NOT EXISTS(SELECT 1 FROM "
                                      "SICIL S WHERE S.TEKSICNO=I.TEKSICNO) ORDER BY 1"));
    }
    void holder(int number) {
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (?,'G','AD','SOYAD')"),
            {number});
    }
    void licence(db::Connection& c, int kayno, int number) {
        db::run(c,
                QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI) "
                               "VALUES (?,'1',?,'2026',?,1,'X')"),
                {kayno, kayno, number});
    }
    static QList<db::KeptTable> holderNumbers() { return {db::keptTable(QLatin1String(db::kHolderNumbers))}; }
};

// Every way a licence comes to have no holder row, one step after the other: after each step the
// kept numbers are those the step means, and hold the number of every licence without a holder.
TEST_F(HolderNumbersTest, NumbersFollowEveryWayALicenceLosesItsHolder) {
    ASSERT_TRUE(db::hasKeptTable(*connection, QLatin1String(db::kHolderNumbers)));
    holder(102);
    holder(103);
    licence(*connection, 1, 101);
    licence(*connection, 2, 102);
    licence(*connection, 3, 102);
    licence(*connection, 4, 103);
    const struct {
        const char* what;
        QString statement;
        QList<int> kept;
        qint64 rowsAdded;
    } steps[] = {
        {"licences saved for holders that exist", {}, {}, 0},
        {"a holder deleted after its licences were saved", "DELETE FROM SICIL WHERE TEKSICNO=102", {102}, 1},
        {"a licence saved for a number no holder has",
         "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI) VALUES (5,'1',5,'2026',500,1,'X')",
         {102, 500},
         1},
        {"a licence moved to a number no holder has",
         "UPDATE ISACMA SET TEKSICNO=501 WHERE KAYNO=1",
         {102, 500, 501},
         1},
        {"a holder renumbered", "UPDATE SICIL SET TEKSICNO=104 WHERE TEKSICNO=103", {102, 103, 500, 501}, 1},
        {"a holder's other columns changed, its number written again",
         "UPDATE SICIL SET ADI='BAŞKA', TEKSICNO=TEKSICNO",
         {102, 103, 500, 501},
         0},
        {"a licence's other columns changed, its number written again",
         "UPDATE ISACMA SET UNVANI='Y', TEKSICNO=TEKSICNO",
         {102, 103, 500, 501},
         0},
        {"a licence moved to a holder that exists",
         "UPDATE ISACMA SET TEKSICNO=101 WHERE KAYNO=5",
         {102, 103, 500, 501},
         0},
        {"a number whose holder exists again (it stays)",
         "INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (102,'G','GERİ','GELDİ')",
         {102, 103, 500, 501},
         0},
        {"a number saved twice without a holder",
         "INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,UNVANI) VALUES (6,'1',6,'2026',501,1,'X')",
         {102, 103, 500, 501},
         1},
        {"a holder without licences deleted",
         "DELETE FROM SICIL WHERE TEKSICNO=104",
         {102, 103, 104, 500, 501},
         1},
        {"several holders deleted at once", "DELETE FROM SICIL", {101, 102, 103, 104, 500, 501}, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const qint64 before = rows();
        if (!step.statement.isEmpty()) sql(step.statement);
        EXPECT_EQ(kept(), step.kept);
        EXPECT_EQ(rows() - before, step.rowsAdded);
        for (int number : withoutHolder())
            EXPECT_TRUE(kept().contains(number)) << number;
    }
}

// A licence saved for a holder that another workstation deletes at the same moment: the licence's
// trigger still sees the holder, the delete's trigger puts the number in.
TEST_F(HolderNumbersTest, LicenceSavedWhileItsHolderIsDeletedElsewhereKeepsTheNumber) {
    holder(700);
    for (bool licenceFirst : {true, false}) {
        SCOPED_TRACE(licenceFirst ? "licence committed first" : "delete committed first");
        const int kayno = licenceFirst ? 10 : 11;
        if (!licenceFirst) holder(700);
        auto saving = other(QStringLiteral("saving"));
        auto deleting = other(QStringLiteral("deleting"));
        saving->begin();
        deleting->begin();
        licence(*saving, kayno, 700);
        db::run(*deleting, QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=700"));
        if (licenceFirst) {
            saving->commit();
            deleting->commit();
        } else {
            deleting->commit();
            saving->commit();
        }
        EXPECT_TRUE(withoutHolder().contains(700));
        EXPECT_TRUE(kept().contains(700));
        sql(QStringLiteral("DELETE FROM SICILKOPUK"));
    }
}

// An upgraded database whose licences lost their holders before it had the table: the fill puts in
// the number of each licence without a holder row, once; run again it makes the rows anew.
TEST_F(HolderNumbersTest, FillTakesTheNumbersOfLicencesWithoutAHolderWrittenBefore) {
    tests::dropKeptTable(*connection, QLatin1String(db::kHolderNumbers));
    EXPECT_FALSE(db::hasKeptTable(*connection, QLatin1String(db::kHolderNumbers)));
    holder(102);
    holder(103);
    licence(*connection, 1, 101);
    licence(*connection, 2, 102);
    licence(*connection, 3, 102);
    licence(*connection, 4, 103);
    licence(*connection, 5, 600);
    licence(*connection, 6, 600);
    sql(QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO IN (102,101)"));
    const db::KeptTablesResult r = db::createKeptTables(*connection, {}, holderNumbers());
    EXPECT_EQ(r.created, QStringList{db::kHolderNumbers});
    EXPECT_EQ(r.filled, QStringList{db::kHolderNumbers});
    EXPECT_TRUE(db::hasKeptTable(*connection, QLatin1String(db::kHolderNumbers)));
    EXPECT_EQ(kept(), (QList<int>{101, 102, 600}));
    EXPECT_EQ(rows(), 3);

    // The triggers are in force; a repeated and a stale number are gone after the next fill.
    sql(QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=103"));
    sql(QStringLiteral("INSERT INTO SICILKOPUK (TEKSICNO) VALUES (600)"));
    holder(101);
    EXPECT_EQ(kept(), (QList<int>{101, 102, 103, 600}));
    const db::KeptTablesResult again = db::createKeptTables(*connection, {}, holderNumbers());
    EXPECT_TRUE(again.created.isEmpty());
    EXPECT_EQ(again.filled, QStringList{db::kHolderNumbers});
    EXPECT_EQ(kept(), (QList<int>{102, 103, 600}));
    EXPECT_EQ(rows(), 3);
}

// A database user of another program (the revenue system's, say) changes the followed tables
// without any right on the kept tables: each trigger writes its kept table with rights of its own,
// and the user's changes go through.
TEST_F(HolderNumbersTest, TriggersKeepTheirTablesForAUserWithoutRightsOnThem) {
    holder(102);
    licence(*connection, 1, 101);
    licence(*connection, 2, 102);
    sql(QStringLiteral("INSERT INTO TATIL (TNO,SNO,KAYNO,TARIH) VALUES (1,1,2,?)"), {QDate(2026, 1, 5)});
    for (const db::KeptTable& t : db::keptTables())
        sql(QStringLiteral("REVOKE ALL ON %1 FROM PUBLIC").arg(t.name));
    for (const char* table : {"SICIL", "ISACMA", "TATIL"})
        sql(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON %1 TO GELIR").arg(QLatin1String(table)));
    db::Connection revenue(QStringLiteral("revenue"));
    db::ConnectionParams params = ownDatabaseParams(dbPath);
    params.user = QStringLiteral("GELIR");
    revenue.open(params);
    EXPECT_THROW(db::run(revenue, QStringLiteral("SELECT COUNT(*) FROM SICILKOPUK")), db::DbError);

    db::run(revenue, QStringLiteral("UPDATE ISACMA SET SINIF='2' WHERE KAYNO=1"));
    db::run(revenue, QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=102"));
    db::run(revenue, QStringLiteral("DELETE FROM ISACMA WHERE KAYNO=2"));

    EXPECT_EQ(::tests::kept(*connection), licences(*connection));
    EXPECT_EQ(kept(), QList<int>{102});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TATILKOPUK WHERE TNO=1")).toInt(), 1);
}

} // namespace
} // namespace tests
