#pragma once

#include <QStringList>

namespace db {
class Connection;
}

namespace tests {

// One line per column ("TABLE.COLUMN TYPE NOT NULL"), per generator ("GENERATOR NAME"), per
// key or unique constraint and per index, sorted: two databases of the same shape give the
// same list.
QStringList schemaDescription(const db::Connection& c);

} // namespace tests
