/*
 * Exercises writeSheet with in-memory rows from VectorRows, then reads each file back with
 * readXlsx to check what was written. The checks cover headings and their style, the frozen top
 * row, column widths, how each cell kind is stored, progress reports, cancellation, and the
 * replacement of an existing file. serial gives the day numbers that date cells hold. licenceSheet
 * gives the seven-column sheet most tests share, and manyRows builds long row lists. The CellKinds
 * cases each write a single one-column row and compare the stored type, value and number format.
 */
#include <support/vector_rows.h>

#include <spreadsheet/sheet_writer.h>
#include <support/test_paths.h>
#include <support/xlsx_reader.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace spreadsheet;

namespace tests {
namespace {

// Days from the spreadsheet's day zero, as its date cells store them.
QString serial(const QDate& d) {
    // 30 December 1899 is day zero, so serial(QDate(1900, 1, 1)) is "2".
    return QString::number(QDate(1899, 12, 30).daysTo(d));
}

// The columns of the licence report's export.
Sheet licenceSheet() {
    // Only the first three columns are typed. The other four have a heading alone and are written
    // as text.
    return Sheet{QStringLiteral("İşaçma Listesi"),
                 {{QStringLiteral("Sıra No"), CellKind::Number},
                  {QStringLiteral("Teksicil No"), CellKind::Number},
                  {QStringLiteral("Ruhsat Tarihi"), CellKind::Date},
                  {QStringLiteral("İşyeri Ünvanı")},
                  {QStringLiteral("Adı Soyadı")},
                  {QStringLiteral("İşyeri Türü")},
                  {QStringLiteral("Mahalle/Cadde")}}};
}

// The heading texts in column order, to compare with the file's first row.
QStringList headings(const Sheet& s) {
    QStringList h;
    for (const Column& c : s.columns)
        h << c.heading;
    return h;
}

TEST(SheetWriter, WritesHeadingsRowsAndTheSheetsLook) {
    const QString path = newFolder() + QStringLiteral("/liste.xlsx");
    // The first title has trailing spaces to check trimming. The second row has a null name, which
    // is meant to leave a gap. Its long address is meant to widen its column.
    VectorRows rows(
        {{1, 1043, QDate(2024, 3, 5), QStringLiteral("GÜNEŞ KIRTASİYE   "), QStringLiteral("AYŞE YILMAZ"),
          QStringLiteral("KIRTASİYE"), QStringLiteral("ÇARŞI/GÜL SOK.")},
         {2, 7, QDate(2024, 12, 31), QStringLiteral("ŞÜKRÜ'NÜN YERİ"), QVariant(), QStringLiteral("LOKANTA"),
          QStringLiteral("CUMHURİYET/ATATÜRK CADDESİ UZUN BİR ADRES")}});
    const WriteResult result = writeSheet(path, licenceSheet(), rows);
    ASSERT_EQ(result.status, WriteResult::Written) << result.error.toStdString();
    EXPECT_EQ(result.rows, 2);

    const XlsxSheet sheet = readXlsx(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(sheet.sheetName, QStringLiteral("İşaçma Listesi"));
    ASSERT_EQ(sheet.rows.size(), 3);
    EXPECT_EQ(sheet.rowValues(0), headings(licenceSheet()));
    // Every heading cell is bold and stored as text, also above the Number and Date columns.
    for (const XlsxCell& c : sheet.rows[0]) {
        EXPECT_TRUE(c.bold) << c.value.toStdString();
        EXPECT_NE(c.type, QStringLiteral("n"));
    }
    // The heading row is frozen, so the panes split at A2.
    EXPECT_EQ(sheet.frozenRows, 1);
    EXPECT_EQ(sheet.frozenTopLeft, QStringLiteral("A2"));

    // The date is compared as its serial, and the title without its trailing spaces.
    EXPECT_EQ(sheet.rowValues(1),
              (QStringList{QStringLiteral("1"), QStringLiteral("1043"), serial(QDate(2024, 3, 5)),
                           QStringLiteral("GÜNEŞ KIRTASİYE"), QStringLiteral("AYŞE YILMAZ"),
                           QStringLiteral("KIRTASİYE"), QStringLiteral("ÇARŞI/GÜL SOK.")}));
    // A missing value leaves its cell empty; the cells after it keep their columns.
    EXPECT_EQ(sheet.cell(2, 4), nullptr);
    EXPECT_EQ(sheet.cell(2, 6)->value, QStringLiteral("CUMHURİYET/ATATÜRK CADDESİ UZUN BİR ADRES"));
    // Data cells are not bold. Row 1, column 3 is the first row's title.
    EXPECT_FALSE(sheet.cell(1, 3)->bold);

    // Each column at least as wide as its longest content, the long address wider than the date.
    for (int c = 0; c < 7; ++c) {
        int longest = 0;
        for (int r = 0; r < 3; ++r)
            if (const XlsxCell* cell = sheet.cell(r, c); cell && cell->type != QStringLiteral("n"))
                longest = qMax(longest, int(cell->value.size()));
        EXPECT_GE(sheet.columnWidths.value(c), longest) << c;
    }
    // The 41-character address must make its column more than 20 wider than the date column, whose
    // longest text is its 13-character heading.
    EXPECT_GT(sheet.columnWidths.value(6), sheet.columnWidths.value(2) + 20);
}

// One cell case: the column it is written under, the value handed to the writer, and the type,
// stored text and number format the file must show. what also names the test.
struct CellCase {
    const char* what;
    Column column;
    QVariant value;
    const char* type;   // the file's cell type
    QString stored;     // what the file stores
    const char* format; // the cell's number format
};

class CellKinds : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellKinds, AreWrittenWithTheirTypeAndFormat) {
    const CellCase& c = GetParam();
    const QString path = newFolder() + QStringLiteral("/hucre.xlsx");
    // A single row holding the single value.
    VectorRows rows({{c.value}});
    // A one-column sheet with an empty sheet name.
    ASSERT_TRUE(writeSheet(path, Sheet{{}, {c.column}}, rows).written());
    const XlsxSheet sheet = readXlsx(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    // Row 1 is the data row below the heading.
    const XlsxCell* cell = sheet.cell(1, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->type, QString::fromLatin1(c.type));
    EXPECT_EQ(cell->value, c.stored);
    EXPECT_EQ(cell->numberFormat, QString::fromLatin1(c.format));
}

// Numbers are stored as "n" with format "0", or the column's own format. Text in a Number column
// that reads as a number after trimming, such as " 42 ", is stored as the number. Text that does
// not, such as "12A", falls back to inline text with no format. A date-time keeps only its day
// serial. "29.02.2024" is read as day.month.year. A date before the sheet's calendar is stored as
// ISO text. In text columns, "=1+1" stays text and "00123" keeps its zeros. The control character
// \x01 becomes a space while the tab stays.
INSTANTIATE_TEST_SUITE_P(Values, CellKinds,
                         ::testing::Values(CellCase{"whole number",
                                                    {QStringLiteral("No"), CellKind::Number},
                                                    1234567,
                                                    "n",
                                                    QStringLiteral("1234567"),
                                                    "0"},
                                           CellCase{
                                               "grouped",
                                               {QStringLiteral("Adet"), CellKind::Number, kGroupedNumber},
                                               qlonglong(1234567),
                                               "n",
                                               QStringLiteral("1234567"),
                                               "#,##0"},
                                           CellCase{"amount",
                                                    {QStringLiteral("Tutar"), CellKind::Number, kAmount},
                                                    1234.5,
                                                    "n",
                                                    QStringLiteral("1234.5"),
                                                    "#,##0.00"},
                                           CellCase{"number kept as text",
                                                    {QStringLiteral("No"), CellKind::Number},
                                                    QStringLiteral(" 42 "),
                                                    "n",
                                                    QStringLiteral("42"),
                                                    "0"},
                                           CellCase{"not a number",
                                                    {QStringLiteral("No"), CellKind::Number},
                                                    QStringLiteral("12A"),
                                                    "inlineStr",
                                                    QStringLiteral("12A"),
                                                    ""},
                                           CellCase{"date",
                                                    {QStringLiteral("Tarih"), CellKind::Date},
                                                    QDate(2026, 12, 8),
                                                    "n",
                                                    serial(QDate(2026, 12, 8)),
                                                    "dd.mm.yyyy"},
                                           CellCase{"date and time",
                                                    {QStringLiteral("Tarih"), CellKind::Date},
                                                    QDateTime(QDate(2000, 1, 1), QTime(13, 5)),
                                                    "n",
                                                    serial(QDate(2000, 1, 1)),
                                                    "dd.mm.yyyy"},
                                           CellCase{"date typed as the grid shows it",
                                                    {QStringLiteral("Tarih"), CellKind::Date},
                                                    QStringLiteral("29.02.2024"),
                                                    "n",
                                                    serial(QDate(2024, 2, 29)),
                                                    "dd.mm.yyyy"},
                                           CellCase{"date before the sheet's calendar",
                                                    {QStringLiteral("Tarih"), CellKind::Date},
                                                    QDate(1899, 5, 1),
                                                    "inlineStr",
                                                    QStringLiteral("1899-05-01"),
                                                    ""},
                                           CellCase{"text with a formula sign",
                                                    {QStringLiteral("Ad")},
                                                    QStringLiteral("=1+1"),
                                                    "inlineStr",
                                                    QStringLiteral("=1+1"),
                                                    ""},
                                           CellCase{"text of a number stays text",
                                                    {QStringLiteral("Ad")},
                                                    QStringLiteral("00123"),
                                                    "inlineStr",
                                                    QStringLiteral("00123"),
                                                    ""},
                                           CellCase{"control characters",
                                                    {QStringLiteral("Ad")},
                                                    QStringLiteral("A\x01"
                                                                   "B\tC"),
                                                    "inlineStr",
                                                    QStringLiteral("A B\tC"),
                                                    ""}),
                         [](const ::testing::TestParamInfo<CellCase>& i) {
                             // gtest test names may hold only letters, digits and underscores, so
                             // "date and time" becomes "date_and_time".
                             std::string n = i.param.what;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// With no rows the file still has its heading row and the frozen pane.
TEST(SheetWriter, AnEmptyListGivesTheHeadingRowAlone) {
    const QString path = newFolder() + QStringLiteral("/bos.xlsx");
    VectorRows rows;
    const WriteResult result = writeSheet(path, licenceSheet(), rows);
    ASSERT_TRUE(result.written()) << result.error.toStdString();
    EXPECT_EQ(result.rows, 0);
    const XlsxSheet sheet = readXlsx(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    ASSERT_EQ(sheet.rows.size(), 1);
    EXPECT_EQ(sheet.rowValues(0), headings(licenceSheet()));
    EXPECT_EQ(sheet.frozenRows, 1);
}

// Rows with the first four licence columns filled: i, 3·i, a date and a numbered title. Row 2600
// gives 2600, 7800. i % 1000 keeps the dates within about three years of 2020. The last three
// columns stay empty.
QVector<QVariantList> manyRows(int count) {
    QVector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QVariantList{i, i * 3, QDate(2020, 1, 1).addDays(i % 1000),
                             QStringLiteral("İŞYERİ %1").arg(i)};
    return rows;
}

TEST(SheetWriter, ReportsProgressAndWritesEveryRow) {
    const QString path = newFolder() + QStringLiteral("/uzun.xlsx");
    // With false as its second argument the source gives no row count: each progress call must
    // report a total of -1.
    VectorRows rows(manyRows(2600), false);
    QVector<qint64> told;
    const WriteResult result = writeSheet(path, licenceSheet(), rows, [&](qint64 written, qint64 total) {
        EXPECT_EQ(total, -1);
        told << written;
        return true;
    });
    ASSERT_TRUE(result.written());
    EXPECT_EQ(result.rows, 2600);
    // At least three reports: 0 before the first row, at least one in between, and 2600 at the
    // end, in rising order.
    ASSERT_GE(told.size(), 3);
    EXPECT_EQ(told.first(), 0);
    EXPECT_EQ(told.last(), 2600);
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end()));
    const XlsxSheet sheet = readXlsx(path);
    // 2600 data rows plus the heading row.
    ASSERT_EQ(sheet.rows.size(), 2601);
    // Index 2600 is the last data row. Its first two values are i and 3·i.
    EXPECT_EQ(sheet.rowValues(2600).mid(0, 2), (QStringList{QStringLiteral("2600"), QStringLiteral("7800")}));
    EXPECT_EQ(sheet.cell(2600, 3)->value, QStringLiteral("İŞYERİ 2600"));
}

class Cancel : public ::testing::TestWithParam<bool> {};

// A cancelled export leaves nothing half-written: no file under the name, or the earlier file as
// it was, and no part-file beside it.
TEST_P(Cancel, LeavesNoHalfWrittenFile) {
    // Whether a file already lies at the target path before the export.
    const bool earlierFile = GetParam();
    const QString folder = newFolder();
    const QString path = folder + QStringLiteral("/liste.xlsx");
    if (earlierFile) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("önceki dosya");
    }
    VectorRows rows(manyRows(3000));
    // The callback returns false once 1000 rows are reported, which cancels the export.
    const WriteResult result =
        writeSheet(path, licenceSheet(), rows, [](qint64 written, qint64) { return written < 1000; });
    EXPECT_EQ(result.status, WriteResult::Cancelled);
    // Fewer than 3000 rows read shows the writer stopped pulling rows after the cancel.
    EXPECT_LT(rows.read(), 3000);
    // Hidden files are listed too, so a dot-named part file would also be seen.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (earlierFile) {
        EXPECT_EQ(left, QStringList{QStringLiteral("liste.xlsx")});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("önceki dosya"));
    } else {
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Target, Cancel, ::testing::Values(false, true));

TEST(SheetWriter, ReplacesAnEarlierFileWhenComplete) {
    const QString folder = newFolder();
    const QString path = folder + QStringLiteral("/liste.xlsx");
    // Five rows first, then two. The second file has to replace the first whole, with 3 rows in
    // all counting the heading, and leave no part file behind.
    VectorRows first(manyRows(5));
    ASSERT_TRUE(writeSheet(path, licenceSheet(), first).written());
    VectorRows second(manyRows(2));
    ASSERT_TRUE(writeSheet(path, licenceSheet(), second).written());
    EXPECT_EQ(readXlsx(path).rows.size(), 3);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("liste.xlsx")});
}

TEST(SheetWriter, AFolderThatCannotBeWrittenIsReported) {
    VectorRows rows(manyRows(2));
    // The subfolder "yok" is never made, so the file cannot be created there.
    const WriteResult result =
        writeSheet(newFolder() + QStringLiteral("/yok/liste.xlsx"), licenceSheet(), rows);
    EXPECT_EQ(result.status, WriteResult::Failed);
    // The error text starts with the writer's fixed prefix, followed by the reason.
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Excel dosyası yazılamadı: ")))
        << result.error.toStdString();
}

} // namespace
} // namespace tests
