#pragma once

#include "item.h"

#include <QFontMetricsF>
#include <QStringList>

namespace reports::engine {

// Breaks a paragraph into lines no wider than a given width, measured with the metrics of the
// reference device.
class LineBreaker {
  public:
    explicit LineBreaker(const QFontMetricsF& metrics) : metrics_(metrics) {}

    // At blanks: a word wider than the line stands alone on its line. Anywhere: lines are filled
    // to the edge and words split where they reach it. Wrap::None keeps the paragraph whole.
    QStringList lines(const QString& paragraph, double width, Wrap wrap) const;
    // How many leading characters of `text` start left of `width` (the rest is cut off).
    int visibleLength(const QString& text, double width) const;

  private:
    // The longest prefix of `text` that fits in `width`.
    int fittingLength(const QString& text, double width) const;

    const QFontMetricsF& metrics_;
};

} // namespace reports::engine
