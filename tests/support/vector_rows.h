#pragma once

#include <spreadsheet/row_source.h>

#include <QVariantList>
#include <QVector>

namespace tests {

// Rows held in the test, as a window's computed list would be.
class VectorRows : public spreadsheet::RowSource {
  public:
    explicit VectorRows(QVector<QVariantList> rows = {}, bool countKnown = true)
        : rows_(std::move(rows)), countKnown_(countKnown) {}
    bool next() override { return ++current_ < rows_.size(); }
    QVariant value(int index) const override { return rows_[current_].value(index); }
    qint64 rowCount() const override { return countKnown_ ? rows_.size() : -1; }
    int read() const { return current_; }

  private:
    QVector<QVariantList> rows_;
    bool countKnown_;
    int current_ = -1;
};

} // namespace tests
