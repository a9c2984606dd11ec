/*
 * Reads a statement's fields by name for any row, and turns a fixed table of column descriptions
 * into a grid's display text, tool tips, alignment and headers. data picks what to return by role.
 * shown gives a column's computed value, its raw field or a formatted date. Headers outside the
 * table fall back to the query model's own.
 */
#include "field_query_model.h"

#include <ui/turkish.h>

#include <QSqlRecord>

namespace reports {

QVariant FieldQueryModel::field(int row, const QString& name) const {
    // The name is looked up in the query's record on each call, so a field the statement lacks
    // gives an invalid value instead of another column's data.
    const int column = QSqlQueryModel::record().indexOf(name);
    if (column < 0) return {};
    // The base model reads the statement's columns whatever columns the grid shows.
    return QSqlQueryModel::data(createIndex(row, column), Qt::DisplayRole);
}

FieldTableModel::FieldTableModel(std::span<const FieldColumn> columns, QObject* parent)
    : FieldQueryModel(parent), columns_(columns) {}

int FieldTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant FieldTableModel::shown(const FieldColumn& column, int row) const {
    // compute takes precedence over field; a column with neither shows nothing and acts as a
    // spacer.
    if (column.compute) return column.compute(*this, row);
    if (!column.field) return {};
    const QVariant v = field(row, QLatin1String(column.field));
    if (column.date) return v.isNull() ? QString() : ui::formatDate(v.toDate());
    return v;
}

QVariant FieldTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() < 0 || index.column() >= columnCount()) return {};
    const FieldColumn& column = columns_[std::size_t(index.column())];
    switch (role) {
    case Qt::DisplayRole:
        return shown(column, index.row());
    case Qt::ToolTipRole:
        if (column.tipText) return column.tipText(*this, index.row());
        return column.tip ? shown(column, index.row()) : QVariant();
    case Qt::TextAlignmentRole:
        return column.alignment.toInt() != 0 ? QVariant(column.alignment.toInt()) : QVariant();
    }
    return {};
}

QVariant FieldTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return QString::fromUtf8(columns_[std::size_t(section)].header);
    return QSqlQueryModel::headerData(section, orientation, role);
}

} // namespace reports
