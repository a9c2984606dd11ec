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

    enum class WriteOutcome {
        Saved,
        Gone,    // edited holder deleted or renumbered at another workstation meanwhile
        Changed, // edited holder changed at another workstation since it was read
    };

    // Writes SICIL, then KIMLIK, then ADRES in one transaction; nothing is written when one of
    // them fails. A new holder's SICIL row is only ever inserted, so a number another workstation
    // stored meanwhile fails (DuplicateKey) instead of being overwritten. An edited holder's SICIL
    // row is only ever updated: it is locked first, and when it is gone (deleted or renumbered
    // meanwhile) or, unless `overwrite`, differs from what `load` read, nothing is written and the
    // outcome says so. KIMLIK and ADRES rows that older holders lack are inserted. A row held by
    // another workstation is waited for (held_rows.h). After a save the record counts as read
    // again. Throws DbError.
    WriteOutcome write(db::Connection& c, bool newHolder, bool overwrite = false);

    // Whether the stored holder differs from what `load` read (three rows compared column by column).
    bool storedDiffers(const SicilRecord& stored) const;

  private:
    std::array<QVariantMap, 3> rows_;
    std::array<QVariantMap, 3> read_; // as `load` read them (or the last save wrote them)
};

} // namespace registry
