/*
 * Drives ReportPreview on prepared reports. The initial zoom, window state and proposed save
 * filter follow the report's preview settings, and page navigation stops at both ends. Printing
 * through a QPrinter places words as the direct PDF writer does, and saving picks a PDF or a
 * report file by the suffix. A printer choice set beforehand prints without a dialog. Empty
 * layouts and unreadable files are reported through RecordingMessages instead of being shown, so
 * the tests read that object's texts.
 */
#include "render_helpers.h"
#include "sample_layouts.h"

#include <reports/engine/prepare.h>
#include <reports/engine/report_file.h>
#include <reports/engine/report_preview.h>
#include <support/print_dialog_watch.h>
#include <support/qt_printers.h>
#include <support/recording_messages.h>
#include <support/test_paths.h>

#include <QAction>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

RenderedReport threePages() {
    // 110 rows of the sample list fill three pages, which the navigation and page-range tests rely
    // on.
    SampleList list = sampleList(110);
    return prepare(list.layout);
}

// One row of the parameter table: the preview settings put into the report, and what the window
// must show for them.
struct ZoomCase {
    Zoom zoom;
    bool maximised;
    SaveType save;
    QPrintPreviewWidget::ZoomMode mode;
    // A substring that the first save filter, the one proposed, must contain.
    const char* proposedFilter;
};

class PreviewStart : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(PreviewStart, OpensAsTheLayoutSays) {
    RenderedReport r = threePages();
    // Overrides the settings that prepare took from the layout, so each case tests only its own
    // triple.
    r.preview = {GetParam().zoom, GetParam().maximised, GetParam().save};
    RecordingMessages messages;
    ReportPreview preview(r, messages);
    preview.show();
    EXPECT_EQ(preview.view()->zoomMode(), GetParam().mode);
    // Only the 100 percent mode has a known factor; the fit modes depend on the window size.
    if (GetParam().zoom == Zoom::Percent100) {
        EXPECT_DOUBLE_EQ(preview.view()->zoomFactor(), 1.0);
    }
    EXPECT_EQ(bool(preview.windowState() & Qt::WindowMaximized), GetParam().maximised);
    EXPECT_TRUE(preview.saveFilters().first().contains(QString::fromUtf8(GetParam().proposedFilter)));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PreviewStart,
    ::testing::Values(
        ZoomCase{Zoom::PageWidth, false, SaveType::ReportFile, QPrintPreviewWidget::FitToWidth, "*.drp"},
        ZoomCase{Zoom::WholePage, false, SaveType::Pdf, QPrintPreviewWidget::FitInView, "*.pdf"},
        ZoomCase{Zoom::Percent100, true, SaveType::ReportFile, QPrintPreviewWidget::CustomZoom, "*.drp"},
        ZoomCase{Zoom::NotSet, false, SaveType::NotSet, QPrintPreviewWidget::FitInView, "*.drp"}));

TEST(Preview, PagesZoomAndNavigation) {
    RecordingMessages messages;
    ReportPreview preview(threePages(), messages);
    preview.show();
    ASSERT_EQ(preview.pageCount(), 3);
    // Pages count from 1 here. nextPage on the last page stays on that page.
    EXPECT_EQ(preview.currentPage(), 1);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.lastPage();
    EXPECT_EQ(preview.currentPage(), 3);
    preview.nextPage();
    EXPECT_EQ(preview.currentPage(), 3);
    preview.previousPage();
    EXPECT_EQ(preview.currentPage(), 2);
    preview.firstPage();
    EXPECT_EQ(preview.currentPage(), 1);

    // Puts the view into a fixed factor first, so one zoomIn must raise it and two zoomOuts must
    // end below the start.
    preview.actualSize();
    const double before = preview.view()->zoomFactor();
    preview.zoomIn();
    EXPECT_GT(preview.view()->zoomFactor(), before);
    preview.zoomOut();
    preview.zoomOut();
    EXPECT_LT(preview.view()->zoomFactor(), before);
    preview.fitWidth();
    EXPECT_EQ(preview.view()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    preview.fitPage();
    EXPECT_EQ(preview.view()->zoomMode(), QPrintPreviewWidget::FitInView);
    // Navigation and zooming raise no message.
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The printer gets the page in full-page mode: its own margins do not move the items.
TEST(Preview, PrintingPlacesItemsAsThePdfDoes) {
    Layout certificate = sampleCertificate();
    const RenderedReport r = prepare(certificate);
    RecordingMessages messages;
    ReportPreview preview(r, messages);
    const QString path = newFolder() + QStringLiteral("/yazici.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // Wide printer margins that must not shift anything. Positions are compared below to 0.1 mm.
    printer.setPageMargins(QMarginsF(15, 20, 15, 20), QPageLayout::Millimeter);
    ASSERT_TRUE(preview.printTo(printer));

    const PdfText printed = readPdf(path);
    const PdfText direct = writeAndRead(r);
    // The printed file must hold the same words in the same order as the direct PDF; positions are
    // then checked word by word.
    ASSERT_EQ(printed.words.size(), direct.words.size());
    ASSERT_FALSE(direct.words.isEmpty());
    for (int i = 0; i < direct.words.size(); ++i) {
        EXPECT_EQ(printed.words[i].text, direct.words[i].text);
        EXPECT_NEAR(printed.words[i].box.left(), direct.words[i].box.left(), 0.1)
            << direct.words[i].text.toStdString();
        EXPECT_NEAR(printed.words[i].box.top(), direct.words[i].box.top(), 0.1)
            << direct.words[i].text.toStdString();
    }
}

TEST(Preview, SavesAsPdfOrReportFileByTheName) {
    const RenderedReport r = threePages();
    RecordingMessages messages;
    ReportPreview preview(r, messages);
    const QString folder = newFolder();
    ASSERT_TRUE(preview.saveAs(folder + QStringLiteral("/liste.pdf")));
    // The .pdf suffix writes a PDF, and all three pages read back.
    EXPECT_EQ(readPdf(folder + QStringLiteral("/liste.pdf")).pages, 3);
    ASSERT_TRUE(preview.saveAs(folder + QStringLiteral("/liste.drp")));
    RenderedReport reopened;
    ASSERT_TRUE(ReportFile::load(folder + QStringLiteral("/liste.drp"), reopened));
    // The .drp suffix writes a report file that loads equal to the report shown.
    EXPECT_TRUE(reopened == r);

    // Saving into a folder that does not exist fails and raises exactly one message.
    EXPECT_FALSE(preview.saveAs(folder + QStringLiteral("/olmayan/klasor/liste.drp")));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().startsWith(QStringLiteral("Rapor dosyası yazılamadı")));
}

// The texts of the words in reading order, for comparing pages without their boxes.
QStringList wordsOf(const QVector<PdfWord>& words) {
    QStringList texts;
    for (const PdfWord& w : words)
        texts << w.text;
    return texts;
}

// A window that asked for the printer before showing its document hands the choice on: "Yazdır"
// prints with it at once (here to a file, the second page alone). Without a choice it asks.
TEST(Preview, PrintsToThePrinterChosenBeforeWithoutAskingAgain) {
    RecordingMessages messages;
    const QString folder = newFolder();
    {
        // A preview without a printer choice must open the print dialog once.
        ReportPreview preview(threePages(), messages);
        PrintDialogWatch dialogs;
        preview.print();
        EXPECT_EQ(dialogs.opened(), 1) << "nothing chosen before: the preview asks";
    }
    ReportPreview preview(threePages(), messages);
    PrinterChoice chosen;
    chosen.outputFileName = folder + QStringLiteral("/secilen.pdf");
    // A page range of 2 to 2, so only the second page goes to the output file.
    chosen.printRange = int(QPrinter::PageRange);
    chosen.fromPage = 2;
    chosen.toPage = 2;
    preview.setPrinterChoice(chosen);
    bool named = false;
    // Finds the print action by its label; its tooltip must end with the chosen output file.
    for (QAction* a : preview.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Yazdır")) named = a->toolTip().endsWith(chosen.outputFileName);
    EXPECT_TRUE(named) << "the print command names where it goes";
    PrintDialogWatch dialogs;
    preview.print();
    EXPECT_EQ(dialogs.opened(), 0);
    const PdfText printed = readPdf(chosen.outputFileName);
    EXPECT_EQ(printed.pages, 1);
    // onPage(1) is the second page, since PdfWord pages count from 0. The printed file's single
    // page must hold the same words.
    const QStringList second = wordsOf(writeAndRead(threePages()).onPage(1));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(wordsOf(printed.onPage(0)), second);
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(Preview, ALayoutThatPrintsNoPageIsReportedInsteadOfShown) {
    SampleList list = sampleList(0);
    // With no rows and printIfEmpty off, run makes no page and raises exactly this message instead
    // of opening a window.
    list.layout.printIfEmpty = false;
    RecordingMessages messages;
    ReportPreview::run(list.layout, messages);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Yazdırılacak kayıt bulunamadı.")});
}

TEST(Preview, AFileThatIsNotAReportIsReportedAndNotShown) {
    RecordingMessages messages;
    const QString path = newFolder() + QStringLiteral("/bozuk.drp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bozuk");
    f.close();
    // openFile returns false for a file without the report header, and raises one message.
    EXPECT_FALSE(ReportPreview::openFile(path, messages));
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().first().contains(QStringLiteral("rapor dosyası değil")));
}

} // namespace
} // namespace tests
