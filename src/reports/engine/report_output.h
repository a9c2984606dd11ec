#pragma once

#include <QImage>
#include <QPageLayout>
#include <QString>
#include <functional>

class QPrinter;

namespace reports::engine {

struct RenderedReport;
class PagedReport;

// Told the pages written so far and the pages in all (-1 while the report is still being
// prepared); false cancels the output.
using PageProgress = std::function<bool(int done, int total)>;

enum class OutputResult { Done, Cancelled, Failed };

// The report's paper without margins.
QPageLayout fullPageLayout(const RenderedReport& report);
// Sets a printer to the report's paper in full-page mode at the reference resolution.
void prepareFullPage(QPrinter& printer, const RenderedReport& report);

// Writes every page to a PDF file at full page, no margins, one page after the other as they are
// prepared. The file appears under `path` only when complete: a cancelled or failed write leaves
// whatever was there before. `error` is set on failure.
OutputResult writePdf(PagedReport& report, const QString& path, QString* error = nullptr,
                      const PageProgress& progress = {});
bool writePdf(const RenderedReport& report, const QString& path, QString* error = nullptr);

// One page as an image of the given resolution, white paper.
QImage renderPage(const RenderedReport& report, int index, int dpi);

// Prints in full-page mode, so that the printer's hardware margins do not shift the page, page by
// page as prepared; honours a page range chosen in the printer dialog. A cancel aborts the job.
OutputResult printReport(PagedReport& report, QPrinter& printer, const PageProgress& progress = {});
bool printReport(const RenderedReport& report, QPrinter& printer);

} // namespace reports::engine
