/*
 * Keeps the database in order for the maintenance steps. It resets the vehicle number generator
 * and rebuilds KIMLIK from the holder table. It also creates the program's missing indexes and
 * refreshes index statistics. checkIndexes chains missing indexes, kept tables, statistics of
 * every active user index and a validation, reporting each step through `progress`.
 * refreshStaleStatistics is a lighter pass bounded by table size and time.
 */
#include "maintenance.h"

#include "connection.h"
#include "db_error.h"
#include "engine_errors.h"
#include "schema_upgrade.h"
#include "statements.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QSqlRecord>

namespace db {

namespace {

// True when RDB$RELATIONS has a row for `table`; the name is compared as given, with no case
// folding.
bool tableExists(const Connection& c, const QString& table) {
    QSqlQuery q = run(c, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME=?"), {table});
    return q.next();
}

// A table's or index's name as a quoted identifier of a statement.
QString quoted(QString name) {
    // Doubles each embedded quote, so AB"C becomes "AB""C"; a quoted name is matched
    // case-sensitively by the engine, so the stored name must be passed unchanged.
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace

qint64 checkVehicleGenerator(const Connection& c, const MaintenanceProgress& progress) {
    QSqlQuery q = run(c, QStringLiteral("SELECT MAX(AKAYNO) YNO FROM ARAC"));
    const qint64 yno = q.next() ? q.value(0).toLongLong() : 0; // NULL of an empty table: 0
    // The generator is set to the largest number stored, so numbers drawn after it continue above
    // every existing row.
    run(c, QStringLiteral("SET GENERATOR GEN_AKAYNO TO ") + QString::number(yno));
    report(progress, QStringLiteral("Generatör Kontrol&Düzeltme İşlemi Sona Erdi.."));
    return yno;
}

IdentityTableResult repairIdentityTable(Connection& c, const MaintenanceProgress& progress) {
    report(progress, QStringLiteral("İşlem uzun sürebilir, Lütfen Bekleyiniz... "));
    IdentityTableResult result;
    // An existing KIMLIK is left untouched whatever it holds: `existed` tells the caller, and
    // `rows` stays 0.
    if (tableExists(c, QStringLiteral("KIMLIK"))) {
        result.existed = true;
        return result;
    }
    // The engine makes a table when the transaction that defines it commits; rows go in after.
    run(c, identityTableStatement());
    try {
        UpdateTransaction t(c);
        // Each column is looked up by name, so a holder table lacking some of them is still
        // copied: a missing one has index -1 and goes in as NULL.
        QSqlQuery holders = run(c, QStringLiteral("SELECT * FROM SICIL"));
        const QSqlRecord r = holders.record();
        const QStringList columns{QStringLiteral("TEKSICNO"), QStringLiteral("CINS"), QStringLiteral("DYER"),
                                  QStringLiteral("DTAR"),     QStringLiteral("UY"),   QStringLiteral("ILKOD"),
                                  QStringLiteral("ILCE")};
        QList<int> at;
        for (const QString& column : columns)
            at << r.indexOf(column);
        QSqlQuery insert =
            prepare(c, QStringLiteral("INSERT INTO KIMLIK(TEKSICNO,CINS,DYER,DTAR,UY,ILKOD,ILCE)\n"
                                      "VALUES(:X0,:X1,:X2,:X3,:X4,:X5,:X6)"));
        while (holders.next()) {
            QVariantList values;
            for (int i : at)
                values << (i < 0 ? QVariant() : holders.value(i));
            // The holder number is always made an integer; NULL or non-numeric text becomes 0.
            values[0] = values[0].toInt();
            // NULLs stay NULL: a zero district would invent data.
            if (!values[6].isNull()) values[6] = values[6].toInt();
            exec(insert, values);
            ++result.rows;
        }
        t.commit();
    } catch (const DbError& e) {
        // A half-filled table would be taken for a finished one by the next run.
        try {
            run(c, QStringLiteral("DROP TABLE KIMLIK"));
        } catch (const DbError& drop) {
            // When the drop fails too, both texts reach the caller in one DbError; otherwise the
            // first error is rethrown unchanged.
            throw DbError(e.text() + QStringLiteral("\nKIMLIK tablosu silinemedi: ") + drop.text());
        }
        throw;
    }
    report(progress, QStringLiteral("KIMLIK tablosu oluşturuldu, %1 kayıt aktarıldı.").arg(result.rows));
    return result;
}

MissingIndexes createMissingIndexes(Connection& c, const MaintenanceProgress& progress,
                                    const QList<IndexDefinition>& definitions) {
    // Presence is judged by name alone: an index of that name on other columns counts as present.
    QSet<QString> present;
    {
        QSqlQuery q = run(c, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME) FROM RDB$INDICES"));
        while (q.next())
            present << q.value(0).toString();
    }
    QMap<QString, QSet<QString>> columns; // of the tables this database has
    {
        QSqlQuery q = run(c, QStringLiteral("SELECT TRIM(RDB$RELATION_NAME), TRIM(RDB$FIELD_NAME) "
                                            "FROM RDB$RELATION_FIELDS"));
        while (q.next())
            columns[q.value(0).toString()] << q.value(1).toString();
    }
    MissingIndexes result;
    for (const IndexDefinition& d : definitions) {
        if (present.contains(d.name)) continue;
        const auto table = columns.constFind(d.table);
        if (table == columns.cend() ||
            !std::all_of(d.columns.cbegin(), d.columns.cend(),
                         [&](const QString& column) { return table->contains(column); })) {
            result.skipped << d.name;
            report(progress,
                   QStringLiteral("İndeks bu veritabanının tablosuna uymuyor, oluşturulmadı: %1 (%2)")
                       .arg(d.name, d.table));
            continue;
        }
        // The engine builds the index when its transaction commits: each on its own, so that one
        // that fails does not take the others with it.
        try {
            UpdateTransaction t(c);
            run(c, d.statement);
            t.commit();
            result.created << d.name;
            report(progress, QStringLiteral("İndeks oluşturuldu: %1 (%2)").arg(d.name, d.table));
        } catch (const DbError& e) {
            result.failed.append({d.name, structureFailureReason(e)});
            report(progress, QStringLiteral("İndeks oluşturulamadı: %1 (%2): %3")
                                 .arg(d.name, d.table, result.failed.constLast().second));
        }
    }
    // The "all present" message appears only when no definition was created, failed or skipped,
    // which also holds for an empty list.
    if (result.created.isEmpty() && result.failed.isEmpty() && result.skipped.isEmpty())
        report(progress, QStringLiteral("Programın indekslerinin hepsi var, yeni indeks oluşturulmadı."));
    else
        report(progress, QStringLiteral("%1 indeks oluşturuldu, %2 indeks oluşturulamadı.")
                                 .arg(result.created.size())
                                 .arg(result.failed.size()) +
                             (result.skipped.isEmpty()
                                  ? QString()
                                  : QStringLiteral(" %1 indeks bu veritabanına uymadığı için atlandı.")
                                        .arg(result.skipped.size())));
    return result;
}

IndexCheckResult checkIndexes(Connection& c, const MaintenanceProgress& progress) {
    IndexCheckResult result;
    // Indexes are made before the list below is read, so new ones are refreshed too.
    // createKeptTables may wait up to 30 seconds per kept table for earlier writers.
    result.missing = createMissingIndexes(c, progress);
    result.kept = createKeptTables(c, progress);
    {
        // Only user indexes, with a system flag of 0 or NULL. Inactive ones are listed by name and
        // not refreshed. Active ones keep their recorded selectivity as `before`, 0 when none is
        // recorded.
        QSqlQuery q = run(c, QStringLiteral("SELECT TRIM(RDB$INDEX_NAME), TRIM(RDB$RELATION_NAME), "
                                            "COALESCE(RDB$STATISTICS, 0), COALESCE(RDB$INDEX_INACTIVE, 0) "
                                            "FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0)=0 "
                                            "ORDER BY RDB$RELATION_NAME, RDB$INDEX_NAME"));
        while (q.next()) {
            if (q.value(3).toInt() != 0)
                result.inactive << q.value(0).toString();
            else
                result.indexes.append(
                    {q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), 0});
        }
    }
    // Selectivity prints with a Turkish decimal comma, to four significant digits: 0.125 shows as
    // 0,125.
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    for (IndexCheckResult::Index& index : result.indexes) {
        run(c, QStringLiteral("SET STATISTICS INDEX ") + quoted(index.name));
        QSqlQuery q = run(
            c, QStringLiteral("SELECT COALESCE(RDB$STATISTICS, 0) FROM RDB$INDICES WHERE RDB$INDEX_NAME=?"),
            {index.name});
        // The recomputed selectivity is read back at once; a missing row gives 0.
        index.after = q.next() ? q.value(0).toDouble() : 0;
        report(progress, QStringLiteral("%1 (%2): %3 → %4")
                             .arg(index.name, index.table, tr.toString(index.before, 'g', 4),
                                  tr.toString(index.after, 'g', 4)));
    }
    report(progress, QStringLiteral("%1 indeksin istatistikleri yenilendi.").arg(result.indexes.size()));
    for (const QString& name : result.inactive)
        report(progress, QStringLiteral("Kullanılmayan (pasif) indeks: ") + name);
    report(progress, QStringLiteral("Veritabanı doğrulanıyor..."));
    // Validation runs on the connection's parameters. Any error turns the closing message into the
    // advice to back up and restore.
    result.validation = BackupService(c.params()).validate();
    for (const QString& line : result.validation.errors)
        report(progress, QStringLiteral("HATA: ") + line);
    for (const QString& line : result.validation.warnings)
        report(progress, QStringLiteral("Uyarı: ") + line);
    report(progress, result.validation.errors.isEmpty()
                         ? QStringLiteral("Doğrulama: hasar bulunmadı.")
                         : QStringLiteral("Doğrulama: %1 hata bulundu. Veritabanının yedeğini alıp "
                                          "yedekten geri yükleyiniz.")
                               .arg(result.validation.errors.size()));
    return result;
}

QStringList refreshStaleStatistics(const Connection& c, int rowLimit, int budgetMs) {
    QElapsedTimer clock;
    clock.start();
    // Only active user indexes with no selectivity recorded are refreshed, on tables that are
    // neither empty nor at least `rowLimit` rows; the names refreshed are returned.
    QList<QPair<QString, QString>> stale; // index, table
    {
        QSqlQuery q = run(c, QStringLiteral("SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME) "
                                            "FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0)=0 "
                                            "AND COALESCE(I.RDB$INDEX_INACTIVE, 0)=0 "
                                            "AND COALESCE(I.RDB$STATISTICS, 0)=0 "
                                            "ORDER BY I.RDB$RELATION_NAME, I.RDB$INDEX_NAME"));
        while (q.next())
            stale.append({q.value(0).toString(), q.value(1).toString()});
    }
    QMap<QString, qint64> rows; // per table, counted up to the limit
    QStringList refreshed;
    for (const auto& [index, table] : stale) {
        // The budget is checked before each index, so the last refresh started may run past it;
        // indexes not reached still have selectivity 0 and are found by the next call.
        if (clock.elapsed() >= budgetMs) break;
        if (!rows.contains(table)) {
            // FIRST caps the count: with rowLimit 5000, a table of 80000 rows counts 5000 and is
            // skipped as large. Each table is counted once and reused for its other indexes.
            QSqlQuery q = run(c, QStringLiteral("SELECT COUNT(*) FROM (SELECT FIRST %1 1 AS X FROM %2)")
                                     .arg(rowLimit)
                                     .arg(quoted(table)));
            rows.insert(table, q.next() ? q.value(0).toLongLong() : 0);
        }
        const qint64 n = rows.value(table);
        if (n == 0 || n >= rowLimit) continue; // empty: nothing is stale; large: on the command only
        run(c, QStringLiteral("SET STATISTICS INDEX ") + quoted(index));
        refreshed << index;
    }
    return refreshed;
}

} // namespace db
