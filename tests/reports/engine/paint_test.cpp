/*
 * Renders prepared layouts to images at 200 dpi and samples single pixels, placed in millimetres,
 * to check where ruled boxes, rules and pictures paint. Samples sit a few tenths of a millimetre
 * inside or outside each edge, and lightness thresholds decide between ink and paper.
 */
#include "render_helpers.h"

#include <reports/engine/prepare.h>
#include <reports/engine/report_output.h>

#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

constexpr int kDpi = 200;

// A pixel at a point given in millimetres.
QColor at(const QImage& page, double xMm, double yMm) {
    // Millimetres to pixels: 45 mm becomes 45 / 25.4 × 200 = 354.3, which rounds to pixel 354.
    return page.pixelColor(qRound(xMm / 25.4 * kDpi), qRound(yMm / 25.4 * kDpi));
}
bool dark(const QColor& c) {
    return c.lightness() < 100;
}
bool white(const QColor& c) {
    return c.lightness() > 240;
}

// Rules and pictures are the point here, so they are checked on pixels, a little inside their edges.
TEST(Painting, RuledSidesAndFilledRulesLandOnTheirEdges) {
    // With 10 mm margins, a layout offset of 100 lands 20 mm from the paper's edge.
    Layout l = blankLayout(1000, Margins{100, 100, 100, 100});
    l.titleBand.add(box().at(100, 100, 500, 300));                       // (20,20)-(70,50)
    l.titleBand.add(box(BottomSide | RightSide).at(500, 100, 500, 300)); // (20,60)-(70,90)
    l.titleBand.add(rule().at(900, 100, 1000, 7));                       // 0.7 mm high at y 100
    const QImage page = renderPage(prepare(l), 0, kDpi);

    EXPECT_TRUE(dark(at(page, 45, 20.1)));
    EXPECT_TRUE(dark(at(page, 45, 49.9)));
    EXPECT_TRUE(dark(at(page, 20.1, 35)));
    EXPECT_TRUE(dark(at(page, 69.9, 35)));
    EXPECT_TRUE(white(at(page, 45, 35)));
    EXPECT_TRUE(white(at(page, 45, 19.5)));

    EXPECT_TRUE(white(at(page, 45, 60.1))) << "top side not ruled";
    EXPECT_TRUE(white(at(page, 20.1, 75))) << "left side not ruled";
    EXPECT_TRUE(dark(at(page, 45, 89.9)));
    EXPECT_TRUE(dark(at(page, 69.9, 75)));

    // The 0.7 mm rule covers y 100 to 100.7 and x 20 to 120 mm. Its middle at 100.35 must be
    // inked, and every point just outside must be paper.
    EXPECT_TRUE(dark(at(page, 60, 100.35)));
    EXPECT_TRUE(white(at(page, 60, 99.5)));
    EXPECT_TRUE(white(at(page, 60, 101.2)));
    EXPECT_TRUE(white(at(page, 19.5, 100.35)));
    EXPECT_TRUE(white(at(page, 120.5, 100.35)));
}

TEST(Painting, APictureIsStretchedToItsBoxAndAMissingOneLeavesItEmpty) {
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    Layout l = blankLayout(1000, Margins{});
    // With no margins the box is (30,20)-(90,40), and the 10×10 red image must reach its corners
    // and centre.
    l.titleBand.add(picture(QStringLiteral("P")).at(200, 300, 600, 200)); // (30,20)-(90,40)
    l.titleBand.add(picture(QStringLiteral("YOK")).at(500, 300, 600, 200));
    l.item(QStringLiteral("P")).picture = red;
    const RenderedReport r = prepare(l);
    const QImage page = renderPage(r, 0, kDpi);
    for (const auto& [x, y] : {std::pair{30.3, 20.3}, {89.7, 39.7}, {60.0, 30.0}, {30.3, 39.7}}) {
        const QColor c = at(page, x, y);
        EXPECT_GT(c.red(), 200) << x << "," << y;
        EXPECT_LT(c.green(), 40) << x << "," << y;
    }
    EXPECT_TRUE(white(at(page, 29.5, 30)));
    EXPECT_TRUE(white(at(page, 90.5, 30)));
    EXPECT_TRUE(white(at(page, 60, 40.5)));
    EXPECT_TRUE(white(at(page, 60, 60)));
    // Only the picture that was given an image is stored in the prepared report.
    EXPECT_EQ(r.pictures.size(), 1);
}

} // namespace
} // namespace tests
