#include "query_row_source.h"

#include <QSqlRecord>

namespace spreadsheet {

QueryRowSource::QueryRowSource(QSqlQuery& query, const QStringList& fields, qint64 rowCount)
    : query_(query), rowCount_(rowCount) {
    const QSqlRecord record = query.record();
    for (const QString& f : fields)
        columns_ << record.indexOf(f);
}

bool QueryRowSource::next() {
    // A query the grid has already walked starts again from its first row.
    if (!started_) {
        started_ = true;
        if (query_.at() == QSql::BeforeFirstRow) return query_.next();
        return query_.first();
    }
    return query_.next();
}

QVariant QueryRowSource::value(int index) const {
    const int column = index >= 0 && index < columns_.size() ? columns_[index] : -1;
    return column < 0 ? QVariant() : query_.value(column);
}

} // namespace spreadsheet
