#include "field_query_model.h"

#include <QSqlRecord>

namespace reports {

QVariant FieldQueryModel::field(int row, const QString& name) const {
    const int column = QSqlQueryModel::record().indexOf(name);
    if (column < 0) return {};
    // The base model reads the statement's columns whatever columns the grid shows.
    return QSqlQueryModel::data(createIndex(row, column), Qt::DisplayRole);
}

} // namespace reports
