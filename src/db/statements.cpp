#include "statements.h"

#include "connection.h"
#include "db_error.h"
#include "engine_errors.h"

#include <QRegularExpression>
#include <QSqlError>
#include <optional>

#include <ibase.h>

namespace db {

namespace {

thread_local bool snapshotReads = false;

// The engine's error, and a lost server noted on the connection so that the next statement
// connects again.
[[noreturn]] void fail(const Connection& c, const QSqlError& e, const QString& fallback) {
    DbError error = engineError(e, fallback);
    if (error.kind() == ErrorKind::ConnectionLost) c.markLost();
    throw error;
}

// Generator names are placed into the statement text, so only plain identifiers are accepted.
void checkIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    if (!identifier.match(name).hasMatch()) throw DbError(QStringLiteral("Geçersiz üreteç adı: ") + name);
}

// A query that only reads: no generator step, no row lock.
bool onlyReads(const QString& sql) {
    static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression writes(QStringLiteral("GEN_ID|NEXT\\s+VALUE|WITH\\s+LOCK"),
                                           QRegularExpression::CaseInsensitiveOption);
    return select.match(sql).hasMatch() && !writes.match(sql).hasMatch();
}

// The transaction of such a query when the driver starts it by itself: read-only, so that the
// server starts it without writing its header page to disk, and read-committed, so that an open
// list holding it back keeps no old record versions alive for the others; under SnapshotReads a
// read-only snapshot of its own.
const QByteArray& readingParameters() {
    static const char committed[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed,
                                     isc_tpb_rec_version, isc_tpb_nowait};
    static const char snapshot[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    static const QByteArray committedReads = QByteArray::fromRawData(committed, sizeof committed);
    static const QByteArray snapshotOnly = QByteArray::fromRawData(snapshot, sizeof snapshot);
    return snapshotReads ? snapshotOnly : committedReads;
}
} // namespace

QSqlQuery prepare(const Connection& c, const QString& sql) {
    c.reconnectIfLost();
    if (!c.isOpen()) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    clearEngineStatus();
    // Outside the program's own transactions the driver gives the query a transaction of its
    // own when it is prepared; a reading one costs the server no disk write.
    std::optional<StartingTransaction> reading;
    if (!c.inTransaction() && onlyReads(sql)) reading.emplace(readingParameters());
    if (!q.prepare(sql)) fail(c, q.lastError(), QStringLiteral("Komut hazırlanamadı: ") + sql);
    return q;
}

void exec(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    clearEngineStatus();
    if (!q.exec()) throw engineError(q.lastError(), QStringLiteral("Komut çalıştırılamadı."));
}

namespace {
// exec, noting a lost server on the connection as fail() does.
void execOn(const Connection& c, QSqlQuery& q, const QVariantList& params) {
    try {
        exec(q, params);
    } catch (const DbError& e) {
        if (e.kind() == ErrorKind::ConnectionLost) c.markLost();
        throw;
    }
}
} // namespace

QSqlQuery run(const Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepare(c, sql);
    execOn(c, q, params);
    return q;
}

QSqlQuery gridQuery(const Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepare(c, sql);
    q.setForwardOnly(false);
    execOn(c, q, params);
    return q;
}

SnapshotReads::SnapshotReads() : outer_(snapshotReads) {
    snapshotReads = true;
}
SnapshotReads::~SnapshotReads() {
    snapshotReads = outer_;
}

bool lockRow(const Connection& c, const QString& table, const QString& keyColumn, const QVariant& key) {
    checkIdentifier(table);
    checkIdentifier(keyColumn);
    QSqlQuery q = run(c, QStringLiteral("UPDATE %1 SET %2=%2 WHERE %2=?").arg(table, keyColumn), {key});
    return q.numRowsAffected() > 0;
}

qint64 GEN_ID(const Connection& c, const QString& generator, int increment) {
    checkIdentifier(generator);
    QSqlQuery q =
        run(c, QStringLiteral("SELECT GEN_ID(%1,%2) YENINO FROM RDB$DATABASE").arg(generator).arg(increment));
    if (!q.next()) throw DbError(QStringLiteral("Üreteç okunamadı: ") + generator);
    return q.value(0).toLongLong();
}

void setGenerator(const Connection& c, const QString& generator, qint64 value) {
    checkIdentifier(generator);
    run(c, QStringLiteral("SET GENERATOR %1 TO %2").arg(generator).arg(value));
}

ConditionLine& ConditionLine::add(const QString& condition, const QVariantList& values) {
    text_ += (text_.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + condition;
    values_ += values;
    return *this;
}

} // namespace db
