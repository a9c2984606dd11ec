/*
 * Helpers shared by the definition lists: the confirmation step before a delete, and reading a
 * single count.
 */
#include "delete_guard.h"

#include "record_grid.h"

#include <db/statements.h>
#include <ui/messages.h>

namespace definitions {

std::optional<QVariant> confirmDelete(RecordGrid& list, ui::MessageService& messages) {
    const int row = list.currentRecord();
    if (row < 0) return std::nullopt;
    // An inserted row has no database key yet, so it is only removed from the grid and no key is
    // returned.
    if (list.rowState(row) == RecordGrid::RowState::Inserted) {
        list.dropInsertedRecord();
        return std::nullopt;
    }
    if (!messages.ask(kDeleteQuestion)) return std::nullopt;
    return list.key(row);
}

int countOf(const db::Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = db::run(c, sql, params);
    // An empty result counts as 0.
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace definitions
