/*
 * Turns statement results into text rows and compares two results for order up to ties: rowsOf
 * runs a statement and renders each value with shown, and expectSameOrder checks two such lists
 * against a caller's sort key.
 */
#include "same_rows.h"

#include <db/db_error.h>
#include <db/statements.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <gtest/gtest.h>

namespace tests {

QString shown(const QVariant& value) {
    return value.isNull() ? QStringLiteral("<null>") : value.toString();
}

std::vector<Row> rowsOf(const db::Connection& c, const QString& sql, const QVariantList& values) {
    std::vector<Row> rows;
    try {
        QSqlQuery q = db::run(c, sql, values);
        while (q.next()) {
            Row row;
            for (int column = 0; column < q.record().count(); ++column)
                row << shown(q.value(column));
            rows.push_back(row);
        }
    } catch (const db::DbError& e) {
        ADD_FAILURE() << e.text().toStdString() << "\n" << sql.toStdString();
    }
    return rows;
}

void expectSameOrder(const std::vector<Row>& office, const std::vector<Row>& rewritten,
                     const std::function<Row(const Row&)>& keyOf, const std::string& what) {
    ASSERT_EQ(office.size(), rewritten.size()) << what;
    std::size_t start = 0;
    // Runs one past the end so the last run of equal keys is compared too. `start` is the first
    // row of the current run. When row i has a new key, or i reaches the end, rows start to i-1 of
    // both lists are sorted and compared. For keys A, A, B, the check at i = 2 compares rows 0 and
    // 1 as sets, and the check at i = 3 compares row 2 alone. A differing key stops the function
    // at once.
    for (std::size_t i = 0; i <= office.size(); ++i) {
        if (i < office.size()) {
            ASSERT_EQ(keyOf(office[i]), keyOf(rewritten[i]))
                << what << "\nrow " << i << ": " << office[i].join('|').toStdString()
                << "\nrun form: " << rewritten[i].join('|').toStdString();
            if (i == start || keyOf(office[i]) == keyOf(office[start])) continue;
        }
        std::vector<Row> a(office.begin() + start, office.begin() + i),
            b(rewritten.begin() + start, rewritten.begin() + i);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << what << " rows " << start << ".." << i;
        start = i;
    }
}

} // namespace tests
