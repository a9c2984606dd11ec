#pragma once

#include <QSqlQueryModel>

namespace reports {

// A query model whose grid shows computed columns: the statement's own fields stay readable by
// name, fetching further rows of the open cursor as needed.
class FieldQueryModel : public QSqlQueryModel {
    Q_OBJECT
  public:
    using QSqlQueryModel::QSqlQueryModel;

    // The row's value of the statement's field `name`; invalid when the statement lacks it.
    QVariant field(int row, const QString& name) const;
};

} // namespace reports
