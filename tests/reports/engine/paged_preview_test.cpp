/*
 * Tests the page-by-page report path. PagedReport lays pages out on demand from the layout's data
 * set, ReportPreview shows them, and writePdf, ReportFile::save and printing stream the pages out.
 * CountingRows counts cursor moves and lastRowOn reads a page's running number back, so the tests
 * can compare rows read with pages laid out. A whole prepare of an identical sample list serves as
 * the reference. The cancel tests check that no partial file is left.
 */
#include "render_helpers.h"
#include "sample_layouts.h"

#include <reports/engine/paged_report.h>
#include <reports/engine/prepare.h>
#include <reports/engine/report_file.h>
#include <reports/engine/report_output.h>
#include <reports/engine/report_preview.h>
#include <support/recording_messages.h>
#include <support/test_paths.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProgressDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

// Counts the rows a report moves to in its data set.
class CountingRows : public DataSet {
  public:
    // Holds a reference only, so the wrapped data set must outlive this object.
    explicit CountingRows(DataSet& rows) : rows_(rows) {}
    // first and next each count one move whether or not a row is found, so the move that runs past
    // the last row is counted too.
    bool first() override {
        ++read;
        return rows_.first();
    }
    bool next() override {
        ++read;
        return rows_.next();
    }
    bool hasField(const QString& field) const override { return rows_.hasField(field); }
    QVariant value(const QString& field) const override { return rows_.value(field); }
    int read = 0;

  private:
    DataSet& rows_;
};

// The highest running number printed on a page of the sample list (its numbers stand 6.5 mm from the left).
int lastRowOn(const ReportPage& page) {
    // Only text elements that parse as integers and stand 6.5 mm from the left count. A page with
    // none gives 0.
    int last = 0;
    for (const PageElement& e : page.elements) {
        bool number = false;
        const int n = e.text.toInt(&number);
        if (e.kind == PageElement::Text && number && qAbs(e.origin.x() - 6.5) < 0.01) last = qMax(last, n);
    }
    return last;
}

struct LargeList : ::testing::Test {
    static constexpr int kRows = 5000;
    SampleList list = sampleList(kRows);
    // Declared after list so that list.data exists when it is bound. SetUp then points the layout
    // at the counter, so every move the report makes is counted.
    CountingRows counting{*list.data};
    void SetUp() override { list.layout.dataSet = &counting; }
};

TEST_F(LargeList, ThePreviewShowsTheFirstPageWithoutPreparingTheRest) {
    RecordingMessages messages;
    ReportPreview preview(std::make_unique<PagedReport>(list.layout), messages);
    preview.show();
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.pages().pagesLaidOut(), 1);
    EXPECT_FALSE(preview.pageCountKnown());
    const int rowsOnFirstPage = lastRowOn(preview.pages().page(0));
    ASSERT_GT(rowsOnFirstPage, 40);
    // The rows of the first page, and the one that did not fit on it.
    EXPECT_EQ(counting.read, rowsOnFirstPage + 1);
    // While the page count is unknown, the position text shows the pages so far followed by a plus
    // sign.
    EXPECT_TRUE(preview.positionText().startsWith(QStringLiteral("Sayfa 1 / 1+")));

    preview.nextPage();
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 3);
    EXPECT_LE(preview.pages().pagesLaidOut(), 4);
    // A loose bound of about four pages' rows, far below the 5000 that a full preparation reads.
    EXPECT_LT(counting.read, 4 * (rowsOnFirstPage + 3));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(LargeList, PagingToTheEndReadsEveryRowOnceAndKeepsFewPagesInMemory) {
    RecordingMessages messages;
    ReportPreview preview(std::make_unique<PagedReport>(list.layout), messages);
    preview.show();
    preview.lastPage();
    ASSERT_TRUE(preview.pageCountKnown());
    const int pages = preview.pageCount();
    EXPECT_EQ(preview.currentPage(), pages);
    EXPECT_EQ(lastRowOn(preview.pages().page(pages - 1)), kRows);
    EXPECT_EQ(preview.positionText(), QStringLiteral("Sayfa %1 / %1").arg(pages));
    EXPECT_EQ(preview.pages().pagesLaidOut(), pages);
    EXPECT_EQ(counting.read, kRows + 1); // the last move finds no further row
    EXPECT_LE(preview.pages().pagesInMemory(), PagedReport::kPagesInMemory);

    // Going back reads the kept pages, not the data set again.
    preview.firstPage();
    SampleList reference = sampleList(kRows);
    // A whole preparation of a fresh, identical list gives the reference for page 0.
    EXPECT_TRUE(preview.pages().page(0) == prepare(reference.layout).pages[0]);
    EXPECT_EQ(counting.read, kRows + 1);
    EXPECT_LE(preview.pages().pagesInMemory(), PagedReport::kPagesInMemory);
}

TEST_F(LargeList, TheRestIsPreparedInTheBackgroundAndThePageCountFilledIn) {
    RecordingMessages messages;
    ReportPreview preview(std::make_unique<PagedReport>(list.layout), messages);
    preview.show();
    SampleList reference = sampleList(kRows);
    const int expected = int(prepare(reference.layout).pages.size());
    // Processes events for up to 60 seconds while background preparation goes on. The current page
    // must stay at 1 meanwhile.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview.pageCountKnown(); }, 60000));
    EXPECT_EQ(preview.pageCount(), expected);
    EXPECT_EQ(preview.currentPage(), 1);
    EXPECT_EQ(preview.positionText(), QStringLiteral("Sayfa 1 / %1").arg(expected));
}

// Pages kept on disk come back as they were prepared.
TEST(PagedReportStore, PagesComeBackAsPrepared) {
    // Two identical lists are used, one for each report, because each preparation moves its own
    // data set's cursor.
    SampleList a = sampleList(400);
    SampleList b = sampleList(400);
    const RenderedReport whole = prepare(b.layout);
    PagedReport paged(a.layout);
    // ensure lays out pages as far as the given index and reports whether it exists. One past the
    // last page fails and leaves the report complete.
    ASSERT_TRUE(paged.ensure(int(whole.pages.size()) - 1));
    EXPECT_FALSE(paged.ensure(int(whole.pages.size())));
    EXPECT_TRUE(paged.complete());
    EXPECT_EQ(paged.preparedPages(), whole.pages.size());
    // Pages are read last to first, against the order in which they were laid out.
    for (int i = int(whole.pages.size()) - 1; i >= 0; --i)
        EXPECT_TRUE(paged.page(i) == whole.pages[i]) << "page " << i;
    EXPECT_TRUE(paged.whole() == whole);
}

void expectSameWords(const PdfText& got, const PdfText& want) {
    // Words must match in order, text and page, with each position within 0.1 mm.
    ASSERT_EQ(got.pages, want.pages);
    ASSERT_EQ(got.words.size(), want.words.size());
    for (int i = 0; i < want.words.size(); ++i) {
        EXPECT_EQ(got.words[i].text, want.words[i].text);
        EXPECT_EQ(got.words[i].page, want.words[i].page);
        EXPECT_NEAR(got.words[i].box.left(), want.words[i].box.left(), 0.1)
            << want.words[i].text.toStdString();
        EXPECT_NEAR(got.words[i].box.top(), want.words[i].box.top(), 0.1) << want.words[i].text.toStdString();
    }
}

TEST(StreamedOutput, PdfAndPrinterGetTheSamePagesAsTheWholeReport) {
    SampleList reference = sampleList(150);
    const PdfText want = renderAndRead(reference.layout);
    ASSERT_EQ(want.pages, 4);

    SampleList list = sampleList(150);
    RecordingMessages messages;
    ReportPreview preview(std::make_unique<PagedReport>(list.layout), messages);
    const QString folder = newFolder();
    QVector<int> told;
    // Records each progress count. The last one must equal the 4 pages written.
    QObject::connect(&preview, &ReportPreview::progressed, [&](int done, int) { told << done; });
    ASSERT_TRUE(preview.saveAs(folder + QStringLiteral("/liste.pdf")));
    expectSameWords(readPdf(folder + QStringLiteral("/liste.pdf")), want);
    EXPECT_EQ(told.last(), 4);

    // The report file gets the same pages too, written one after the other.
    ASSERT_TRUE(preview.saveAs(folder + QStringLiteral("/liste.drp")));
    RenderedReport reopened;
    ASSERT_TRUE(ReportFile::load(folder + QStringLiteral("/liste.drp"), reopened));
    SampleList again = sampleList(150);
    EXPECT_TRUE(reopened == prepare(again.layout));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder + QStringLiteral("/yazici.pdf"));
    ASSERT_TRUE(preview.printTo(printer));
    expectSameWords(readPdf(folder + QStringLiteral("/yazici.pdf")), want);
    EXPECT_TRUE(messages.texts().isEmpty());
}

class CancelledPdf : public ::testing::TestWithParam<bool> {};

// A cancelled PDF leaves no half-written file: nothing under the name, or the earlier file as it was.
TEST_P(CancelledPdf, LeavesNoHalfWrittenFile) {
    // When true, a file with other content is written under the target name first.
    const bool earlierFile = GetParam();
    const QString folder = newFolder();
    const QString path = folder + QStringLiteral("/liste.pdf");
    if (earlierFile) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("önceki");
    }
    SampleList list = sampleList(2000);
    PagedReport report(list.layout);
    QString error;
    // The callback returns false once done reaches 3, which cancels the write. By then exactly 3
    // pages have been laid out, and no error text is set.
    EXPECT_EQ(writePdf(report, path, &error, [](int done, int) { return done < 3; }),
              OutputResult::Cancelled);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(report.pagesLaidOut(), 3);
    // Hidden files are listed too, so any leftover under another name also fails the check.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (earlierFile) {
        EXPECT_EQ(left, QStringList{QStringLiteral("liste.pdf")});
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("önceki"));
    } else {
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Target, CancelledPdf, ::testing::Values(false, true));

TEST(StreamedOutput, ACancelledReportFileLeavesNoFile) {
    SampleList list = sampleList(2000);
    PagedReport report(list.layout);
    const QString folder = newFolder();
    // No error string is passed, and the write is cancelled when done reaches 2.
    EXPECT_EQ(ReportFile::save(report, folder + QStringLiteral("/liste.drp"), nullptr,
                               [](int done, int) { return done < 2; }),
              OutputResult::Cancelled);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(StreamedOutput, CancelInThePreviewsProgressWindowSavesNothing) {
    SampleList list = sampleList(2000);
    RecordingMessages messages;
    ReportPreview preview(std::make_unique<PagedReport>(list.layout), messages);
    // A progress dialog must be up at each step. Cancelling it at the second page makes saveAs
    // fail without a message and leaves the page count unknown.
    QObject::connect(&preview, &ReportPreview::progressed, [&](int done, int) {
        ASSERT_NE(preview.progressDialog(), nullptr);
        if (done == 2) preview.progressDialog()->cancel();
    });
    const QString folder = newFolder();
    EXPECT_FALSE(preview.saveAs(folder + QStringLiteral("/liste.pdf")));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_FALSE(preview.pageCountKnown());
}

} // namespace
} // namespace tests
