#include "legacy_database.h"

#include "database_fixture.h"
#include "test_paths.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/schema.h>
#include <db/statements.h>

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <map>

namespace tests {

namespace {

QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("Betik okunamadı: ") + path);
    return QString::fromUtf8(f.readAll());
}

// The tables and generators that the upgrade chain changes come from the legacy script; every
// other statement of the program's schema is taken as it stands.
bool changedByUpgrades(const QString& statement, Legacy kind) {
    static const QRegularExpression object(QStringLiteral("\\b(?:TABLE|GENERATOR|ON)\\s+\"?(\\w+)"));
    const QString name = object.match(statement).captured(1);
    static const QSet<QString> own{"RTANIM", "SICIL", "KIMLIK",       "ADRES",
                                   "ISACMA", "TATIL", "GEN_TEKSICNO", "GEN_IKAYNO"};
    static const QSet<QString> revenue{"RTANIM", "ISACMA", "TATIL"};
    return (kind == Legacy::Own ? own : revenue).contains(name);
}

QString createTemplate(Legacy kind) {
    const QString path = newFolder(QStringLiteral("legacy")) + QStringLiteral("/DERIVO.GDB");
    db::createEmptyDatabase(path);
    db::Connection c(QStringLiteral("legacy-template"));
    c.open(ownDatabaseParams(path));
    for (const QString& s : db::splitScript(readText(QStringLiteral(":/sql/schema.sql"))))
        if (!changedByUpgrades(s, kind)) db::run(c, s);
    const QString name =
        kind == Legacy::Own ? QStringLiteral("own-17.001") : QStringLiteral("revenue-17.001");
    for (const QString& s : db::splitScript(readText(legacyScript(name + QStringLiteral(".sql")))))
        db::run(c, s);
    db::runScript(c, QStringLiteral(":/sql/reference.sql"));
    db::runScript(c, legacyScript(name + QStringLiteral("-data.sql")));
    c.close();
    return path;
}

QString copyOf(const QString& source) {
    const QString path = newFolder(QStringLiteral("db")) + QStringLiteral("/DERIVO.GDB");
    if (!QFile::copy(source, path)) throw db::DbError(QStringLiteral("Şablon kopyalanamadı: ") + path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

QString legacyScript(const QString& name) {
    return sourceDir() + QStringLiteral("/tests/support/legacy/") + name;
}

QString legacyDatabase(Legacy kind) {
    static std::map<Legacy, QString> templates;
    QString& t = templates[kind];
    if (t.isEmpty()) t = createTemplate(kind);
    return copyOf(t);
}

QString legacyDatabaseBefore(int step, Legacy kind) {
    static std::map<std::pair<int, Legacy>, QString> templates;
    QString& t = templates[{step, kind}];
    if (t.isEmpty()) {
        t = legacyDatabase(kind);
        static std::atomic<int> counter{0};
        db::Connection c(QStringLiteral("legacy-before-%1").arg(++counter));
        c.open(ownDatabaseParams(t));
        RecordingUpgrade silent;
        db::SchemaUpgrade upgrade(c, kind == Legacy::Revenue, silent);
        for (int s : db::upgradeSteps()) {
            if (s >= step) break;
            if (!upgrade.run(s))
                throw db::DbError(QStringLiteral("Eski veritabanı hazırlanamadı: %1").arg(s));
        }
    }
    return copyOf(t);
}

QStringList tableRows(const db::Connection& c, const QString& table, const QString& orderBy,
                      const QSet<QString>& skipColumns) {
    QStringList rows;
    QSqlQuery q = db::run(c, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderBy));
    while (q.next()) {
        const QSqlRecord r = q.record();
        QStringList fields;
        for (int i = 0; i < r.count(); ++i) {
            if (skipColumns.contains(r.fieldName(i))) continue;
            const QVariant v = q.value(i);
            fields << r.fieldName(i) + QLatin1Char('=') +
                          (v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        fields.sort();
        rows << fields.join(QLatin1Char(';'));
    }
    return rows;
}

} // namespace tests
