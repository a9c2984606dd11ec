/*
 * Gives each database test its own Firebird database file, copied from a template that is built
 * once per template kind per test program. The same code sets up and tears down the connection,
 * registry key and AppContext built on that file. sql and scalar run statements through db::run
 * and turn a DbError into a recorded test failure rather than an exception. dropKeptTable takes a
 * kept table's definition apart in reverse.
 */
#include "database_fixture.h"

#include "firebird_server.h"
#include "test_paths.h"

#include <db/db_error.h>
#include <db/kept_tables.h>
#include <db/schema.h>
#include <db/statements.h>

#include <QFile>
#include <QSqlQuery>
#include <algorithm>
#include <atomic>

namespace tests {

namespace {
// The function-local statics keep one template path per kind. path is set only after
// createDatabase returns, so if creation throws it stays empty and the next call tries again.
QString templatePath(Template kind) {
    static QString plain, demo;
    QString& path = kind == Template::Demo ? demo : plain;
    if (path.isEmpty()) {
        const QString candidate = newFolder(QStringLiteral("template")) + QStringLiteral("/DERIVO.GDB");
        db::CreateOptions o;
        o.demo = kind == Template::Demo;
        db::createDatabase(candidate, o);
        path = candidate;
    }
    return path;
}
} // namespace

QString freshDatabase(Template kind) {
    const QString path = newFolder(QStringLiteral("db")) + QStringLiteral("/DERIVO.GDB");
    if (!QFile::copy(templatePath(kind), path))
        throw db::DbError(QStringLiteral("Şablon kopyalanamadı: ") + path);
    // Makes the copy readable and writable by its owner, whatever permissions it came with.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

db::ConnectionParams ownDatabaseParams(const QString& path) {
    return {path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")};
}

void DatabaseTest::SetUp() {
    // Each connection gets its own name, test-1, test-2 and so on, so no two in the program share
    // one.
    static std::atomic<int> counter{0};
    freshSettingsStore();
    // A test class that sets onServer in its constructor gets a copy on the shared server instead
    // of a local file.
    dbPath = onServer ? FirebirdServer::shared().freshDatabase(kind_) : freshDatabase(kind_);
    connection = std::make_unique<db::Connection>(QStringLiteral("test-%1").arg(++counter));
    connection->open(ownDatabaseParams(dbPath));
    registry = std::make_unique<db::RegistryKey>();
    // The context is built from the connection, registry and message recorder, so they must
    // already exist at this point.
    context = std::make_unique<ui::AppContext>(*connection, *registry, messages);
    context->settings.VT = QStringLiteral("1");
    context->settings.YIL = QStringLiteral("2026");
}

void DatabaseTest::TearDown() {
    // Released in reverse order of creation: the context before the registry and the connection it
    // was built from.
    context.reset();
    registry.reset();
    connection.reset();
}

void DatabaseTest::sql(const QString& statement, const QVariantList& params) {
    try {
        db::run(*connection, statement, params);
    } catch (const db::DbError& e) {
        ADD_FAILURE() << statement.toStdString() << ": " << e.text().toStdString();
    }
}

QVariant DatabaseTest::scalar(const QString& statement, const QVariantList& params) {
    try {
        QSqlQuery q = db::run(*connection, statement, params);
        // The first column of the first row, or a null QVariant when the statement yields no row.
        return q.next() ? q.value(0) : QVariant();
    } catch (const db::DbError& e) {
        ADD_FAILURE() << statement.toStdString() << ": " << e.text().toStdString();
        return {};
    }
}

void dropKeptTable(const db::Connection& c, const QString& name) {
    QStringList definition = db::keptTable(name).definition;
    // Reversed so that statements made later, such as the triggers on a table, are undone before
    // the table itself.
    std::reverse(definition.begin(), definition.end());
    for (const QString& statement : definition) {
        // simplified collapses runs of whitespace, so "CREATE TRIGGER X ..." splits into clean
        // words and gives "DROP TRIGGER X".
        const QStringList words = statement.simplified().split(QLatin1Char(' '));
        db::run(c, QStringLiteral("DROP %1 %2").arg(words.at(1), words.at(2)));
    }
}

} // namespace tests
