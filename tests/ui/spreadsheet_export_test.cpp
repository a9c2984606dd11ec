/*
 * Tests the spreadsheet export. It writes rows to an .xlsx file, hands the path to an opener, and
 * reports through a message collector. The opener is replaced in each test, so no desktop program
 * is started and the test can see whether it was called. A successful write that nothing could
 * open still counts as done, with a message telling where the file is. Cancelling in the progress
 * dialog and a failed write both leave nothing to open.
 */
#include <spreadsheet/sheet_writer.h>
#include <support/recording_messages.h>
#include <support/test_paths.h>
#include <support/vector_rows.h>
#include <support/xlsx_reader.h>
#include <ui/spreadsheet_export.h>

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <gtest/gtest.h>

namespace tests {
namespace {

// The first column is a number column; the second takes the default kind.
const spreadsheet::Sheet kSheet{
    QStringLiteral("Liste"),
    {{QStringLiteral("Sıra No"), spreadsheet::CellKind::Number}, {QStringLiteral("İşyeri Ünvanı")}}};

// Each row holds its number from 1 and a Turkish text built from it.
QVector<QVariantList> rows(int count) {
    QVector<QVariantList> r;
    for (int i = 1; i <= count; ++i)
        r << QVariantList{i, QStringLiteral("İŞYERİ %1").arg(i)};
    return r;
}

TEST(SpreadsheetExport, WritesThenOpensTheFileWithTheDesktopsProgram) {
    RecordingMessages messages;
    ui::SpreadsheetExport exporter(messages);
    QStringList opened;
    // Records the path instead of starting a program, and reports that it opened.
    exporter.setOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    const QString path = newFolder() + QStringLiteral("/liste.xlsx");
    VectorRows source(rows(3));
    EXPECT_TRUE(exporter.run(path, kSheet, source));
    EXPECT_EQ(opened, QStringList{path});
    EXPECT_TRUE(messages.texts().isEmpty());
    // The number cell is read back as the text "3", and the Turkish letters survive the round
    // trip.
    EXPECT_EQ(readXlsx(path).rowValues(3), (QStringList{QStringLiteral("3"), QStringLiteral("İŞYERİ 3")}));
}

TEST(SpreadsheetExport, WhereNothingOpensTheFileTheClerkIsToldWhereItIs) {
    RecordingMessages messages;
    ui::SpreadsheetExport exporter(messages);
    // run() still succeeds; the file stays, and a single message gives its path with native
    // separators.
    exporter.setOpener([](const QString&) { return false; });
    const QString path = newFolder() + QStringLiteral("/liste.xlsx");
    VectorRows source(rows(1));
    EXPECT_TRUE(exporter.run(path, kSheet, source));
    EXPECT_TRUE(QFileInfo::exists(path));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("açacak bir program bulunamadı")));
    EXPECT_TRUE(messages.texts().first().contains(QDir::toNativeSeparators(path)));
}

TEST(SpreadsheetExport, CancelInTheProgressWindowWritesNothing) {
    RecordingMessages messages;
    ui::SpreadsheetExport exporter(messages);
    bool opened = false;
    exporter.setOpener([&](const QString&) { return opened = true; });
    // total is the full 5000 rows. Cancel is pressed from inside the progress report once 1000
    // rows are written.
    QObject::connect(&exporter, &ui::SpreadsheetExport::progressed, [&](qint64 written, qint64 total) {
        EXPECT_EQ(total, 5000);
        ASSERT_NE(exporter.progressDialog(), nullptr);
        if (written >= 1000) exporter.progressDialog()->cancel();
    });
    const QString folder = newFolder();
    VectorRows source(rows(5000));
    EXPECT_FALSE(exporter.run(folder + QStringLiteral("/liste.xlsx"), kSheet, source));
    EXPECT_FALSE(opened);
    EXPECT_LT(source.read(), 5000);
    // Hidden files count too, so the cancelled run leaves no partial or temporary file in the
    // folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(SpreadsheetExport, AFailureIsToldAndNothingIsOpened) {
    RecordingMessages messages;
    ui::SpreadsheetExport exporter(messages);
    bool opened = false;
    exporter.setOpener([&](const QString&) { return opened = true; });
    VectorRows source(rows(1));
    // The "yok" subfolder is never created, so the write fails and the opener is never called.
    EXPECT_FALSE(exporter.run(newFolder() + QStringLiteral("/yok/liste.xlsx"), kSheet, source));
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("Excel dosyası yazılamadı")));
}

TEST(SpreadsheetExport, ProposesANewFileInTheDocumentsFolder) {
    // The proposed file name starts with the title and a space, ends in .xlsx, and lies in a
    // folder that exists.
    const QString path = ui::SpreadsheetExport::proposedPath(QStringLiteral("İşaçma Listesi"));
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("İşaçma Listesi ")));
    EXPECT_TRUE(path.endsWith(QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFileInfo(QFileInfo(path).absolutePath()).isDir());
}

} // namespace
} // namespace tests
