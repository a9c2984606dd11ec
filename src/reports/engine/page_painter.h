#pragma once

#include "rendered_report.h"

#include <QFont>
#include <QVector>

class QPainter;

namespace reports::engine {

// The one painter of prepared pages: preview, printer, PDF and image all go through it. The
// painter stays unscaled; millimetres become device units here, from the device's resolution.
class PagePainter {
  public:
    explicit PagePainter(const RenderedReport& report);
    // Paints page `index` with the paper's top left corner at the device origin.
    void paint(QPainter& painter, int index) const;
    // Paints a page of this report that is not held in it (one prepared when needed).
    void paint(QPainter& painter, const ReportPage& page) const;

  private:
    const RenderedReport& report_;
    QVector<QFont> fonts_;
};

} // namespace reports::engine
