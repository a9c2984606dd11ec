#include "holder_changes.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/held_rows.h>
#include <db/statements.h>

#include <QSqlQuery>
#include <QStringList>

namespace registry {

namespace {

int count(const db::Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = db::run(c, sql, params);
    return q.next() ? q.value(0).toInt() : 0;
}

// Tables of the revenue system that carry a holder's number, in the order they are renumbered.
const QStringList kRevenueTables = {
    QStringLiteral("ABONE"),   QStringLiteral("TAHAK"),  QStringLiteral("TAHSIL"), QStringLiteral("THKTHS"),
    QStringLiteral("ENDEKS"),  QStringLiteral("TAKSIT"), QStringLiteral("IPTAL"),  QStringLiteral("EMANET"),
    QStringLiteral("EENDEKS"), QStringLiteral("ETHKTHS")};

bool hasHolderColumn(const db::Connection& c, const QString& table) {
    return count(c,
                 QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=:T "
                                "AND RDB$FIELD_NAME='TEKSICNO'"),
                 {table}) > 0;
}

// Locks the holder's SICIL row for this transaction; false when there is no such holder.
bool lockHolder(const db::Connection& c, int number) {
    return db::lockRow(c, QStringLiteral("SICIL"), QStringLiteral("TEKSICNO"), number);
}

} // namespace

DeleteOutcome deleteHolder(db::Connection& c, int number) {
    DeleteOutcome outcome = DeleteOutcome::Deleted;
    db::retryWhileHeld([&] {
        db::UpdateTransaction tx(c);
        if (!lockHolder(c, number)) {
            outcome = DeleteOutcome::Gone;
            return;
        }
        const bool named =
            count(c, QStringLiteral("select COUNT(*) SAY from ISACMA WHERE TEKSICNO=:TSN"), {number}) > 0 ||
            count(c, QStringLiteral("select COUNT(*) SAY from ISACMA WHERE MUDUR=:TSN"), {number}) > 0 ||
            count(c, QStringLiteral("select COUNT(*) SAY from ISACMA WHERE TEKSICNO1=:TSN"), {number}) > 0;
        if (named) {
            outcome = DeleteOutcome::HasLicences;
            return;
        }
        db::run(c, QStringLiteral("DELETE FROM SICIL WHERE TEKSICNO=:TSN"), {number});
        db::run(c, QStringLiteral("DELETE FROM ADRES WHERE TEKSICNO=:TSN"), {number});
        db::run(c, QStringLiteral("DELETE FROM KIMLIK WHERE TEKSICNO=:TSN"), {number});
        tx.commit();
        outcome = DeleteOutcome::Deleted;
    });
    return outcome;
}

bool holderExists(const db::Connection& c, int number) {
    return count(c, QStringLiteral("SELECT COUNT(TEKSICNO) SAY FROM SICIL WHERE TEKSICNO=:TSN"), {number}) >
           0;
}

void renumberHolder(db::Connection& c, int oldNumber, int newNumber) {
    const QVariantList numbers{newNumber, oldNumber};
    db::retryWhileHeld([&] {
        db::UpdateTransaction tx(c);
        if (!lockHolder(c, oldNumber)) throw db::DbError(QStringLiteral("DİKKAT! Sicil kaydı bulunamadı.."));
        db::run(c, QStringLiteral("UPDATE SICIL SET TEKSICNO=:TSN WHERE TEKSICNO=:TEK"), numbers);
        db::run(c, QStringLiteral("UPDATE ADRES SET TEKSICNO=:TSN WHERE TEKSICNO=:TEK"), numbers);
        db::run(c, QStringLiteral("UPDATE KIMLIK SET TEKSICNO=:TSN WHERE TEKSICNO=:TEK"), numbers);
        for (const QString& table : kRevenueTables) {
            // Checked names of a fixed list, so the table name may stand in the statement.
            if (hasHolderColumn(c, table))
                db::run(c, QStringLiteral("UPDATE %1 SET TEKSICNO=:TSN WHERE TEKSICNO=:TEK").arg(table),
                        numbers);
        }
        // The licences keep their holder, partner and responsible manager.
        db::run(c, QStringLiteral("UPDATE ISACMA SET TEKSICNO=:TSN WHERE TEKSICNO=:TEK"), numbers);
        db::run(c, QStringLiteral("UPDATE ISACMA SET TEKSICNO1=:TSN WHERE TEKSICNO1=:TEK"), numbers);
        db::run(c, QStringLiteral("UPDATE ISACMA SET MUDUR=:TSN WHERE MUDUR=:TEK"), numbers);
        tx.commit();
    });
    // Only ever forward: setting the generator back to the highest number would hand out again
    // numbers that were given meanwhile (or to holders since deleted).
    QSqlQuery q = db::run(c, QStringLiteral("SELECT MAX(TEKSICNO) YNO FROM SICIL"));
    const qint64 highest = q.next() ? q.value(0).toLongLong() : 0;
    const qint64 current = db::GEN_ID(c, QStringLiteral("GEN_TEKSICNO"), 0);
    if (highest > current) db::GEN_ID(c, QStringLiteral("GEN_TEKSICNO"), int(highest - current));
}

} // namespace registry
