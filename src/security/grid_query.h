#pragma once

#include <QSqlQuery>
#include <QVariantList>

namespace db {
class Connection;
}

namespace security {

// Prepares, binds and executes a statement whose rows feed a grid model: the model moves back and
// forth through the rows, so the query cannot be forward-only. Throws db::DbError.
QSqlQuery gridQuery(const db::Connection& c, const QString& sql, const QVariantList& params = {});

} // namespace security
