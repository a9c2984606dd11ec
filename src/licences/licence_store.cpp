/*
 * Reads, inserts, updates and deletes licence rows in ISACMA and their depot rows in DEPO. Each
 * write runs in its own db::UpdateTransaction inside db::retryWhileHeld, so an attempt that meets
 * a held row runs again from the start. Insert and update statements are built from
 * Licence::columns(), the same list the value lists are built from, which keeps placeholders and
 * values in step. Writes lock the licence row or the rows of the holders it names before they read
 * or write, and report a refused or vanished row as an outcome value. Depot numbers are checked
 * against the column limits from ui::columnTypes before anything is written.
 */
#include "licence_store.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/held_rows.h>
#include <db/statements.h>
#include <ui/field_binding.h>

#include <QSqlRecord>

namespace licences {

namespace {

// One "?" per column, in Licence::columns() order, so values must be passed in that order; for
// columns A, B, C this gives "INSERT INTO ISACMA (A,B,C) VALUES (?,?,?)".
QString insertStatement() {
    const QStringList& cols = Licence::columns();
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ISACMA (%1) VALUES (%2)")
        .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

// Every column but KAYNO becomes "col=?", and KAYNO is the last placeholder, in the WHERE clause;
// updateLicence therefore appends KAYNO after all the other values.
QString updateStatement() {
    QStringList sets;
    for (const QString& col : Licence::columns())
        if (col != QLatin1String("KAYNO")) sets << col + QStringLiteral("=?");
    return QStringLiteral("UPDATE ISACMA SET %1 WHERE KAYNO=?").arg(sets.join(QLatin1Char(',')));
}

// The driver cannot bind NULL to a column declared NOT NULL (it stores 0 or an empty text instead),
// so the required columns are checked here and a licence missing one is never stored.
void requireColumns(const Licence& l) {
    // Each entry pairs a checked column with the caption named in the refusal text.
    const struct {
        const char* column;
        const char* caption;
    } required[] = {{"SNO", "Ruhsat Sıra No"},
                    {"TEKSICNO", "İşyeri Sahibi"},
                    {"ISKOD", "Ana Faaliyet Konusu (İşyeri Türü)"},
                    {"UNVANI", "İşyeri Ünvanı (Adı)"}};
    for (const auto& r : required) {
        const QVariant v = l.value(QLatin1String(r.column));
        // A petrol station is stored without a workplace type (ISKOD 0) until one is picked.
        const bool zeroAllowed =
            qstrcmp(r.column, "ISKOD") == 0 && l.text(QStringLiteral("TUR")) == QLatin1String("2");
        // A value is refused when it is null, blank after trimming, or exactly "0". For example,
        // ISKOD "0" passes only when TUR is "2", while SNO "0" is always refused.
        if (v.isNull() || v.toString().trimmed().isEmpty() ||
            (v.toString() == QLatin1String("0") && !zeroAllowed))
            throw db::DbError(QStringLiteral("Dikkat! Ruhsat kaydedilemedi. Boş geçilemez: ") +
                              QString::fromUtf8(r.caption));
    }
}

// Only a duplicate-key error whose text names UQ_ISACMA_SNO_YIL counts; any other duplicate key is
// rethrown by writeNumbered.
bool isNumberConstraint(const db::DbError& e) {
    return e.kind() == db::ErrorKind::DuplicateKey && e.text().contains(QLatin1String("UQ_ISACMA_SNO_YIL"));
}

// Writes the licence row and commits; false when the (SNO, YIL) rule refused its number because
// another workstation stored it meanwhile.
bool writeNumbered(db::Connection& c, db::UpdateTransaction& t, const QString& sql,
                   const QVariantList& values) {
    // The commit sits inside the try, so a constraint error raised at commit time is also reported
    // as false.
    try {
        db::run(c, sql, values);
        t.commit();
        return true;
    } catch (const db::DbError& e) {
        if (!isNumberConstraint(e)) throw;
        return false;
    }
}

// Locks the holder, partner and responsible manager the licence names; false when one is missing.
bool lockHolders(const db::Connection& c, const Licence& l) {
    // A number of zero or less means the column names nobody and is skipped; the first named SICIL
    // row that lockRow cannot lock ends the check with false.
    for (const char* column : {"TEKSICNO", "TEKSICNO1", "MUDUR"}) {
        const int sicil = l.number(QLatin1String(column));
        if (sicil <= 0) continue;
        if (!db::lockRow(c, QStringLiteral("SICIL"), QStringLiteral("TEKSICNO"), sicil)) return false;
    }
    return true;
}

// Copies only the columns the Licence lists, each fetched from the record by name.
Licence fromRecord(const QSqlRecord& r) {
    Licence l;
    for (const QString& col : Licence::columns())
        l.set(col, r.value(col));
    return l;
}

bool sameValues(const Licence& a, const Licence& b) {
    for (const QString& col : Licence::columns()) {
        const QVariant x = a.value(col), y = b.value(col);
        // Two nulls are equal. A null against a value, or two different values, make the licences
        // differ.
        if (x.isNull() != y.isNull() || (!x.isNull() && x != y)) return false;
    }
    return true;
}

// First column of the first row as an int, or 0 when there is no row; a MAX over no rows is NULL
// and also reads as 0, so callers that add one get 1.
int highest(const db::Connection& c, const QString& sql, const QVariantList& params = {}) {
    QSqlQuery q = db::run(c, sql, params);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace

// A missing row throws rather than returning an empty Licence.
Licence readLicence(const db::Connection& c, int kayno) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT * FROM ISACMA\nWHERE KAYNO=:KN"), {kayno});
    if (!q.next()) throw db::DbError(QStringLiteral("Ruhsat kaydı bulunamadı (Kayıt No %1).").arg(kayno));
    return fromRecord(q.record());
}

int proposeNumber(const db::Connection& c, const QString& year) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT MAX(SNO) YENINO FROM ISACMA WHERE YIL=:YL"), {year});
    // With no licence in the year, MAX is NULL and the proposal is 1. The number is not reserved,
    // so another workstation may store it before this one saves.
    return (q.next() ? q.value(0).toInt() : 0) + 1;
}

bool numberUsed(const db::Connection& c, int sno, const QString& year) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT COUNT(SNO) SAY FROM ISACMA\nWHERE SNO=:SN AND YIL=:LL"),
                          {sno, year});
    return q.next() && q.value(0).toInt() > 0;
}

// requireColumns throws before any transaction starts. The attempt may run more than once, and
// each run sets outcome on every path. l changes only after a committed insert, so a refused
// attempt leaves the caller's licence as it was.
SaveOutcome insertLicence(db::Connection& c, Licence& l, const std::function<void()>& beforeInsert) {
    requireColumns(l);
    SaveOutcome outcome = SaveOutcome::Saved;
    db::retryWhileHeld([&] {
        db::UpdateTransaction t(c);
        if (!lockHolders(c, l)) {
            outcome = SaveOutcome::HolderGone;
            return;
        }
        // A number of zero or less is not looked up here.
        if (l.SNO() > 0 && numberUsed(c, l.SNO(), l.YIL())) {
            outcome = SaveOutcome::Duplicate;
            return;
        }
        if (beforeInsert) beforeInsert();
        // The copy keeps the caller's licence untouched until the write commits; a repeated
        // attempt takes a new KAYNO from the generator.
        Licence row = l;
        // A window that took its record number at opening keeps it.
        if (row.KAYNO() <= 0)
            row.set(QStringLiteral("KAYNO"), db::GEN_ID(c, QStringLiteral("GEN_IKAYNO"), 1));
        QVariantList values;
        for (const QString& col : Licence::columns())
            values << row.value(col);
        // A number refused by the constraint is reported exactly like one found by the lookup
        // above.
        if (!writeNumbered(c, t, insertStatement(), values)) {
            outcome = SaveOutcome::Duplicate;
            return;
        }
        l = row;
        outcome = SaveOutcome::Saved;
    });
    return outcome;
}

// The values are built once, outside the retries, in updateStatement order with KAYNO last.
SaveOutcome updateLicence(db::Connection& c, const Licence& l, const Licence* read, bool overwrite) {
    requireColumns(l);
    QVariantList values;
    for (const QString& col : Licence::columns())
        if (col != QLatin1String("KAYNO")) values << l.value(col);
    values << l.KAYNO();
    SaveOutcome outcome = SaveOutcome::Saved;
    db::retryWhileHeld([&] {
        db::UpdateTransaction t(c);
        // The licence row is locked before the comparison, so no other workstation can change it
        // between the comparison and the write.
        if (!lockLicence(c, l.KAYNO())) {
            outcome = SaveOutcome::Gone;
            return;
        }
        // The locked row is read only to be compared with what the window read.
        if (read && !overwrite) {
            QSqlQuery q = db::run(c, QStringLiteral("SELECT * FROM ISACMA\nWHERE KAYNO=:KN"), {l.KAYNO()});
            if (!q.next()) {
                outcome = SaveOutcome::Gone;
                return;
            }
            // With overwrite set, or with no read given, this comparison is skipped.
            if (!sameValues(fromRecord(q.record()), *read)) {
                outcome = SaveOutcome::Changed;
                return;
            }
        }
        // Holders are locked only after the row has passed the comparison, so Gone and Changed
        // return without touching SICIL.
        if (!lockHolders(c, l)) {
            outcome = SaveOutcome::HolderGone;
            return;
        }
        if (!writeNumbered(c, t, updateStatement(), values)) {
            outcome = SaveOutcome::Duplicate;
            return;
        }
        outcome = SaveOutcome::Saved;
    });
    return outcome;
}

bool lockLicence(const db::Connection& c, int kayno) {
    return db::lockRow(c, QStringLiteral("ISACMA"), QStringLiteral("KAYNO"), kayno);
}

// Order inside one transaction: lock the licence, refuse when TATIL rows name it, then delete its
// DEPO rows and the licence row, both committed together.
DeleteOutcome deleteLicence(db::Connection& c, int kayno) {
    DeleteOutcome outcome = DeleteOutcome::Deleted;
    db::retryWhileHeld([&] {
        db::UpdateTransaction t(c);
        if (!lockLicence(c, kayno)) {
            outcome = DeleteOutcome::Gone;
            return;
        }
        // highest is reused here for a COUNT; any TATIL row referring to the licence blocks the
        // delete.
        if (highest(c, QStringLiteral("SELECT COUNT(*) SAY FROM TATIL WHERE KAYNO=:KN"), {kayno}) > 0) {
            outcome = DeleteOutcome::HasHolidayLicences;
            return;
        }
        db::run(c, QStringLiteral("DELETE FROM DEPO WHERE KAYNO=:KN"), {kayno});
        db::run(c, QStringLiteral("DELETE FROM ISACMA\nWHERE KAYNO=:KN"), {kayno});
        t.commit();
        outcome = DeleteOutcome::Deleted;
    });
    return outcome;
}

// The brace list fills Depot as DKOD, KAYNO, DNO, DADI, HACIM, BRM, the same order insertDepot
// uses.
QList<Depot> readDepots(const db::Connection& c, int kayno) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT * FROM DEPO\nWHERE KAYNO=:KN\nORDER BY DNO"), {kayno});
    QList<Depot> depots;
    while (q.next()) {
        const QSqlRecord r = q.record();
        depots.append({r.value(QStringLiteral("DKOD")).toInt(), r.value(QStringLiteral("KAYNO")).toInt(),
                       r.value(QStringLiteral("DNO")).toInt(), r.value(QStringLiteral("DADI")).toString(),
                       r.value(QStringLiteral("HACIM")).toString(),
                       r.value(QStringLiteral("BRM")).toString()});
    }
    return depots;
}

// A licence with no DEPO rows gets 1. This read takes no lock; storeDepots calls it under the
// licence lock.
int nextDepotNumber(const db::Connection& c, int kayno) {
    return highest(c, QStringLiteral("SELECT MAX(DNO) DNO FROM DEPO where kayno=:KN"), {kayno}) + 1;
}

namespace {

using ColumnTypes = std::map<QString, ui::ColumnType>;

// `newKey`: a new depot's key (the table's highest plus one) is checked too.
QString refusal(const db::Connection& c, const Depot& d, const ColumnTypes& types, bool newKey = true) {
    // A column missing from types, or with a maximum of zero or less, has no limit.
    const auto fits = [&](const char* column, qint64 v) {
        const auto t = types.find(QLatin1String(column));
        return t == types.end() || t->second.maximum <= 0 || v <= t->second.maximum;
    };
    // at() is reached only after fits failed, and fits fails only for a column present in types.
    const auto limit = [&](const char* column) { return types.at(QLatin1String(column)).maximum; };
    if (!fits("KAYNO", d.KAYNO))
        return QStringLiteral("DİKKAT! Bu ruhsatın kayıt numarası (%1), bu veritabanının depo tablosunun "
                              "alabileceği en büyük sayıdan (%2) büyük: bu ruhsata depo kaydedilemez.\n"
                              "Depo kaydedilmedi.")
            .arg(d.KAYNO)
            .arg(limit("KAYNO"));
    if (!fits("DNO", d.DNO))
        return QStringLiteral("DİKKAT! Depo numarası (%1) en fazla %2 olabilir. Depo kaydedilmedi.")
            .arg(d.DNO)
            .arg(limit("DNO"));
    // Only a new depot (DKOD 0 or less) is checked here. Its key would be the table's highest DKOD
    // plus one: with a highest of 32767 and a limit of 32767, 32768 is refused.
    if (newKey && d.DKOD <= 0 &&
        !fits("DKOD", highest(c, QStringLiteral("SELECT MAX(DKOD) DKOD FROM DEPO")) + 1))
        return QStringLiteral("DİKKAT! Depo tablosu bu veritabanında en fazla %1 depo alabiliyor ve dolu. "
                              "Depo kaydedilmedi.")
            .arg(limit("DKOD"));
    // An empty text means the depot fits.
    return {};
}

} // namespace

QString depotRefusal(const db::Connection& c, const Depot& d) {
    return depotRefusal(c, QList<Depot>{d});
}

// Column types are read once for all depots; the first refusal found is returned.
QString depotRefusal(const db::Connection& c, const QList<Depot>& depots) {
    if (depots.isEmpty()) return {};
    const ColumnTypes types = ui::columnTypes(c, QStringLiteral("DEPO"));
    for (const Depot& d : depots)
        if (const QString refused = refusal(c, d, types); !refused.isEmpty()) return refused;
    return {};
}

// An empty list stores nothing. The check before the transaction skips new keys, and unnumbered
// depots are checked again once their DNO is assigned.
DepotOutcome storeDepots(db::Connection& c, QList<Depot>& depots) {
    if (depots.isEmpty()) return DepotOutcome::Saved;
    const ColumnTypes types = ui::columnTypes(c, QStringLiteral("DEPO"));
    // New keys are checked in the transaction below, where they are taken.
    for (const Depot& d : depots)
        if (!refusal(c, d, types, false).isEmpty()) return DepotOutcome::TooLarge;
    // A keyLimit of 0 means DKOD has no known limit.
    const qint64 keyLimit =
        types.count(QStringLiteral("DKOD")) ? types.at(QStringLiteral("DKOD")).maximum : 0;
    DepotOutcome outcome = DepotOutcome::Saved;
    // A key that another workstation took meanwhile (stored, or still being stored) is waited for
    // as a held row: the attempt runs again on a fresh snapshot, whose maximum then includes the
    // other depot once it is committed.
    db::retryWhileHeld([&] {
        db::UpdateTransaction t(c);
        // Only the first depot's KAYNO is locked and used to number the unnumbered depots.
        const int kayno = depots.first().KAYNO;
        if (!lockLicence(c, kayno)) {
            outcome = DepotOutcome::LicenceGone;
            return;
        }
        // The work is done on a copy, and the caller's list is replaced only after the commit; a
        // repeated attempt starts again from the caller's values.
        QList<Depot> stored = depots;
        int next = 0, number = 0;
        for (Depot& d : stored) {
            // A depot without a number takes the licence's highest plus one, read under the
            // licence's lock so that another workstation's depot of the licence is counted.
            if (d.DKOD <= 0 && d.DNO <= 0) {
                // The licence's next number is read once per attempt and then counted up: with a
                // highest DNO of 4, two unnumbered depots get 5 and 6.
                if (number == 0) number = nextDepotNumber(c, kayno);
                d.DNO = number++;
                if (!refusal(c, d, types, false).isEmpty()) {
                    outcome = DepotOutcome::TooLarge;
                    return;
                }
            }
            const QVariantList values = {d.KAYNO, d.DNO, d.DADI, d.HACIM, d.BRM};
            if (d.DKOD > 0) {
                // A depot another workstation deleted meanwhile is not written back silently: the
                // clerk is told, and the typing stays on the screen.
                QSqlQuery q = db::run(
                    c, QStringLiteral("UPDATE DEPO SET KAYNO=?, DNO=?, DADI=?, HACIM=?, BRM=? WHERE DKOD=?"),
                    values + QVariantList{d.DKOD});
                // No row updated means the DKOD no longer exists.
                if (q.numRowsAffected() == 0) {
                    outcome = DepotOutcome::DepotGone;
                    return;
                }
                continue;
            }
            // The table's highest key is read once per attempt: with a MAX(DKOD) of 10, three new
            // depots get 11, 12 and 13.
            if (next == 0) next = highest(c, QStringLiteral("SELECT MAX(DKOD) DKOD FROM DEPO")) + 1;
            if (keyLimit > 0 && next > keyLimit) {
                outcome = DepotOutcome::TooLarge;
                return;
            }
            try {
                db::run(
                    c,
                    QStringLiteral(
                        "INSERT INTO DEPO (DKOD, KAYNO, DNO, DADI, HACIM, BRM) VALUES (?, ?, ?, ?, ?, ?)"),
                    QVariantList{next} + values);
            } catch (const db::DbError& e) {
                if (e.kind() != db::ErrorKind::DuplicateKey) throw;
                // A duplicate key is turned into RecordHeld so that retryWhileHeld runs the whole
                // attempt again and reads a new maximum.
                throw db::DbError(e.text(), db::ErrorKind::RecordHeld);
            }
            // DKOD is set only after the insert succeeded.
            d.DKOD = next++;
        }
        t.commit();
        depots = stored;
        outcome = DepotOutcome::Saved;
    });
    return outcome;
}

// storeDepots replaces the list only on success, so d keeps its own values when the store is
// refused.
DepotOutcome storeDepot(db::Connection& c, Depot& d) {
    QList<Depot> one{d};
    const DepotOutcome outcome = storeDepots(c, one);
    d = one.first();
    return outcome;
}

// deleted is set on every attempt, so a repeated attempt reports its own result.
bool deleteDepot(db::Connection& c, int dkod) {
    bool deleted = false;
    db::retryWhileHeld([&] {
        db::UpdateTransaction t(c);
        QSqlQuery q = db::run(c, QStringLiteral("DELETE FROM DEPO WHERE DKOD=:DK"), {dkod});
        deleted = q.numRowsAffected() > 0;
        t.commit();
    });
    return deleted;
}

// DKOD 0 and DNO 0 make storeDepots assign both numbers.
bool insertDepot(db::Connection& c, int kayno, const QString& name, const QString& volume,
                 const QString& unit) {
    // Numbered by the store under the licence's lock.
    Depot d{0, kayno, 0, name, volume, unit};
    return storeDepot(c, d) == DepotOutcome::Saved;
}

} // namespace licences
