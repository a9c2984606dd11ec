#include "kept_tables.h"

#include "connection.h"
#include "db_error.h"
#include "engine_errors.h"
#include "statements.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <ibase.h>

namespace db {

namespace {

// The number of workplace licences per type, class and category, as signed changes: each licence
// saved adds +1 under its key, each one removed or moved to another key -1 under the old one.
// Only inserted by the triggers, without a key of its own, so that two workstations saving at
// once never meet on a row of it.
KeptTable licenceCounts() {
    return {
        QStringLiteral("ISACMASAY"),
        {QStringLiteral("ISACMA")},
        {QStringLiteral("CREATE TABLE ISACMASAY (\n"
                        "    ISKOD       SMALLINT,\n"
                        "    SINIF       VARCHAR(1),\n"
                        "    SNF         VARCHAR(1),\n"
                        "    ADET        INTEGER NOT NULL\n"
                        ")"),
         QStringLiteral(
             "CREATE TRIGGER ISACMASAY_ISACMA FOR ISACMA ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0\n"
             "AS\n"
             "DECLARE MOVED BOOLEAN;\n"
             "BEGIN\n"
             "  MOVED = UPDATING AND (NEW.ISKOD IS DISTINCT FROM OLD.ISKOD OR NEW.SINIF IS DISTINCT FROM "
             "OLD.SINIF OR NEW.SNF IS DISTINCT FROM OLD.SNF);\n"
             "  IF (DELETING OR MOVED) THEN\n"
             "    INSERT INTO ISACMASAY (ISKOD,SINIF,SNF,ADET) VALUES (OLD.ISKOD,OLD.SINIF,OLD.SNF,-1);\n"
             "  IF (INSERTING OR MOVED) THEN\n"
             "    INSERT INTO ISACMASAY (ISKOD,SINIF,SNF,ADET) VALUES (NEW.ISKOD,NEW.SINIF,NEW.SNF,1);\n"
             "END")},
        {QStringLiteral("GRANT INSERT ON ISACMASAY TO TRIGGER ISACMASAY_ISACMA"),
         // The program's own reads and the collapsing of the rows, for every user of the
         // program; the table holds nothing that ISACMA does not, and a fill repairs it.
         QStringLiteral("GRANT SELECT, INSERT, DELETE ON ISACMASAY TO PUBLIC")},
        {QStringLiteral("DELETE FROM ISACMASAY"),
         QStringLiteral("INSERT INTO ISACMASAY (ISKOD,SINIF,SNF,ADET)\n"
                        "SELECT ISKOD,SINIF,SNF,COUNT(*) FROM ISACMA GROUP BY ISKOD,SINIF,SNF")},
        {QStringLiteral("ISKOD"), QStringLiteral("SINIF"), QStringLiteral("SNF")},
        QStringLiteral("ADET")};
}

// The holiday licences whose workplace licence may be missing, so that the holiday licence list
// finds those without one without a probe per holiday licence. A holiday licence is put in when
// it is saved for, or moved to, a licence number no licence has, when it is renumbered without a
// licence, and when its licence is deleted or renumbered (not when its row is only locked or its
// other columns change: it is in already);
// a row may stay after its holiday licence has its licence again or is gone (the readers check
// each), and a holiday licence may be in more than once. Only inserted by the triggers, without a
// key of its own, so that two workstations never meet on a row of it.
KeptTable holidayCandidates() {
    return {QLatin1String(kHolidayCandidates),
            {QStringLiteral("TATIL"), QStringLiteral("ISACMA")},
            {QStringLiteral("CREATE TABLE TATILKOPUK (\n"
                            "    TNO         INTEGER NOT NULL\n"
                            ")"),
             QStringLiteral(
                 "CREATE TRIGGER TATILKOPUK_TATIL FOR TATIL ACTIVE AFTER INSERT OR UPDATE POSITION 0\n"
                 "AS\n"
                 "BEGIN\n"
                 "  IF ((INSERTING OR NEW.KAYNO IS DISTINCT FROM OLD.KAYNO OR NEW.TNO IS DISTINCT FROM "
                 "OLD.TNO) AND NOT EXISTS(SELECT 1 FROM ISACMA WHERE KAYNO=NEW.KAYNO)) THEN\n"
                 "    INSERT INTO TATILKOPUK (TNO) VALUES (NEW.TNO);\n"
                 "END"),
             QStringLiteral(
                 "CREATE TRIGGER TATILKOPUK_ISACMA FOR ISACMA ACTIVE AFTER UPDATE OR DELETE POSITION 1\n"
                 "AS\n"
                 "BEGIN\n"
                 "  IF (DELETING OR NEW.KAYNO IS DISTINCT FROM OLD.KAYNO) THEN\n"
                 "    INSERT INTO TATILKOPUK (TNO) SELECT TNO FROM TATIL WHERE KAYNO=OLD.KAYNO;\n"
                 "END")},
            {QStringLiteral("GRANT INSERT ON TATILKOPUK TO TRIGGER TATILKOPUK_TATIL"),
             QStringLiteral("GRANT SELECT ON ISACMA TO TRIGGER TATILKOPUK_TATIL"),
             QStringLiteral("GRANT INSERT ON TATILKOPUK TO TRIGGER TATILKOPUK_ISACMA"),
             QStringLiteral("GRANT SELECT ON TATIL TO TRIGGER TATILKOPUK_ISACMA"),
             // The list's reads and the removal of rows that no longer name a holiday licence without
             // its licence, for every user of the program.
             QStringLiteral("GRANT SELECT, INSERT, DELETE ON TATILKOPUK TO PUBLIC")},
            {QStringLiteral("DELETE FROM TATILKOPUK"),
             QStringLiteral(
                 "INSERT INTO TATILKOPUK (TNO)\n"
                 "SELECT TNO FROM TATIL T WHERE NOT EXISTS(SELECT 1 FROM ISACMA I WHERE I.KAYNO=T.KAYNO)")},
            {},
            {}};
}

// The holder numbers that licences may carry without a holder row, so that the lists sorted by the
// holder's name find the licences without one through a few probes of the licences' holder index
// instead of a probe of the holder table per licence. It holds numbers, not licences: a number is
// put in when a holder row is deleted or renumbered (by any program: the holder table is shared,
// so its trigger only inserts, without a read, and cannot fail or wait), and when a licence is
// saved for, or moved to, a number no holder row has. The readers look for the licences of each
// number when they read and check their holder row then, so a licence saved for a holder that
// another workstation deletes at the same moment (neither sees the other's uncommitted row, and
// the licence's trigger finds the holder still there) is found by the number the delete put in.
// A number may stay after its holder row is back or its licences are gone (the readers check each),
// and may be in more than once. Only inserted by the triggers, without a key of its own, so that
// two workstations never meet on a row of it.
KeptTable holderNumbers() {
    return {
        QLatin1String(kHolderNumbers),
        {QStringLiteral("SICIL"), QStringLiteral("ISACMA")},
        {QStringLiteral("CREATE TABLE SICILKOPUK (\n"
                        "    TEKSICNO    INTEGER\n"
                        ")"),
         QStringLiteral("CREATE TRIGGER SICILKOPUK_SICIL FOR SICIL ACTIVE AFTER UPDATE OR DELETE POSITION 0\n"
                        "AS\n"
                        "BEGIN\n"
                        "  IF (DELETING OR NEW.TEKSICNO IS DISTINCT FROM OLD.TEKSICNO) THEN\n"
                        "    INSERT INTO SICILKOPUK (TEKSICNO) VALUES (OLD.TEKSICNO);\n"
                        "END"),
         QStringLiteral(
             "CREATE TRIGGER SICILKOPUK_ISACMA FOR ISACMA ACTIVE AFTER INSERT OR UPDATE POSITION 2\n"
             "AS\n"
             "BEGIN\n"
             "  IF ((INSERTING OR NEW.TEKSICNO IS DISTINCT FROM OLD.TEKSICNO) AND NEW.TEKSICNO IS NOT NULL "
             "AND NOT EXISTS(SELECT 1 FROM SICIL WHERE TEKSICNO=NEW.TEKSICNO)) THEN\n"
             "    INSERT INTO SICILKOPUK (TEKSICNO) VALUES (NEW.TEKSICNO);\n"
             "END")},
        {QStringLiteral("GRANT INSERT ON SICILKOPUK TO TRIGGER SICILKOPUK_SICIL"),
         QStringLiteral("GRANT INSERT ON SICILKOPUK TO TRIGGER SICILKOPUK_ISACMA"),
         QStringLiteral("GRANT SELECT ON SICIL TO TRIGGER SICILKOPUK_ISACMA"),
         // The lists' reads and the fill, for every user of the program.
         QStringLiteral("GRANT SELECT, INSERT, DELETE ON SICILKOPUK TO PUBLIC")},
        {QStringLiteral("DELETE FROM SICILKOPUK"),
         QStringLiteral("INSERT INTO SICILKOPUK (TEKSICNO)\n"
                        "SELECT DISTINCT TEKSICNO FROM ISACMA I WHERE TEKSICNO IS NOT NULL AND NOT "
                        "EXISTS(SELECT 1 FROM SICIL S WHERE S.TEKSICNO=I.TEKSICNO)")},
        {},
        {}};
}

// Set on a kept table once it has been filled: until then its rows mean nothing.
const char* const kFilledMark = "Tetikleyicilerle tutulur; dolduruldu.";

QSet<QString> names(const Connection& c, const QString& sql) {
    QSet<QString> set;
    QSqlQuery q = run(c, sql);
    while (q.next())
        set << q.value(0).toString();
    return set;
}

// The objects of the database of each kind a definition statement can make, by name.
QMap<QString, QSet<QString>> existingObjects(const Connection& c) {
    return {
        {QStringLiteral("TABLE"),
         names(c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS"))},
        {QStringLiteral("TRIGGER"),
         names(c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME) FROM RDB$TRIGGERS"))},
        {QStringLiteral("INDEX"), names(c, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"))},
        {QStringLiteral("PROCEDURE"),
         names(c, QStringLiteral("SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES"))}};
}

// The kind (a key of existingObjects) and the name of the object a definition statement makes.
// Throws for a statement of another kind: the program's definitions make only these.
QPair<QString, QString> madeObject(const QString& statement) {
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+(?:UNIQUE\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\s+)?)"
                       R"((TABLE|TRIGGER|INDEX|PROCEDURE)\s+([A-Z0-9_$]+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("Yardımcı tablonun tanımı anlaşılamadı: ") + statement.left(80));
    return {m.captured(1).toUpper(), m.captured(2).toUpper()};
}

// A read-only snapshot that reserves `tables` for protected reading: it starts only when every
// transaction that wrote one of them has ended, waiting at most `waitSeconds`.
QByteArray reservingParameters(const QStringList& tables, int waitSeconds) {
    QByteArray tpb;
    tpb.append(char(isc_tpb_version3));
    tpb.append(char(isc_tpb_read));
    tpb.append(char(isc_tpb_concurrency));
    tpb.append(char(isc_tpb_wait));
    tpb.append(char(isc_tpb_lock_timeout));
    tpb.append(char(4));
    for (int i = 0; i < 4; ++i)
        tpb.append(char((quint32(waitSeconds) >> (8 * i)) & 0xff));
    for (const QString& table : tables) {
        const QByteArray name = table.toLatin1();
        tpb.append(char(isc_tpb_lock_read));
        tpb.append(char(name.size()));
        tpb.append(name);
        tpb.append(char(isc_tpb_protected));
    }
    return tpb;
}

void waitForEarlierWriters(Connection& c, const QStringList& tables, int waitSeconds) {
    {
        const StartingTransaction reserving(reservingParameters(tables, waitSeconds));
        c.begin();
    }
    c.commit();
}

QString quotedText(QString text) {
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

QList<KeptTable> keptTables() {
    return {licenceCounts(), holidayCandidates(), holderNumbers()};
}

KeptTable keptTable(const QString& name) {
    for (const KeptTable& t : keptTables())
        if (t.name == name) return t;
    throw DbError(QStringLiteral("Programın böyle bir yardımcı tablosu yok: ") + name);
}

bool hasKeptTable(const Connection& c, const QString& name) {
    QSqlQuery q =
        run(c, QStringLiteral("SELECT RDB$DESCRIPTION FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=?"), {name});
    return q.next() && q.value(0).toString() == QLatin1String(kFilledMark);
}

KeptTablesResult createKeptTables(Connection& c, const MaintenanceProgress& progress,
                                  const QList<KeptTable>& tables, int waitSeconds) {
    KeptTablesResult result;
    // Read once: the tables' definitions make objects of names of their own, and follow none of them.
    const QMap<QString, QSet<QString>> existing = existingObjects(c);
    for (const KeptTable& t : tables) {
        if (!std::all_of(t.follows.cbegin(), t.follows.cend(), [&](const QString& table) {
                return existing[QStringLiteral("TABLE")].contains(table);
            })) {
            result.skipped << t.name;
            report(progress, QStringLiteral("Yardımcı tablo bu veritabanına uymuyor, oluşturulmadı: %1 (%2)")
                                 .arg(t.name, t.follows.join(QStringLiteral(", "))));
            continue;
        }
        const auto fail = [&](const QString& what, const DbError& e) {
            result.failed.append({t.name, structureFailureReason(e)});
            report(progress, QStringLiteral("Yardımcı tablo %1: %2 (%3): %4")
                                 .arg(what, t.name, t.follows.join(QStringLiteral(", ")),
                                      result.failed.constLast().second));
        };
        try {
            // The engine makes an object when the transaction that defines it commits: the table
            // before the triggers that write it, each trigger before the fill counts on it.
            bool made = false;
            for (const QString& statement : t.definition) {
                const auto [kind, name] = madeObject(statement);
                if (existing[kind].contains(name)) continue;
                UpdateTransaction transaction(c);
                run(c, statement);
                transaction.commit();
                made = true;
            }
            for (const QString& statement : t.grants) {
                UpdateTransaction transaction(c);
                run(c, statement);
                transaction.commit();
            }
            if (made) {
                result.created << t.name;
                report(progress, QStringLiteral("Yardımcı tablo oluşturuldu: %1 (%2)")
                                     .arg(t.name, t.follows.join(QStringLiteral(", "))));
            }
        } catch (const DbError& e) {
            fail(QStringLiteral("oluşturulamadı"), e);
            continue;
        }
        try {
            waitForEarlierWriters(c, t.follows, waitSeconds);
            UpdateTransaction transaction(c);
            int rows = 0;
            for (const QString& statement : t.fill) {
                QSqlQuery q = run(c, statement);
                rows = q.numRowsAffected();
            }
            if (!hasKeptTable(c, t.name))
                run(c, QStringLiteral("COMMENT ON TABLE %1 IS %2")
                           .arg(t.name, quotedText(QLatin1String(kFilledMark))));
            transaction.commit();
            result.filled << t.name;
            report(progress,
                   QStringLiteral("Yardımcı tablo dolduruldu: %1 (%2 satır)").arg(t.name).arg(rows));
        } catch (const DbError& e) {
            fail(QStringLiteral("doldurulamadı"), e);
        }
    }
    return result;
}

bool collapseKeptTable(Connection& c, const KeptTable& t) {
    const QString keys = t.keys.join(QLatin1Char(','));
    try {
        UpdateTransaction transaction(c);
        QList<QVariantList> sums;
        {
            QSqlQuery q =
                run(c, QStringLiteral("SELECT %1,SUM(%2) FROM %3 GROUP BY %1").arg(keys, t.count, t.name));
            while (q.next()) {
                QVariantList row;
                for (int i = 0; i <= t.keys.size(); ++i)
                    row << q.value(i);
                if (row.constLast().toLongLong() != 0) sums << row;
            }
        }
        run(c, QStringLiteral("DELETE FROM ") + t.name);
        QString marks = QStringLiteral("?");
        for (int i = 0; i < t.keys.size(); ++i)
            marks += QStringLiteral(",?");
        QSqlQuery insert = prepare(
            c, QStringLiteral("INSERT INTO %1 (%2,%3) VALUES (%4)").arg(t.name, keys, t.count, marks));
        for (const QVariantList& row : sums)
            exec(insert, row);
        transaction.commit();
        return true;
    } catch (const DbError& e) {
        // Another workstation collapsing the same rows: its result stands.
        if (e.kind() == ErrorKind::RecordHeld) return false;
        throw;
    }
}

bool compactKeptTable(Connection& c, const KeptTable& t, int minRows, int factor) {
    qint64 rows = 0, keys = 0;
    {
        QSqlQuery q = run(c, QStringLiteral("SELECT (SELECT COUNT(*) FROM %1), (SELECT COUNT(*) FROM "
                                            "(SELECT 1 X FROM %1 GROUP BY %2)) FROM RDB$DATABASE")
                                 .arg(t.name, t.keys.join(QLatin1Char(','))));
        if (q.next()) {
            rows = q.value(0).toLongLong();
            keys = q.value(1).toLongLong();
        }
    }
    if (rows <= minRows || rows <= qint64(factor) * keys) return false;
    return collapseKeptTable(c, t);
}

} // namespace db
