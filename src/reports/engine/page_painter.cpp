/*
 * Draws prepared pages onto any QPainter device. The constructor turns the report's font specs
 * into fonts once. Each page's elements are positioned in millimetres, scaled by the device's
 * logical dpi over 25.4 and drawn in order. The painter's state is saved and restored around each
 * page, so callers get it back unchanged.
 */
#include "page_painter.h"

#include <QPaintDevice>
#include <QPainter>

namespace reports::engine {

PagePainter::PagePainter(const RenderedReport& report) : report_(report) {
    for (const FontSpec& spec : report.fonts)
        fonts_ << printFont(spec);
}

void PagePainter::paint(QPainter& painter, int index) const {
    if (index < 0 || index >= report_.pages.size()) return;
    paint(painter, report_.pages[index]);
}

void PagePainter::paint(QPainter& painter, const ReportPage& page) const {
    const QPaintDevice* device = painter.device();
    // Millimetres to device units: at 300 dpi sx is about 11.81, so a 10 mm offset lands near 118
    // device units.
    const double sx = device->logicalDpiX() / 25.4;
    const double sy = device->logicalDpiY() / 25.4;
    auto toDevice = [&](const QRectF& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setPen(Qt::black);
    int currentFont = -1;
    for (const PageElement& e : page.elements) {
        switch (e.kind) {
        case PageElement::Text: {
            // The font is switched only when it changes; an index outside fonts_ keeps the
            // previous font.
            if (e.font != currentFont && e.font >= 0 && e.font < fonts_.size()) {
                painter.setFont(fonts_[e.font]);
                currentFont = e.font;
            }
            const QPointF origin(e.origin.x() * sx, e.origin.y() * sy);
            // The clip is saved and restored per element so it does not carry over to later
            // elements.
            if (e.clip) {
                painter.save();
                painter.setClipRect(toDevice(e.rect), Qt::IntersectClip);
                painter.drawText(origin, e.text);
                painter.restore();
            } else {
                painter.drawText(origin, e.text);
            }
            break;
        }
        case PageElement::Fill:
            painter.fillRect(toDevice(e.rect), Qt::black);
            break;
        case PageElement::Frame: {
            // Each ruled side is a thin bar inside the box, so a box's lines meet at the corners.
            const QRectF r = e.rect;
            const double w = e.pen;
            // Bits 1, 2, 4 and 8 rule the top, bottom, left and right sides.
            if (e.sides & 1) painter.fillRect(toDevice(QRectF(r.left(), r.top(), r.width(), w)), Qt::black);
            if (e.sides & 2)
                painter.fillRect(toDevice(QRectF(r.left(), r.bottom() - w, r.width(), w)), Qt::black);
            if (e.sides & 4) painter.fillRect(toDevice(QRectF(r.left(), r.top(), w, r.height())), Qt::black);
            if (e.sides & 8)
                painter.fillRect(toDevice(QRectF(r.right() - w, r.top(), w, r.height())), Qt::black);
            break;
        }
        case PageElement::Picture:
            if (e.picture >= 0 && e.picture < report_.pictures.size())
                painter.drawImage(toDevice(e.rect), report_.pictures[e.picture]);
            break;
        }
    }
    painter.restore();
}

} // namespace reports::engine
