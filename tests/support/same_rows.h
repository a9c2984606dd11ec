#pragma once

#include <QStringList>
#include <QVariantList>
#include <functional>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace tests {

// A row of a statement's result, every value as text ("<null>" for NULL).
using Row = QStringList;

QString shown(const QVariant& value);

// Every row of a statement; a statement the database refuses fails the test and gives none.
std::vector<Row> rowsOf(const db::Connection& c, const QString& sql, const QVariantList& values);

// A statement and its run form return the same rows in the same order: equal sort keys row by
// row, and the same rows (all columns) within each run of equal keys, where the order is open.
void expectSameOrder(const std::vector<Row>& office, const std::vector<Row>& rewritten,
                     const std::function<Row(const Row&)>& keyOf, const std::string& what);

} // namespace tests
