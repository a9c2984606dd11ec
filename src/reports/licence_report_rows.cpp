/*
 * Reads the licence report by codes and names the type and the place in memory, using lookup
 * tables filled once in the constructor. The report engine reads values by field name and the
 * spreadsheet reads them by column position. The first three columns of the statement are always
 * ISKOD, MKOD and CKOD, which the computed fields are derived from.
 */
#include "licence_report_rows.h"

#include <db/connection.h>
#include <db/statements.h>

namespace reports {

// While building rows_'s column list, the lambda fills kinds_ and plain_, which are declared
// before rows_ and so already exist. For columns {SNO, ISTUR, VERTAR} the read list is {ISKOD,
// MKOD, CKOD, SNO, VERTAR}, kinds_ is {Plain, Type, Plain} and plain_ is {3, -1, 4}.
LicenceReportRows::LicenceReportRows(const db::Connection& c, const LicenceReportFilter& f, bool planned,
                                     QStringList columns)
    : rows_(c, {licenceReportCodesQuery(f, planned)}, [&] {
          // The spreadsheet's cells by position, without looking names up for each value.
          QStringList read{QStringLiteral("ISKOD"), QStringLiteral("MKOD"), QStringLiteral("CKOD")};
          for (const QString& column : columns) {
              kinds_ << (column == QLatin1String("ISTUR")    ? Kind::Type
                         : column == QLatin1String("MAHCAD") ? Kind::Place
                                                             : Kind::Plain);
              plain_ << (kinds_.last() == Kind::Plain ? int(read.size()) : -1);
              if (kinds_.last() == Kind::Plain) read << column;
          }
          return read;
      }()) {
    // The join conditions of the report statement, read by the database itself.
    QSqlQuery t = db::run(c, QStringLiteral("SELECT ISKOD,ISTUR FROM ISTUR"));
    while (t.next())
        types_.insert(t.value(0).toInt(), t.value(1));
    // TUR='3' matches the report statement's joins, so the names agree with what the grid shows.
    QSqlQuery m = db::run(c, QStringLiteral("SELECT MKOD,MAHALLE FROM MAHALLE WHERE TUR='3'"));
    while (m.next())
        neighbourhoods_.insert(m.value(0).toInt(), m.value(1));
    QSqlQuery s = db::run(c, QStringLiteral("SELECT CKOD,MKOD,CADDE FROM CADDE WHERE TUR='3'"));
    while (s.next())
        streets_.insert({s.value(0).toInt(), s.value(1).toInt()}, s.value(2));
}

// ISTUR and MAHCAD are computed fields and are not columns of the statement, so they are reported
// here.
bool LicenceReportRows::hasField(const QString& field) const {
    return field == QLatin1String("ISTUR") || field == QLatin1String("MAHCAD") || rows_.hasField(field);
}

QVariant LicenceReportRows::type(const QVariant& ISKOD) const {
    return ISKOD.isNull() ? QVariant() : types_.value(ISKOD.toInt());
}

// The street key is (CKOD, MKOD), because a street code is looked up within its neighbourhood. If
// either name is missing the result is null, as the joined concatenation would be.
QVariant LicenceReportRows::place(const QVariant& MKOD, const QVariant& CKOD) const {
    if (MKOD.isNull() || CKOD.isNull()) return {};
    const QVariant neighbourhood = neighbourhoods_.value(MKOD.toInt());
    const QVariant street = streets_.value({CKOD.toInt(), MKOD.toInt()});
    if (neighbourhood.isNull() || street.isNull()) return {};
    return neighbourhood.toString() + QLatin1Char('/') + street.toString();
}

QVariant LicenceReportRows::value(const QString& field) const {
    // Columns 0, 1 and 2 of rows_ are ISKOD, MKOD and CKOD.
    if (field == QLatin1String("ISTUR")) return type(rows_.value(0));
    if (field == QLatin1String("MAHCAD")) return place(rows_.value(1), rows_.value(2));
    return rows_.value(field);
}

QVariant LicenceReportRows::value(int column) const {
    // A column outside the given list reads as null.
    if (column < 0 || column >= kinds_.size()) return {};
    switch (kinds_[column]) {
    case Kind::Type:
        return type(rows_.value(0));
    case Kind::Place:
        return place(rows_.value(1), rows_.value(2));
    case Kind::Plain:
        break;
    }
    return rows_.value(plain_[column]);
}

} // namespace reports
