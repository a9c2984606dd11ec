#pragma once

#include <QVariant>

namespace spreadsheet {

// The rows a sheet is written from, read once from front to back.
class RowSource {
  public:
    virtual ~RowSource() = default;
    // Moves to the next row (the first on the first call); false after the last.
    virtual bool next() = 0;
    // The current row's value of the column at `index` of the sheet's columns.
    virtual QVariant value(int index) const = 0;
    // The number of rows when known beforehand, for the progress bar; -1 when not.
    virtual qint64 rowCount() const { return -1; }
};

} // namespace spreadsheet
