#pragma once

#include "rendered_report.h"

#include <memory>

namespace reports::engine {

struct Layout;

class Preparer;

// The prepare pass, a page at a time: runs the layout's hooks, reads its data set as far as the
// page needs and lays the bands out on a 1200 dpi reference device into positioned pages. Text
// is never measured on the screen. The layout and its data set must outlive the preparer.
class PagePreparer {
  public:
    explicit PagePreparer(Layout& layout);
    ~PagePreparer();
    PagePreparer(const PagePreparer&) = delete;
    PagePreparer& operator=(const PagePreparer&) = delete;

    // The report without its pages: title, paper, preview settings, and the fonts and pictures
    // of the pages prepared so far (a page only refers to those known when it was prepared).
    const RenderedReport& frame() const;
    // Lays out the next page; false when the report has no more.
    bool nextPage(ReportPage& page);
    int pagesDone() const;
    // True once the last page was prepared.
    bool finished() const;

  private:
    std::unique_ptr<Preparer> d_;
};

// Every page at once.
RenderedReport prepare(Layout& layout);

} // namespace reports::engine
