/*
 * Checks that a QueryDataSet built over an executed query feeds the detail band. The two union
 * rows print as two lines, and a CHAR(10) value prints without its padding. A date prints as
 * day.month.year, while a NULL date and an unknown field print nothing.
 */
#include "render_helpers.h"

#include <reports/engine/query_data_set.h>
#include <support/database_fixture.h>

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

class QueryDataSetTest : public DatabaseTest {};

// A window's own query feeds the detail band; fixed-length texts print without their padding.
TEST_F(QueryDataSetTest, DetailRowsComeFromTheWindowsQuery) {
    QSqlQuery query(connection->database());
    query.setForwardOnly(true);
    ASSERT_TRUE(query.prepare(QStringLiteral(
        "SELECT CAST('BIRINCI' AS CHAR(10)) AD, CAST('2026-03-05' AS DATE) TARIH FROM RDB$DATABASE "
        "UNION ALL SELECT CAST('IKINCI' AS CHAR(10)), CAST(NULL AS DATE) FROM RDB$DATABASE")))
        << query.lastError().text().toStdString();
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    QueryDataSet rows(query);
    EXPECT_TRUE(rows.hasField(QStringLiteral("AD")));
    EXPECT_FALSE(rows.hasField(QStringLiteral("YOK")));

    // A title band of height 0, so only the detail rows print.
    Layout l = blankLayout(0);
    l.dataSet = &rows;
    Band d;
    d.height = 60;
    d.add(dataText(QStringLiteral("AD")).at(0, 0, 300, 50));
    d.add(dataText(QStringLiteral("TARIH")).at(0, 400, 300, 50));
    d.add(dataText(QStringLiteral("YOK")).at(0, 800, 300, 50));
    l.detailBand = d;
    const PdfText t = renderAndRead(l);
    // Two names and one date. The NULL date and the unknown field YOK add no words.
    EXPECT_EQ(t.words.size(), 3);
    // The date sits on the same line as the name of its row.
    EXPECT_NEAR(t.one(QStringLiteral("05.03.2026")).box.top(), t.one(QStringLiteral("BIRINCI")).box.top(),
                0.01);
    // A detail band height of 60, in tenths of a millimetre, puts the second row 6.0 mm below the
    // first.
    EXPECT_NEAR(t.one(QStringLiteral("IKINCI")).box.top() - t.one(QStringLiteral("BIRINCI")).box.top(), 6.0,
                0.01);
}

} // namespace
} // namespace tests
