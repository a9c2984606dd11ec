#pragma once

#include "row_source.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVector>

namespace spreadsheet {

// The rows of an executed query, the sheet's columns taken from the named fields. The query stays
// the caller's; a forward-only query is read once without keeping its rows.
class QueryRowSource : public RowSource {
  public:
    QueryRowSource(QSqlQuery& query, const QStringList& fields, qint64 rowCount = -1);

    bool next() override;
    QVariant value(int index) const override;
    qint64 rowCount() const override { return rowCount_; }

  private:
    QSqlQuery& query_;
    QVector<int> columns_; // -1: the query has no such field, the cell stays empty
    qint64 rowCount_;
    bool started_ = false;
};

} // namespace spreadsheet
