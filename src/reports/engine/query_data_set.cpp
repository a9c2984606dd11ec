#include "query_data_set.h"

#include <QSqlRecord>

namespace reports::engine {

bool QueryDataSet::first() {
    // A forward-only query can still be started once from before its first row.
    if (query_.at() == QSql::BeforeFirstRow) return query_.next();
    return query_.first();
}

bool QueryDataSet::hasField(const QString& field) const {
    return query_.record().indexOf(field) >= 0;
}

QVariant QueryDataSet::value(const QString& field) const {
    const int column = query_.record().indexOf(field);
    return column < 0 ? QVariant() : query_.value(column);
}

} // namespace reports::engine
