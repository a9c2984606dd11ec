#include "report_output.h"

#include "page_painter.h"
#include "rendered_report.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <cmath>

namespace reports::engine {

QPageLayout fullPageLayout(const RenderedReport& report) {
    return QPageLayout(QPageSize(report.pageSize, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

void prepareFullPage(QPrinter& printer, const RenderedReport& report) {
    printer.setResolution(kReferenceDpi);
    printer.setFullPage(true);
    printer.setPageLayout(fullPageLayout(report));
    printer.setFullPage(true);
    if (!report.title.isEmpty()) printer.setDocName(report.title);
}

bool writePdf(const RenderedReport& report, const QString& path, QString* error) {
    QPdfWriter writer(path);
    writer.setResolution(kReferenceDpi);
    writer.setPageLayout(fullPageLayout(report));
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("DERIVO"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (error) *error = QStringLiteral("PDF dosyası yazılamadı: ") + path;
        return false;
    }
    const PagePainter pages(report);
    for (int i = 0; i < report.pages.size(); ++i) {
        if (i > 0) writer.newPage();
        pages.paint(painter, i);
    }
    painter.end();
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0) {
        if (error) *error = QStringLiteral("PDF dosyası yazılamadı: ") + path;
        return false;
    }
    return true;
}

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

bool printReport(const RenderedReport& report, QPrinter& printer) {
    prepareFullPage(printer, report);
    int from = 1, to = int(report.pages.size());
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = qMax(1, printer.fromPage());
        to = qMin(to, printer.toPage() > 0 ? printer.toPage() : to);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    const PagePainter pages(report);
    for (int p = from; p <= to; ++p) {
        if (p > from) printer.newPage();
        pages.paint(painter, p - 1);
    }
    return painter.end();
}

} // namespace reports::engine
