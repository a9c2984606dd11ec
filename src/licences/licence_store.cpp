#include "licence_store.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>

#include <QSqlRecord>

namespace licences {

namespace {

QString insertStatement() {
    const QStringList& cols = Licence::columns();
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ISACMA (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString updateStatement() {
    QStringList sets;
    for (const QString& col : Licence::columns())
        if (col != QLatin1String("KAYNO")) sets << col + QStringLiteral("=?");
    return QStringLiteral("UPDATE ISACMA SET %1 WHERE KAYNO=?").arg(sets.join(QLatin1Char(',')));
}

// The driver cannot bind NULL to a column declared NOT NULL (it stores 0 or an empty text instead),
// so the required columns are checked here and a licence missing one is never stored.
void requireColumns(const Licence& l) {
    const struct {
        const char* column;
        const char* caption;
    } required[] = {{"SNO", "Ruhsat Sıra No"}, {"TEKSICNO", "İşyeri Sahibi"}, {"ISKOD", "Ana Faaliyet Konusu (İşyeri Türü)"},
                    {"UNVANI", "İşyeri Ünvanı (Adı)"}};
    for (const auto& r : required) {
        const QVariant v = l.value(QLatin1String(r.column));
        if (v.isNull() || v.toString().trimmed().isEmpty() || v.toString() == QLatin1String("0"))
            throw db::DbError(QStringLiteral("Dikkat! Ruhsat kaydedilemedi. Boş geçilemez: ") + QString::fromUtf8(r.caption));
    }
}

bool isNumberConstraint(const db::DbError& e) { return e.text().contains(QLatin1String("UQ_ISACMA_SNO_YIL")); }

} // namespace

Licence readLicence(const db::Connection& c, int kayno) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT * FROM ISACMA\nWHERE KAYNO=:KN"), {kayno});
    if (!q.next()) throw db::DbError(QStringLiteral("Ruhsat kaydı bulunamadı (Kayıt No %1).").arg(kayno));
    Licence l;
    const QSqlRecord r = q.record();
    for (const QString& col : Licence::columns()) l.set(col, r.value(col));
    return l;
}

int proposeNumber(const db::Connection& c, const QString& year) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT MAX(SNO) YENINO FROM ISACMA WHERE YIL=:YL"), {year});
    return (q.next() ? q.value(0).toInt() : 0) + 1;
}

bool numberUsed(const db::Connection& c, int sno, const QString& year) {
    QSqlQuery q = db::run(c, QStringLiteral("SELECT COUNT(SNO) SAY FROM ISACMA\nWHERE SNO=:SN AND YIL=:LL"), {sno, year});
    return q.next() && q.value(0).toInt() > 0;
}

SaveOutcome insertLicence(db::Connection& c, Licence& l, const std::function<void()>& beforeInsert) {
    requireColumns(l);
    db::UpdateTransaction t(c);
    if (l.SNO() > 0 && numberUsed(c, l.SNO(), l.YIL())) return SaveOutcome::Duplicate;
    if (beforeInsert) beforeInsert();
    Licence row = l;
    row.set(QStringLiteral("KAYNO"), db::GEN_ID(c, QStringLiteral("GEN_IKAYNO"), 1));
    QVariantList values;
    for (const QString& col : Licence::columns()) values << row.value(col);
    try {
        db::run(c, insertStatement(), values);
        t.commit();
    } catch (const db::DbError& e) {
        if (isNumberConstraint(e)) return SaveOutcome::Duplicate;
        throw;
    }
    l = row;
    return SaveOutcome::Saved;
}

SaveOutcome updateLicence(db::Connection& c, const Licence& l) {
    requireColumns(l);
    QVariantList values;
    for (const QString& col : Licence::columns())
        if (col != QLatin1String("KAYNO")) values << l.value(col);
    values << l.KAYNO();
    try {
        db::run(c, updateStatement(), values);
    } catch (const db::DbError& e) {
        if (isNumberConstraint(e)) return SaveOutcome::Duplicate;
        throw;
    }
    return SaveOutcome::Saved;
}

} // namespace licences
