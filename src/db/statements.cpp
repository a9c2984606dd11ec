#include "statements.h"

#include "connection.h"
#include "db_error.h"

#include <QRegularExpression>
#include <QSqlError>

namespace db {

namespace {

QString errorText(const QSqlError& e, const QString& fallback) {
    const QString t = e.text().trimmed();
    return t.isEmpty() ? fallback : t;
}

// Generator names are placed into the statement text, so only plain identifiers are accepted.
void checkIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    if (!identifier.match(name).hasMatch())
        throw DbError(QStringLiteral("Geçersiz üreteç adı: ") + name);
}

} // namespace

QSqlQuery prepare(const Connection& c, const QString& sql) {
    if (!c.isOpen()) throw DbError(QStringLiteral("Veritabanı bağlantısı açık değil."));
    QSqlQuery q(c.database());
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw DbError(errorText(q.lastError(), QStringLiteral("Komut hazırlanamadı: ") + sql));
    return q;
}

void exec(QSqlQuery& q, const QVariantList& params) {
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) throw DbError(errorText(q.lastError(), QStringLiteral("Komut çalıştırılamadı.")));
}

QSqlQuery run(const Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepare(c, sql);
    exec(q, params);
    return q;
}

QSqlQuery gridQuery(const Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = prepare(c, sql);
    q.setForwardOnly(false);
    exec(q, params);
    return q;
}

qint64 GEN_ID(const Connection& c, const QString& generator, int increment) {
    checkIdentifier(generator);
    QSqlQuery q = run(c, QStringLiteral("SELECT GEN_ID(%1,%2) YENINO FROM RDB$DATABASE").arg(generator).arg(increment));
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
