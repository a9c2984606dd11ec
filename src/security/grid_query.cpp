/*
 * Runs a statement into a scrollable query for grid models, which revisit rows.
 */
#include "grid_query.h"

#include <db/statements.h>

namespace security {

QSqlQuery gridQuery(const db::Connection& c, const QString& sql, const QVariantList& params) {
    QSqlQuery q = db::prepare(c, sql);
    q.setForwardOnly(false);
    db::exec(q, params);
    return q;
}

} // namespace security
