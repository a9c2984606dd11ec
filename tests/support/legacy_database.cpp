/*
 * Builds the older-installation databases that the upgrade tests start from, and renders database
 * content as text for comparison. The first request for a Legacy kind builds a template once per
 * test program: the program's current schema minus the objects the upgrade chain changes, then the
 * legacy script and its data. Every caller then gets its own file copy of that template.
 * legacyDatabaseBefore adds a second cache keyed by step and kind, whose templates are legacy
 * copies run forward through the upgrade steps. databaseContent and tableRows turn rows into
 * sorted text lines, so two databases compare as string lists.
 */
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

// Missing scripts throw rather than give empty text, so a template is never built silently without
// its tables.
QString readText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw db::DbError(QStringLiteral("Betik okunamadı: ") + path);
    return QString::fromUtf8(f.readAll());
}

// The tables and generators that the upgrade chain changes, and the depots that a new database
// declares wider, come from the legacy script; every other statement of the program's schema is taken as it
// stands.
bool changedByUpgrades(const QString& statement, Legacy kind) {
    // Takes the first word after TABLE, GENERATOR or ON, with or without a double quote, as the
    // statement's object. For "CREATE INDEX X ON DEPO (...)" that is DEPO, so an index goes
    // wherever its table goes. A statement with none of these words gives an empty name, which
    // neither set holds, so it is kept.
    static const QRegularExpression object(QStringLiteral("\\b(?:TABLE|GENERATOR|ON)\\s+\"?(\\w+)"));
    const QString name = object.match(statement).captured(1);
    static const QSet<QString> own{"RTANIM", "SICIL",        "KIMLIK",     "ADRES", "ISACMA",
                                   "TATIL",  "GEN_TEKSICNO", "GEN_IKAYNO", "DEPO"};
    // The revenue kind leaves out fewer objects: holders, identities, addresses and the two
    // generators come from the program's schema as it stands.
    static const QSet<QString> revenue{"RTANIM", "ISACMA", "TATIL", "DEPO"};
    return (kind == Legacy::Own ? own : revenue).contains(name);
}

// The order matters: the current schema first, then the legacy script that recreates the left-out
// objects in their older shape, then the reference and legacy data, which need all those tables to
// exist.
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
    // The connection is closed before the path is returned, so the file that copyOf copies has no
    // open connection from this function.
    c.close();
    return path;
}

QString copyOf(const QString& source) {
    // Each copy gets its own numbered folder, so copies never overwrite one another and a test may
    // change its copy freely.
    const QString path = newFolder(QStringLiteral("db")) + QStringLiteral("/DERIVO.GDB");
    if (!QFile::copy(source, path)) throw db::DbError(QStringLiteral("Şablon kopyalanamadı: ") + path);
    // Makes the copy readable and writable by its owner, whatever permissions the template had.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

} // namespace

QString legacyScript(const QString& name) {
    return sourceDir() + QStringLiteral("/tests/support/legacy/") + name;
}

QString legacyDatabase(Legacy kind) {
    static std::map<Legacy, QString> templates;
    // operator[] adds an empty entry on the first look, and an empty path marks "not built yet".
    // If createTemplate throws, the entry stays empty and the next call tries again.
    QString& t = templates[kind];
    if (t.isEmpty()) t = createTemplate(kind);
    return copyOf(t);
}

QString legacyDatabaseBefore(int step, Legacy kind) {
    static std::map<std::pair<int, Legacy>, QString> templates;
    QString& t = templates[{step, kind}];
    if (t.isEmpty()) {
        // The step template starts as an ordinary copy of the legacy template and is upgraded in
        // place; callers then get copies of it.
        t = legacyDatabase(kind);
        // Gives each template build's connection its own name.
        static std::atomic<int> counter{0};
        db::Connection c(QStringLiteral("legacy-before-%1").arg(++counter));
        c.open(ownDatabaseParams(t));
        // Collects the upgrade's reports, which are not looked at here.
        RecordingUpgrade silent;
        db::SchemaUpgrade upgrade(c, kind == Legacy::Revenue, silent);
        // Runs steps in the order upgradeSteps() gives them and stops at the first one at or past
        // `step`. With steps a, b, c and step c, only a and b run.
        for (int s : db::upgradeSteps()) {
            if (s >= step) break;
            if (!upgrade.run(s))
                throw db::DbError(QStringLiteral("Eski veritabanı hazırlanamadı: %1").arg(s));
        }
    }
    return copyOf(t);
}

void growLegacyDatabase(db::Connection& c, int holders, int licences, int holidays) {
    c.begin();
    // Adds 200 workplace types, ISKOD 10 to 209, which the licences below refer to.
    for (int t = 10; t < 210; ++t)
        db::run(c, QStringLiteral("INSERT INTO ISTUR (ISKOD, ISTUR, THK) VALUES (:K, :T, 10)"),
                {t, QStringLiteral("İŞYERİ TÜRÜ %1 ÇAY OCAĞI, BÜFE VE BENZERİ İŞLETMELER").arg(t)});
    QSqlQuery holder = db::prepare(
        c, QStringLiteral(
               "INSERT INTO SICIL (SICNO, TUR, ADI, SOYADI, TCKNO, CINS, DYER, DTAR, UY, ILKOD, ILCE) "
               "VALUES (:S, 'G', 'ŞÜKRÜ', 'ÇELİKÖZ', :T, 'E', 'GÜMÜŞHANE', '1970-03-15', 'TC', '29', 100)"));
    QSqlQuery address =
        db::prepare(c, QStringLiteral("INSERT INTO ADRES (SICNO, TEL1, EMAH, ECAD) VALUES (:S, '0312 555 12 "
                                      "34', 'KIZILAY MAH.', 'ATATÜRK BULVARI')"));
    // Holders are numbered 100 to 99+holders; each gets an 11-digit TCKNO, 10000000000 plus its
    // number, and one address row.
    for (int s = 100; s < 100 + holders; ++s) {
        db::exec(holder, {s, QString::number(10000000000LL + s)});
        db::exec(address, {s});
    }
    QSqlQuery licence = db::prepare(
        c, QStringLiteral("INSERT INTO ISACMA (KAYNO, TUR, SNO, YIL, SICNO, ISKOD, UNVANI, DNO, ONAYUNV) "
                          "VALUES (:K, '1', :N, :Y, :S, :I, 'ÖRNEK İŞYERİ', 'A1', 'BELEDİYE BAŞKANI')"));
    // Licence k gets KAYNO and SNO k, year 2000 + k % 20, holder 100 + k % holders and type 10 + k
    // % 200. For example, k = 125 with 10 holders gives year 2005, holder 105 and type 135.
    // Because of `k % holders`, holders must not be zero when licences are added.
    for (int k = 100; k < 100 + licences; ++k)
        db::exec(licence, {k, k, QString::number(2000 + k % 20), 100 + k % holders, 10 + k % 200});
    QSqlQuery holiday = db::prepare(
        c,
        QStringLiteral(
            "INSERT INTO TATIL (TNO, KAYNO, TARIH, MAKNO, UNV) VALUES (:T, :K, '2016-05-01', :M, 'BAŞKAN')"));
    // Holiday t points at licence 100 + t (holiday 100 at licence 200) and gets MAKNO 100000 + t.
    for (int t = 100; t < 100 + holidays; ++t)
        db::exec(holiday, {t, 100 + t, 100000 + t});
    c.commit();
    // Moves each generator to the highest number just used plus one. For example, 10 holders use
    // 100 to 109 and set GEN_SICNO to 110.
    db::run(c, QStringLiteral("SET GENERATOR GEN_SICNO TO %1").arg(100 + holders));
    db::run(c, QStringLiteral("SET GENERATOR GEN_IAKAYNO TO %1").arg(100 + licences));
}

QStringList databaseContent(const db::Connection& c) {
    QStringList tables;
    {
        // Takes the user relations by name. The query lives in its own block, so its result is
        // gone before the table queries run.
        QSqlQuery q = db::run(c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                                "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0 ORDER BY 1"));
        while (q.next())
            tables << q.value(0).toString();
    }
    QStringList content;
    for (const QString& table : tables) {
        QStringList rows = tableRows(c, table, QStringLiteral("1"));
        // Rows are sorted as text after the ORDER BY 1 fetch, so ties in the first column cannot
        // change the list.
        rows.sort();
        for (const QString& r : rows)
            content << table + QStringLiteral(": ") + r;
    }
    QSqlQuery g = db::run(c, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS "
                                            "WHERE COALESCE(RDB$SYSTEM_FLAG,0)=0 ORDER BY 1"));
    QStringList generators;
    while (g.next())
        generators << g.value(0).toString();
    // Releases the name query's result before the GEN_ID reads below run on the same connection.
    g.finish();
    for (const QString& name : generators)
        content << QStringLiteral("GENERATOR %1 = %2").arg(name).arg(db::GEN_ID(c, name, 0));
    return content;
}

QStringList tableRows(const db::Connection& c, const QString& table, const QString& orderBy,
                      const QSet<QString>& skipColumns) {
    QStringList rows;
    // The table name and ORDER BY text go into the statement as written.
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
        // Sorting the "COLUMN=value" pairs by text makes the row independent of column order; for
        // example, "ADI=…" comes before "SICNO=…".
        fields.sort();
        rows << fields.join(QLatin1Char(';'));
    }
    return rows;
}

} // namespace tests
