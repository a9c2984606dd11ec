/*
 * A cursor over in-memory rows: first and next move it, and value reads the current row by field
 * name.
 */
#include "table_data_set.h"

namespace reports::engine {

bool TableDataSet::first() {
    current_ = 0;
    return current_ < rows_.size();
}

bool TableDataSet::next() {
    // Never moves past one beyond the last row.
    if (current_ < rows_.size()) ++current_;
    return current_ < rows_.size();
}

QVariant TableDataSet::value(const QString& field) const {
    const int column = int(fields_.indexOf(field));
    if (column < 0 || current_ < 0 || current_ >= rows_.size()) return {};
    return rows_[current_].value(column);
}

} // namespace reports::engine
