#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>

class QPrinter;

namespace reports::engine {

struct RenderedReport;

// The report's paper without margins.
QPageLayout fullPageLayout(const RenderedReport& report);
// Sets a printer to the report's paper in full-page mode at the reference resolution.
void prepareFullPage(QPrinter& printer, const RenderedReport& report);
// Writes every page to a PDF file at full page, no margins. False with `error` set on failure.
bool writePdf(const RenderedReport& report, const QString& path, QString* error = nullptr);
// One page as an image of the given resolution, white paper.
QImage renderPage(const RenderedReport& report, int index, int dpi);
// Prints in full-page mode, so that the printer's hardware margins do not shift the page; honours
// a page range chosen in the printer dialog.
bool printReport(const RenderedReport& report, QPrinter& printer);

} // namespace reports::engine
