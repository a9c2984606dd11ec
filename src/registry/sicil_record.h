#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>

namespace db {
class Connection;
}

namespace registry {

// One licence holder as the sicil form edits it: its rows of SICIL, KIMLIK and ADRES, which share
// the sicil number TEKSICNO.
class SicilRecord {
public:
    enum Table { Sicil = 0, Kimlik = 1, Adres = 2 };

    // The columns this system reads and writes, per table (TEKSICNO first).
    static const QStringList& columns(Table table);
    static QString tableName(Table table);

    // A new holder's empty rows.
    SicilRecord() = default;
    // Reads the three rows of `number` ("SELECT * FROM SICIL WHERE TEKSICNO=:TSN" and the same for
    // KIMLIK and ADRES); a missing KIMLIK or ADRES row reads as empty. False when the holder
    // itself does not exist. Throws DbError.
    bool load(const db::Connection& c, int number);

    QVariant value(Table table, const QString& column) const { return rows_[table].value(column); }
    // Empty text is kept as NULL, as the data-aware fields of the form store it.
    void setValue(Table table, const QString& column, const QVariant& value);
    QString text(Table table, const QString& column) const { return value(table, column).toString(); }

    int number() const { return value(Sicil, QStringLiteral("TEKSICNO")).toInt(); }
    // Puts the number into all three rows.
    void setNumber(int number);

    // Writes SICIL, then KIMLIK, then ADRES in one transaction, inserting a row that does not exist
    // yet (older holders may lack KIMLIK or ADRES). A new holder's SICIL row is only ever inserted,
    // so a number another workstation stored meanwhile fails instead of being overwritten. Nothing
    // is written when one of them fails. Throws DbError.
    void write(db::Connection& c, bool newHolder) const;

private:
    std::array<QVariantMap, 3> rows_;
};

} // namespace registry
