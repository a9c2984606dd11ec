/*
 * Describes a database's user-defined shape as text lines read from the Firebird system tables:
 * one line per column with its type and nullability, per generator, per key or index by its
 * columns, and per trigger. The lines are sorted at the end, so the order of the catalogue queries
 * never shows and two databases compare by list equality. typeName turns a column's raw type
 * fields into a declaration-like name.
 */
#include "schema_description.h"

#include <db/statements.h>

#include <QSqlQuery>

namespace tests {

namespace {

QString typeName(int type, int subType, int length, int charLength, int precision, int scale) {
    // Only a negative scale makes an integer type show as NUMERIC. For example, type 16 with
    // precision 18 and scale -2 gives NUMERIC(18,2). With scale 0 the column shows as SMALLINT,
    // INTEGER or BIGINT whatever its sub-type.
    const bool exact = scale < 0 || subType == 1 || subType == 2;
    switch (type) {
    case 7:
    case 8:
    case 16:
        if (exact && scale < 0) return QStringLiteral("NUMERIC(%1,%2)").arg(precision).arg(-scale);
        return type == 7   ? QStringLiteral("SMALLINT")
               : type == 8 ? QStringLiteral("INTEGER")
                           : QStringLiteral("BIGINT");
    case 10:
        return QStringLiteral("FLOAT");
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 14:
        // The character length is used when present; otherwise the byte length is used. With a
        // multi-byte character set the byte length would be larger than the declared size.
        return QStringLiteral("CHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 27:
        return QStringLiteral("DOUBLE PRECISION");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 261:
        return QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    default:
        // An unrecognised type still shows its number, so it is not dropped from the comparison.
        return QStringLiteral("TYPE%1").arg(type);
    }
}

} // namespace

QStringList schemaDescription(const db::Connection& c) {
    QStringList lines;
    // A column is NOT NULL when either the column itself or its domain says so; the flag counts as
    // 0 when neither is set. Only columns of non-system relations are taken.
    QSqlQuery q = db::run(
        c, QStringLiteral(
               "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
               "F.RDB$FIELD_SUB_TYPE, "
               "F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, "
               "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) "
               "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
               "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
               "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"));
    while (q.next()) {
        lines << QStringLiteral("%1.%2 %3%4")
                     .arg(q.value(0).toString(), q.value(1).toString(),
                          typeName(q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(),
                                   q.value(5).toInt(), q.value(6).toInt(), q.value(7).toInt()),
                          q.value(8).toInt() ? QStringLiteral(" NOT NULL") : QString());
    }
    q = db::run(
        c, QStringLiteral(
               "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    while (q.next())
        lines << QStringLiteral("GENERATOR ") + q.value(0).toString();
    // Keys and indexes by their columns, not by their generated names.
    q = db::run(
        c,
        QStringLiteral(
            "SELECT TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME), COALESCE(I.RDB$UNIQUE_FLAG, 0), "
            "TRIM(COALESCE(RC.RDB$CONSTRAINT_TYPE, 'INDEX')), CAST(I.RDB$EXPRESSION_SOURCE AS VARCHAR(500)) "
            "FROM RDB$INDICES I LEFT JOIN RDB$RELATION_CONSTRAINTS RC ON RC.RDB$INDEX_NAME = "
            "I.RDB$INDEX_NAME "
            "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0"));
    // Index names are read only to fetch their columns in field-position order. A constraint shows
    // by its type, such as "PRIMARY KEY SICIL (SICNO)". A plain index shows as INDEX, or as UNIQUE
    // INDEX when its unique flag is set.
    while (q.next()) {
        QStringList columns;
        QSqlQuery s = db::run(
            c,
            QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = ? "
                           "ORDER BY RDB$FIELD_POSITION"),
            {q.value(1).toString()});
        while (s.next())
            columns << s.value(0).toString();
        const QString what = q.value(3).toString() == QLatin1String("INDEX") && q.value(2).toInt()
                                 ? QStringLiteral("UNIQUE INDEX")
                                 : q.value(3).toString();
        const QString on =
            columns.isEmpty() ? q.value(4).toString().simplified() : columns.join(QLatin1Char(','));
        lines << QStringLiteral("%1 %2 (%3)").arg(what, q.value(0).toString(), on);
    }
    q = db::run(c, QStringLiteral("SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                                  "COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
                                  "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    // A trigger shows with its stored type number and is marked INACTIVE when the inactive flag is
    // set.
    while (q.next())
        lines << QStringLiteral("TRIGGER %1 ON %2 TYPE %3%4")
                     .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toInt() ? QStringLiteral(" INACTIVE") : QString());
    lines.sort();
    return lines;
}

} // namespace tests
