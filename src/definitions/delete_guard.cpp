#include "delete_guard.h"

#include <db/statements.h>

namespace definitions {

int countOf(const db::Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = db::run(c, sql, params);
    return q.next() ? q.value(0).toInt() : 0;
}

} // namespace definitions
