#pragma once

#include "font_spec.h"
#include "preview_settings.h"

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace reports::engine {

// The resolution text is measured at, and that PDF files and printers are written at: glyph
// advances are whole device units, so a line keeps its measured width only at this resolution.
constexpr int kReferenceDpi = 1200;

// What the prepare pass leaves for painting: everything positioned in millimetres from the
// page's top left corner, nothing left to measure. Painted alike on screen, printer, PDF and image.
struct PageElement {
    enum Kind : quint8 { Text, Frame, Fill, Picture };
    Kind kind = Text;
    QRectF rect;    // the box: text is clipped to it when `clip` is set
    QPointF origin; // text: left end of the baseline
    QString text;
    qint32 font = -1;    // index into RenderedReport::fonts
    qint32 picture = -1; // index into RenderedReport::pictures
    quint8 sides = 0;    // frame: which sides are ruled
    float pen = 0;       // frame: line width in millimetres
    bool clip = false;
    bool operator==(const PageElement&) const = default;
};

struct ReportPage {
    QVector<PageElement> elements;
    bool operator==(const ReportPage&) const = default;
};

struct RenderedReport {
    QString title;
    QSizeF pageSize{210.0, 297.0}; // millimetres
    QVector<FontSpec> fonts;       // complete: family, size, bold and italic all set
    QVector<QImage> pictures;
    QVector<ReportPage> pages;
    PreviewSettings preview;
    bool operator==(const RenderedReport&) const = default;
};

} // namespace reports::engine
