#include "sicil_rows_model.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>

#include <QSqlQuery>
#include <QSqlRecord>

namespace registry {

SicilRowsModel::SicilRowsModel(QList<Column> columns, QString descriptionHeader, QObject* parent)
    : QSqlQueryModel(parent), columns_(std::move(columns)), descriptionHeader_(std::move(descriptionHeader)) {}

void SicilRowsModel::run(const db::Connection& c, const QString& sql, const QVariantList& params) {
    try {
        // Scrollable, so that the model can read block by block and go back.
        setQuery(db::gridQuery(c, sql, params));
    } catch (const db::DbError&) {
        clear();
        throw;
    }
}

void SicilRowsModel::clearRows() { clear(); }

int SicilRowsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || QSqlQueryModel::columnCount() == 0 ? 0 : int(columns_.size());
}

QString SicilRowsModel::typeText(const QString& type) {
    if (type == QLatin1String("G")) return QStringLiteral("Gerçek");
    if (type == QLatin1String("T")) return QStringLiteral("Tüzel");
    if (type == QLatin1String("K")) return QStringLiteral("Kamu Kurumu");
    return {};
}

QString SicilRowsModel::description(const QString& type, const QString& adi, const QString& soyadi, const QString& kurum) {
    return type == QLatin1String("G") ? adi + QLatin1Char(' ') + soyadi : kurum;
}

QVariant SicilRowsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size()) return {};
    if (role == Qt::TextAlignmentRole && columns_[index.column()] == Column::Number)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    auto text = [this, &index](const char* name) { return field(index.row(), QLatin1String(name)).toString(); };
    switch (columns_[index.column()]) {
    case Column::Number: return field(index.row(), QStringLiteral("TEKSICNO"));
    case Column::Type: return typeText(text("TUR"));
    case Column::Description: return description(text("TUR"), text("ADI"), text("SOYADI"), text("KURUM"));
    case Column::Father: return text("BABA");
    case Column::Identity: return text("TCKNO");
    }
    return {};
}

QVariant SicilRowsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size()) return {};
    switch (columns_[section]) {
    case Column::Number: return QStringLiteral("Sicil No");
    case Column::Type: return QStringLiteral("Türü");
    case Column::Description: return descriptionHeader_;
    case Column::Father: return QStringLiteral("Baba Adı");
    case Column::Identity: return QStringLiteral("T.C.Kimlik No");
    }
    return {};
}

QVariant SicilRowsModel::field(int row, const QString& name) const {
    // The query model's own cell, not the shown columns of this model.
    const int column = record().indexOf(name);
    return column < 0 ? QVariant() : QSqlQueryModel::data(createIndex(row, column), Qt::DisplayRole);
}

int SicilRowsModel::numberAt(int row) const {
    if (row < 0 || row >= rowCount()) return 0;
    return field(row, QStringLiteral("TEKSICNO")).toInt();
}

void SicilRowsModel::fetchAll() {
    while (canFetchMore()) fetchMore();
}

} // namespace registry
