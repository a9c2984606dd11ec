#pragma once

#include "rendered_report.h"

#include <QHash>
#include <QList>
#include <memory>

class QTemporaryFile;

namespace reports::engine {

struct Layout;
class PagePreparer;

// A report's pages as the preview, the printer and the PDF writer take them: either all prepared
// already (a certificate, a report file), or prepared from a layout when first needed and then
// kept compressed in a temporary file, so that memory does not grow with the page count. Only a
// few pages stay in memory.
class PagedReport {
  public:
    static constexpr int kPagesInMemory = 4;

    explicit PagedReport(RenderedReport prepared);
    // The layout and its data set must outlive this.
    explicit PagedReport(Layout& layout);
    ~PagedReport();
    PagedReport(const PagedReport&) = delete;
    PagedReport& operator=(const PagedReport&) = delete;

    // Title, paper, preview settings, fonts and pictures (those of the pages prepared so far).
    const RenderedReport& frame() const;
    // Pages prepared so far; the report's page count once complete().
    int preparedPages() const;
    bool complete() const;
    // Prepares one more page; false when there is none.
    bool prepareNext();
    // Prepares pages up to page `index` (from 0); false when the report has fewer.
    bool ensure(int index);
    // A page, prepared before when needed; an empty page beyond the end.
    ReportPage page(int index);
    // A page packed as the report file holds it (ReportFile::packPage).
    QByteArray packedPage(int index);
    // Every page in one report. Memory grows with the page count here.
    RenderedReport whole();

    // Pages held in memory now (besides a report that came prepared).
    int pagesInMemory() const { return int(cache_.size()); }
    // Pages the prepare pass laid out in this report's life.
    int pagesLaidOut() const { return laidOut_; }

  private:
    void keep(int index, const ReportPage& page);
    bool store(const ReportPage& page);
    ReportPage load(int index);

    RenderedReport prepared_; // a report that came prepared; the frame of one prepared here
    std::unique_ptr<PagePreparer> preparer_;
    std::unique_ptr<QTemporaryFile> spill_;
    QVector<qint64> offsets_; // where each page starts in the spill file; one more at the end
    QHash<int, ReportPage> cache_;
    QList<int> recent_; // cached pages, the most recent last
    int laidOut_ = 0;
};

} // namespace reports::engine
