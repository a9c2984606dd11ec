/*
 * Draws the start-up splash: a frameless, always-on-top window of 460 by 280, centred on the
 * primary screen's available area and clipped to an ellipse. The window is painted with a blue
 * radial gradient, a small certificate picture and three centred text lines. The last line is the
 * version text that setVersionLine sets from outside.
 */
#include "splash.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace app {

TFRMSPLASH::TFRMSPLASH(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("TFRMSPLASH"));
    resize(460, 280);
    // Subtracting the window's own centre centres it, e.g. a 1920x1040 area at the origin has
    // centre (959, 519), the window's is (229, 139), giving top-left (730, 380).
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TFRMSPLASH::setVersionLine(const QString& text) {
    version_ = text;
    update();
}

void TFRMSPLASH::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The mask is rebuilt on each resize, so the ellipse always matches the current size.
    setMask(QRegion(rect(), QRegion::Ellipse));
}

void TFRMSPLASH::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius is half the width, so the outer colour is reached at the ellipse's left and right
    // edges.
    QRadialGradient g(rect().center(), width() / 2.0);
    g.setColorAt(0, QColor(0x3a, 0x7b, 0xbf));
    g.setColorAt(1, QColor(0x14, 0x3a, 0x5e));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawEllipse(rect());

    // The picture: a stylised certificate with a seal.
    const QRectF sheet(width() / 2.0 - 32, 42, 64, 80);
    p.setBrush(QColor(0xfa, 0xf7, 0xee));
    p.drawRoundedRect(sheet, 4, 4);
    p.setPen(QPen(QColor(0x9a, 0x8a, 0x6a), 2));
    for (int i = 0; i < 4; ++i)
        p.drawLine(QPointF(sheet.left() + 10, sheet.top() + 16 + i * 12),
                   QPointF(sheet.right() - 10, sheet.top() + 16 + i * 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc0, 0x39, 0x2b));
    p.drawEllipse(QPointF(sheet.right() - 12, sheet.bottom() - 12), 9, 9);

    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(20);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 130, width(), 40), Qt::AlignCenter, QStringLiteral("Ruhsat Modülü"));
    f.setPointSize(12);
    p.setFont(f);
    p.drawText(QRect(0, 170, width(), 28), Qt::AlignCenter, QStringLiteral("BELEDİYE OTOMASYONU"));
    f.setPointSize(9);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 205, width(), 22), Qt::AlignCenter, version_);
}

} // namespace app
