#pragma once

#include "data_set.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

namespace reports::engine {

// Rows held in memory: values a window computed (a summary's counts), and test data.
class TableDataSet : public DataSet {
  public:
    explicit TableDataSet(QStringList fields = {}) : fields_(std::move(fields)) {}
    void addRow(const QVariantList& values) { rows_.append(values); }
    int rowCount() const { return int(rows_.size()); }

    bool first() override;
    bool next() override;
    bool hasField(const QString& field) const override { return fields_.contains(field); }
    QVariant value(const QString& field) const override;

  private:
    QStringList fields_;
    QVector<QVariantList> rows_;
    int current_ = -1;
};

} // namespace reports::engine
