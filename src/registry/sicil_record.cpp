/*
 * Holds one holder as three column maps, one each for SICIL, KIMLIK and ADRES, indexed by the
 * Table value, with a second copy of the rows as last read or saved. load() fills both from the
 * database; write() saves inside a transaction that, for an existing holder, first locks the SICIL
 * row and compares the stored rows with that snapshot, so edits made elsewhere since loading are
 * reported as Changed unless overwrite is set.
 */
#include "sicil_record.h"

#include <db/connection.h>
#include <db/held_rows.h>
#include <db/statements.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace registry {

namespace {

// The order of each list is the order of the values write() binds; every list starts with
// TEKSICNO.
const std::array<QStringList, 3> kColumns = {
    QStringList{QStringLiteral("TEKSICNO"), QStringLiteral("TUR"), QStringLiteral("ADI"),
                QStringLiteral("SOYADI"), QStringLiteral("MESKOD"), QStringLiteral("KURUM"),
                QStringLiteral("TCKNO"), QStringLiteral("BABA")},
    QStringList{QStringLiteral("TEKSICNO"), QStringLiteral("ANA"),   QStringLiteral("CINS"),
                QStringLiteral("DYER"),     QStringLiteral("DTAR"),  QStringLiteral("MHALI"),
                QStringLiteral("DIN"),      QStringLiteral("UY"),    QStringLiteral("KAN"),
                QStringLiteral("ILKOD"),    QStringLiteral("ILCE"),  QStringLiteral("MAH"),
                QStringLiteral("CILT"),     QStringLiteral("AILE"),  QStringLiteral("SIRA"),
                QStringLiteral("VYER"),     QStringLiteral("VNKOD"), QStringLiteral("VERTAR"),
                QStringLiteral("OSOYAD"),   QStringLiteral("EMAIL"), QStringLiteral("VERDA"),
                QStringLiteral("VERNO")},
    QStringList{QStringLiteral("TEKSICNO"), QStringLiteral("TEL1"),   QStringLiteral("TEL2"),
                QStringLiteral("EMAH"),     QStringLiteral("ECAD"),   QStringLiteral("EAPT"),
                QStringLiteral("EKAPI"),    QStringLiteral("EDAIRE"), QStringLiteral("EIL"),
                QStringLiteral("EILCE"),    QStringLiteral("EBELDE"), QStringLiteral("EPKOD"),
                QStringLiteral("IMAH"),     QStringLiteral("ICAD"),   QStringLiteral("IAPT"),
                QStringLiteral("IKAPI"),    QStringLiteral("IDAIRE"), QStringLiteral("IIL"),
                QStringLiteral("IILCE"),    QStringLiteral("IBELDE"), QStringLiteral("IPKOD")},
};

const std::array<QString, 3> kSelect = {
    QStringLiteral("SELECT * FROM SICIL WHERE TEKSICNO=:TSN"),
    QStringLiteral("SELECT * FROM KIMLIK WHERE TEKSICNO=:TSN"),
    QStringLiteral("SELECT * FROM ADRES WHERE TEKSICNO=:TSN"),
};

enum class Write { Insert, Update, UpdateOrInsert };

// "INSERT INTO <table> (<columns>) VALUES (?, ...)", "UPDATE <table> SET <column>=?, ... WHERE
// TEKSICNO=?" or "UPDATE OR INSERT INTO ... MATCHING (TEKSICNO)", from the fixed column lists
// above. The values go in column order; an update takes the number once more at the end.
QString writeStatement(SicilRecord::Table t, Write how) {
    const QStringList& cols = kColumns[t];
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    if (how == Write::Update) {
        QStringList sets;
        for (const QString& col : cols)
            sets << col + QStringLiteral("=?");
        return QStringLiteral("UPDATE %1 SET %2 WHERE TEKSICNO=?")
            .arg(SicilRecord::tableName(t), sets.join(QLatin1Char(',')));
    }
    const QString sql = how == Write::Insert
                            ? QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            : QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (TEKSICNO)");
    return sql.arg(SicilRecord::tableName(t), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

} // namespace

const QStringList& SicilRecord::columns(Table table) {
    return kColumns[table];
}

QString SicilRecord::tableName(Table table) {
    switch (table) {
    case Sicil:
        return QStringLiteral("SICIL");
    case Kimlik:
        return QStringLiteral("KIMLIK");
    case Adres:
        return QStringLiteral("ADRES");
    }
    // Reached only for a value outside the three tables.
    return {};
}

void SicilRecord::setValue(Table table, const QString& column, const QVariant& value) {
    // Empty text is stored as null so that an empty field and a null column compare equal in
    // storedDiffers().
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        rows_[table].insert(column, QVariant());
    else
        rows_[table].insert(column, value);
}

void SicilRecord::setNumber(int number) {
    for (auto& row : rows_)
        row.insert(QStringLiteral("TEKSICNO"), number);
}

bool SicilRecord::load(const db::Connection& c, int number) {
    bool found = false;
    for (int t = Sicil; t <= Adres; ++t) {
        rows_[t].clear();
        QSqlQuery q = db::run(c, kSelect[t], {number});
        // A missing KIMLIK or ADRES row leaves that map empty; only the SICIL row decides whether
        // the holder was found.
        if (!q.next()) continue;
        if (t == Sicil) found = true;
        const QSqlRecord r = q.record();
        for (const QString& col : kColumns[t])
            if (r.indexOf(col) >= 0) setValue(Table(t), col, q.value(col));
    }
    // The number is written into all three maps, so rows that were not found still carry it.
    setNumber(number);
    // The snapshot taken here is what storedDiffers() compares against.
    read_ = rows_;
    return found;
}

bool SicilRecord::storedDiffers(const SicilRecord& stored) const {
    for (int t = Sicil; t <= Adres; ++t)
        for (const QString& col : kColumns[t]) {
            if (col == QLatin1String("TEKSICNO")) continue;
            // Null and non-null differ; two nulls are equal.
            const QVariant a = read_[t].value(col), b = stored.rows_[t].value(col);
            if (a.isNull() != b.isNull() || (!a.isNull() && a != b)) return true;
        }
    return false;
}

SicilRecord::WriteOutcome SicilRecord::write(db::Connection& c, bool newHolder, bool overwrite) {
    WriteOutcome outcome = WriteOutcome::Saved;
    const int holder = number();
    // The body may run again when a row is held, so every path sets outcome itself.
    db::retryWhileHeld([&] {
        db::UpdateTransaction tx(c);
        if (!newHolder) {
            // Locked before it is compared, so that no other workstation changes, renumbers or
            // deletes it between the comparison and the update.
            if (!db::lockRow(c, QStringLiteral("SICIL"), QStringLiteral("TEKSICNO"), holder)) {
                outcome = WriteOutcome::Gone;
                return;
            }
            SicilRecord stored;
            stored.load(c, holder);
            if (!overwrite && storedDiffers(stored)) {
                outcome = WriteOutcome::Changed;
                return;
            }
        }
        for (int t = Sicil; t <= Adres; ++t) {
            QVariantList values;
            for (const QString& col : kColumns[t])
                values << rows_[t].value(col);
            if (t != Sicil)
                // KIMLIK and ADRES rows left behind by a holder deleted long ago are taken over;
                // the holder's SICIL row exists and is this transaction's.
                db::run(c, writeStatement(Table(t), Write::UpdateOrInsert), values);
            else if (newHolder)
                db::run(c, writeStatement(Table(t), Write::Insert), values);
            else
                db::run(c, writeStatement(Table(t), Write::Update), values << holder);
        }
        // The outcome is set to Saved only after the commit, so an exception from any statement
        // propagates without it being set here.
        tx.commit();
        outcome = WriteOutcome::Saved;
    });
    // The saved rows become the new snapshot, so a later save compares against what was written.
    if (outcome == WriteOutcome::Saved) read_ = rows_;
    return outcome;
}

} // namespace registry
