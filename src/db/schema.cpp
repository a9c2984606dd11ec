#include "schema.h"

#include "connection.h"
#include "db_error.h"
#include "firebird_environment.h"
#include "statements.h"

#include <QFile>
#include <QFileInfo>

#include <ibase.h>

namespace db {

namespace {

QString statusText(const ISC_STATUS* status) {
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buffer, sizeof buffer, &p) > 0) parts << QString::fromLocal8Bit(buffer);
    return parts.join(QLatin1String(" - "));
}

QString quoted(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

void createEmptyDatabase(const QString& databaseName, const CreateOptions& o) {
    prepareFirebirdEnvironment();
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                                       "DEFAULT CHARACTER SET WIN1254 COLLATION PXW_TURK")
                            .arg(quoted(databaseName), quoted(o.user), quoted(o.password));
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_tr_handle transaction = 0;
    const bool failed = isc_dsql_execute_immediate(status, &handle, &transaction, 0, text.constData(), 3, nullptr) != 0;
    restoreSignalHandling();
    if (failed) throw DbError(statusText(status));
    isc_detach_database(status, &handle);
}

namespace {

QString readResource(const QString& resource) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Betik okunamadı: ") + resource);
    return QString::fromUtf8(f.readAll());
}

bool isLocal(const QString& databaseName) {
    // "host:path" reaches a server; a path alone (no colon before the first separator) is local.
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    return colon < 0;
}

} // namespace

QStringList splitScript(const QString& script) {
    QStringList statements;
    QString current;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))) continue;
        if (!current.isEmpty()) current += QLatin1Char('\n');
        current += line;
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

void runScript(Connection& c, const QString& resource) {
    const QStringList statements = splitScript(readResource(resource));
    UpdateTransaction t(c);
    for (const QString& s : statements) {
        try {
            run(c, s);
        } catch (const DbError& e) {
            throw DbError(e.text() + QStringLiteral("\n") + s.left(200));
        }
    }
    t.commit();
}

void createDatabase(const QString& databaseName, const CreateOptions& options) {
    const bool local = isLocal(databaseName);
    if (local && QFileInfo::exists(databaseName))
        throw DbError(QStringLiteral("DİKKAT! Bu isimde bir veritabanı dosyası zaten var: ") + databaseName);
    createEmptyDatabase(databaseName, options);
    try {
        Connection c(QStringLiteral("DERIVO-CREATE"));
        c.open({databaseName, options.user, options.password, QStringLiteral("WIN1254")});
        // Tables and generators must be committed before rows can go in.
        for (const QString& s : splitScript(readResource(QStringLiteral(":/sql/schema.sql")))) run(c, s);
        runScript(c, QStringLiteral(":/sql/seed.sql"));
        runScript(c, QStringLiteral(":/sql/reference.sql"));
        if (options.demo) runScript(c, QStringLiteral(":/sql/demo.sql"));
        c.close();
    } catch (...) {
        if (local) QFile::remove(databaseName);
        throw;
    }
}

} // namespace db
