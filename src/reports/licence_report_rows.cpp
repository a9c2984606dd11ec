#include "licence_report_rows.h"

#include <db/connection.h>
#include <db/statements.h>

namespace reports {

LicenceReportRows::LicenceReportRows(const db::Connection& c, const LicenceReportFilter& f, bool planned,
                                     QStringList columns)
    : rows_(c, {licenceReportCodesQuery(f, planned)}), columns_(std::move(columns)) {
    // The join conditions of the report statement, read by the database itself.
    QSqlQuery t = db::run(c, QStringLiteral("SELECT ISKOD,ISTUR FROM ISTUR"));
    while (t.next())
        types_.insert(t.value(0).toInt(), t.value(1));
    QSqlQuery m = db::run(c, QStringLiteral("SELECT MKOD,MAHALLE FROM MAHALLE WHERE TUR='3'"));
    while (m.next())
        neighbourhoods_.insert(m.value(0).toInt(), m.value(1));
    QSqlQuery s = db::run(c, QStringLiteral("SELECT CKOD,MKOD,CADDE FROM CADDE WHERE TUR='3'"));
    while (s.next())
        streets_.insert({s.value(0).toInt(), s.value(1).toInt()}, s.value(2));
}

bool LicenceReportRows::hasField(const QString& field) const {
    return field == QLatin1String("ISTUR") || field == QLatin1String("MAHCAD") || rows_.hasField(field);
}

QVariant LicenceReportRows::value(const QString& field) const {
    if (field == QLatin1String("ISTUR")) {
        const QVariant code = rows_.value(QStringLiteral("ISKOD"));
        return code.isNull() ? QVariant() : types_.value(code.toInt());
    }
    if (field == QLatin1String("MAHCAD")) {
        const QVariant mkod = rows_.value(QStringLiteral("MKOD"));
        const QVariant ckod = rows_.value(QStringLiteral("CKOD"));
        if (mkod.isNull() || ckod.isNull()) return {};
        const QVariant neighbourhood = neighbourhoods_.value(mkod.toInt());
        const QVariant street = streets_.value({ckod.toInt(), mkod.toInt()});
        if (neighbourhood.isNull() || street.isNull()) return {};
        return neighbourhood.toString() + QLatin1Char('/') + street.toString();
    }
    return rows_.value(field);
}

QVariant LicenceReportRows::value(int column) const {
    return column >= 0 && column < columns_.size() ? value(columns_[column]) : QVariant();
}

} // namespace reports
