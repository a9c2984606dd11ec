/*
 * Turns a prepared report into output: PDF files, printer jobs and single page images. PDF and
 * printer outputs set their device to the report's paper with no margins at kReferenceDpi, then
 * paintPages draws the pages one at a time through PagePainter, asking PagedReport to prepare each
 * page just before it is needed and reporting progress after each. PDF output goes through
 * QSaveFile so a failed or cancelled write never replaces an existing file; printing turns the
 * dialog's one-based page range into zero-based indices and aborts the job on cancel.
 */
#include "report_output.h"

#include "page_painter.h"
#include "paged_report.h"
#include "rendered_report.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <cmath>

namespace reports::engine {

namespace {

// -1 tells the progress callback that the total is not known yet.
int totalOf(const PagedReport& report) {
    return report.complete() ? report.preparedPages() : -1;
}

// Paints pages from..to (from 0; `to` -1 for the last) one after the other; `newPage` starts
// every page after the first.
OutputResult paintPages(PagedReport& report, QPainter& painter, int from, int to,
                        const std::function<bool()>& newPage, const PageProgress& progress) {
    if (progress && !progress(0, totalOf(report))) return OutputResult::Cancelled;
    int done = 0;
    // Stops after `to`, or when ensure finds no such page, so a range reaching past the report's
    // end just paints fewer pages: from 2 with to -1 in a five-page report paints indices 2, 3 and
    // 4.
    for (int index = from; (to < 0 || index <= to) && report.ensure(index); ++index) {
        // Failed when the device cannot start another page.
        if (index > from && !newPage()) return OutputResult::Failed;
        const ReportPage page = report.page(index);
        // The painter is made per page: a later page may bring a font the earlier ones lacked.
        PagePainter(report.frame()).paint(painter, page);
        ++done;
        if (progress && !progress(done, totalOf(report))) return OutputResult::Cancelled;
    }
    return OutputResult::Done;
}

} // namespace

// FuzzyMatch lets a size close to a standard one, such as 210 x 297 mm, be taken as that standard
// size.
QPageLayout fullPageLayout(const RenderedReport& report) {
    return QPageLayout(QPageSize(report.pageSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void prepareFullPage(QPrinter& printer, const RenderedReport& report) {
    // The resolution text was measured at, so lines keep their laid-out widths on the printer.
    printer.setResolution(kReferenceDpi);
    printer.setFullPage(true);
    printer.setPageLayout(fullPageLayout(report));
    printer.setFullPage(true);
    if (!report.title.isEmpty()) printer.setDocName(report.title);
}

OutputResult writePdf(PagedReport& report, const QString& path, QString* error, const PageProgress& progress) {
    const QString failed = QStringLiteral("PDF dosyası yazılamadı: ") + path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error) *error = failed;
        return OutputResult::Failed;
    }
    OutputResult result;
    {
        // The writer lives in its own scope so that it is gone before the file's size is checked
        // and the file committed.
        QPdfWriter writer(&file);
        writer.setResolution(kReferenceDpi);
        writer.setPageLayout(fullPageLayout(report.frame()));
        writer.setTitle(report.frame().title);
        writer.setCreator(QStringLiteral("DERIVO"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (error) *error = failed;
            return OutputResult::Failed;
        }
        result = paintPages(report, painter, 0, -1, [&] { return writer.newPage(); }, progress);
        painter.end();
    }
    // Cancelled and Failed both discard the temporary file; only Failed sets the message.
    if (result != OutputResult::Done) {
        file.cancelWriting();
        if (result == OutputResult::Failed && error) *error = failed;
        return result;
    }
    // An empty file means nothing was written, which counts as a failure too.
    if (file.size() == 0 || !file.commit()) {
        if (error) *error = failed;
        return OutputResult::Failed;
    }
    return OutputResult::Done;
}

bool writePdf(const RenderedReport& report, const QString& path, QString* error) {
    PagedReport pages(report);
    return writePdf(pages, path, error) == OutputResult::Done;
}

// Pixel size is millimetres / 25.4 x dpi, rounded: an A4 page of 210 x 297 mm at 96 dpi gives 794
// x 1123 pixels, and the image records 96 dpi as 3780 dots per metre.
QImage renderPage(const RenderedReport& report, int index, int dpi) {
    const QSize size(int(std::lround(report.pageSize.width() / 25.4 * dpi)),
                     int(std::lround(report.pageSize.height() / 25.4 * dpi)));
    QImage image(size, QImage::Format_RGB32);
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PagePainter(report).paint(painter, index);
    return image;
}

OutputResult printReport(PagedReport& report, QPrinter& printer, const PageProgress& progress) {
    prepareFullPage(printer, report.frame());
    int from = 0, to = -1;
    // Only a range with a start page is honoured; dialog pages are one-based, so pages 3 to 5
    // become indices 2 to 4, and an end of 0 prints to the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage() - 1;
        to = printer.toPage() > 0 ? printer.toPage() - 1 : -1;
    }
    QPainter painter;
    if (!painter.begin(&printer)) return OutputResult::Failed;
    const OutputResult result = paintPages(report, painter, from, to, [&] { return printer.newPage(); }, progress);
    // abort() drops the partly spooled job instead of printing the pages already sent.
    if (result == OutputResult::Cancelled) printer.abort();
    const bool ended = painter.end();
    // end() failing after every page was painted means the job did not reach the printer.
    if (result == OutputResult::Done && !ended) return OutputResult::Failed;
    return result;
}

bool printReport(const RenderedReport& report, QPrinter& printer) {
    PagedReport pages(report);
    return printReport(pages, printer) == OutputResult::Done;
}

} // namespace reports::engine
