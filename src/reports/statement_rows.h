#pragma once

#include "licence_list_statement.h"

#include <reports/engine/data_set.h>
#include <spreadsheet/row_source.h>

#include <QHash>
#include <QSqlQuery>
#include <QVector>

namespace db {
class Connection;
}

namespace reports {

// The rows of one or more statements, one after the other, read front to back once: for a
// report's detail band and for a spreadsheet. Each statement runs forward-only when its turn comes.
class StatementRows : public engine::DataSet, public spreadsheet::RowSource {
  public:
    // `columns`: the fields a spreadsheet's columns take, in order.
    StatementRows(const db::Connection& c, QVector<Statement> statements, QStringList columns = {});

    bool first() override;
    bool next() override;
    bool hasField(const QString& field) const override;
    QVariant value(const QString& field) const override;
    QVariant value(int column) const override;

  private:
    bool runFrom(int part);

    const db::Connection& c_;
    QVector<Statement> statements_;
    QStringList columns_;
    QSqlQuery query_;
    QHash<QString, int> fields_;
    QVector<int> columnIndexes_;
    int part_ = -1;
    bool started_ = false;
};

} // namespace reports
