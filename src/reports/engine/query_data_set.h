#pragma once

#include "data_set.h"

#include <QSqlQuery>

namespace reports::engine {

// The rows of a window's executed query. The query stays the window's; this only walks it.
class QueryDataSet : public DataSet {
  public:
    explicit QueryDataSet(QSqlQuery& query) : query_(query) {}

    bool first() override;
    bool next() override { return query_.next(); }
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;

  private:
    QSqlQuery& query_;
};

} // namespace reports::engine
