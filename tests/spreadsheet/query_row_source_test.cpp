/*
 * Checks that a QueryRowSource over a live QSqlQuery gives writeSheet the query's rows, by
 * exporting the demo database's ISACMA rows and comparing the workbook with the same statement
 * read directly. The field list names ADSOY, which the statement does not select, so that sheet
 * column must come out empty in every row. expected() rebuilds each row in the notation the file
 * stores: dates as day serials, text trimmed, amounts as plain numbers. The two tests differ only
 * in the state the query is in when the export begins.
 */
#include <spreadsheet/query_row_source.h>
#include <spreadsheet/sheet_writer.h>
#include <support/database_fixture.h>
#include <support/test_paths.h>
#include <support/xlsx_reader.h>

#include <db/connection.h>

#include <QDate>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace spreadsheet;

namespace tests {
namespace {

class QueryExport : public DemoDatabaseTest {
  protected:
    const QString statement =
        QStringLiteral("SELECT SNO, TEKSICNO, VERTAR, UNVANI, TUTAR FROM ISACMA ORDER BY KAYNO");
    const Sheet sheet{QStringLiteral("Liste"),
                      {{QStringLiteral("Sıra No"), CellKind::Number},
                       {QStringLiteral("Teksicil No"), CellKind::Number},
                       {QStringLiteral("Ruhsat Tarihi"), CellKind::Date},
                       {QStringLiteral("İşyeri Ünvanı")},
                       {QStringLiteral("Adı Soyadı")},
                       {QStringLiteral("Tutar"), CellKind::Number, kAmount}}};
    const QStringList fields{QStringLiteral("SNO"),    QStringLiteral("TEKSICNO"), QStringLiteral("VERTAR"),
                             QStringLiteral("UNVANI"), QStringLiteral("ADSOY"),    QStringLiteral("TUTAR")};

    // The rows as the database gives them, in the file's notation.
    QVector<QStringList> expected() {
        QSqlQuery q(connection->database());
        EXPECT_TRUE(q.exec(statement));
        QVector<QStringList> rows;
        while (q.next()) {
            // The date becomes a day count from 30 December 1899, so 1 January 1900 gives "2". The
            // title is trimmed because the writer drops trailing spaces.
            QStringList r{q.value(0).toString(), q.value(1).toString(),
                          QString::number(QDate(1899, 12, 30).daysTo(q.value(2).toDate())),
                          q.value(3).toString().trimmed()};
            // A null TUTAR ends the row after the title, as rowValues then has nothing more to
            // give. Otherwise the empty string lines up with the empty ADSOY cell, and the amount
            // follows as QString::number of the double, so 1234.5 gives "1234.5".
            if (!q.value(4).isNull()) r << QString() << QString::number(q.value(4).toDouble());
            rows << r;
        }
        return rows;
    }

    void exportAndCompare(QSqlQuery& query) {
        const QString path = newFolder() + QStringLiteral("/liste.xlsx");
        QueryRowSource rows(query, fields);
        const WriteResult result = writeSheet(path, sheet, rows);
        ASSERT_TRUE(result.written()) << result.error.toStdString();
        const QVector<QStringList> want = expected();
        // At least two rows, so the comparison covers more than a single row.
        ASSERT_GE(want.size(), 2);
        EXPECT_EQ(result.rows, want.size());
        const XlsxSheet read = readXlsx(path);
        ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
        // One more than the data rows, for the heading row.
        ASSERT_EQ(read.rows.size(), want.size() + 1);
        for (int i = 0; i < want.size(); ++i) {
            // Data rows start at index 1, below the headings.
            EXPECT_EQ(read.rowValues(i + 1), want[i]) << i;
            // A field the statement does not deliver leaves its column empty.
            EXPECT_EQ(read.cell(i + 1, 4), nullptr);
            // Column 2 is the Date column, so each of its cells carries the date format.
            EXPECT_EQ(read.cell(i + 1, 2)->numberFormat, QStringLiteral("dd.mm.yyyy"));
        }
    }
};

TEST_F(QueryExport, AForwardOnlyQueryIsWrittenRowByRow) {
    QSqlQuery query(connection->database());
    // A forward-only query cannot go back, so the source has to take the rows in the order it is
    // handed them.
    query.setForwardOnly(true);
    ASSERT_TRUE(query.exec(statement));
    exportAndCompare(query);
}

TEST_F(QueryExport, AQueryTheGridHasWalkedStartsFromItsFirstRow) {
    QSqlQuery query(connection->database());
    ASSERT_TRUE(query.exec(statement));
    // The query is left on its last row. The export must still begin at the first row, or the row
    // count and the comparison would fail.
    ASSERT_TRUE(query.last());
    exportAndCompare(query);
}

} // namespace
} // namespace tests
