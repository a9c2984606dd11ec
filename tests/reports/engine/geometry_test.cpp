/*
 * Renders small layouts to PDF through the shared helpers and checks, on the words read back,
 * where items land and how they size, wrap, hide and format data. Layout positions are in tenths
 * of a millimetre and are compared in millimetres within kToleranceMm. One parameterised test
 * covers the alignments, and single tests cover growing, stretching and wrapping items, hidden
 * items and data fields.
 */
#include "render_helpers.h"

#include <reports/engine/table_data_set.h>
#include <support/qt_printers.h>

#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

// Margins left 15, right 5, top 10 mm: the band is 190 mm wide and starts at (15, 10).
const Margins kMargins{100, 100, 150, 50};

enum class Edge { Left, Right, Centre };

// One placement case. The caption is both the printed text and the word looked up afterwards; top,
// left and width are in layout units, tenths of a millimetre.
struct Placement {
    const char* caption;
    Align align;
    bool grows;
    const char* family;
    double points;
    int top, left, width;
    Edge edge;
    double expectedX; // millimetres from the paper's left edge
};

// Gives gtest a readable case name in failure output, the caption alone, instead of the struct's
// raw bytes.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.caption;
}

class ItemPlacement : public ::testing::TestWithParam<Placement> {};

TEST_P(ItemPlacement, LandsWhereTheLayoutSays) {
    const Placement& c = GetParam();
    Layout l = blankLayout(600, kMargins);
    // Every case uses a 6 mm high box. grows() is applied only when the case asks for it, and a
    // growing item then keeps its aligned edge or centre while it widens.
    Item i = text(QString::fromUtf8(c.caption))
                 .at(c.top, c.left, c.width, 60)
                 .alignment(c.align)
                 .fontFamily(QString::fromUtf8(c.family))
                 .size(c.points);
    if (c.grows) i.grows();
    l.titleBand.add(i);

    const PdfWord w = renderAndRead(l).one(QString::fromUtf8(c.caption));
    const double x = c.edge == Edge::Left    ? w.box.left()
                     : c.edge == Edge::Right ? w.box.right()
                                             : w.box.center().x();
    EXPECT_NEAR(x, c.expectedX, kToleranceMm);
    // The top is checked the same way in every case: the 10 mm top margin plus the item's top, so
    // SOLDA at 100 is expected at 20 mm.
    EXPECT_NEAR(w.box.top(), 10.0 + c.top / 10.0, kToleranceMm);
}

// The expected x values follow from the 15 mm left margin. SOLDA's left edge is 15 + 20 = 35,
// SAĞDA's right edge is 15 + 100 + 50 = 165, and ORTADA's centre is 15 + 20 + 30 = 65. BANTTA
// centres on the band, 15 + 95 = 110, whatever its own box. Growing items keep their anchor:
// SAĞABÜYÜYEN's right edge stays at 15 + 100 + 1.3 = 116.3, ORTADANBÜYÜYEN's centre at 85 and
// SOLDANBÜYÜYEN's left edge at 185.
INSTANTIATE_TEST_SUITE_P(
    Alignments, ItemPlacement,
    ::testing::Values(
        Placement{"SOLDA", Align::Left, false, "Times New Roman", 12, 100, 200, 400, Edge::Left, 35.0},
        Placement{"SAĞDA", Align::Right, false, "Times New Roman", 11, 200, 1000, 500, Edge::Right, 165.0},
        Placement{"ORTADA", Align::Centre, false, "Arial", 9, 300, 200, 600, Edge::Centre, 65.0},
        Placement{"BANTTA", Align::BandCentre, false, "Times New Roman", 14, 400, 0, 300, Edge::Centre,
                  110.0},
        Placement{"SAĞABÜYÜYEN", Align::Right, true, "Arial", 10, 500, 1000, 13, Edge::Right, 116.3},
        Placement{"ORTADANBÜYÜYEN", Align::Centre, true, "Times New Roman", 12, 550, 500, 400, Edge::Centre,
                  85.0},
        Placement{"SOLDANBÜYÜYEN", Align::Left, true, "Arial", 8, 580, 1700, 13, Edge::Left, 185.0}));

// Words of `text` on the page, in reading order.
QStringList wordsOf(const PdfText& t) {
    QStringList r;
    for (const PdfWord& w : t.words)
        r << w.text;
    return r;
}

// Left 814 is expected at 81.4 mm. The 1.3 mm box must widen past 30 mm to hold all three words,
// and the first and last word must share a top.
TEST(ItemSize, AGrowingItemWidensToItsTextAndStaysOnOneLine) {
    Layout l = blankLayout(300);
    l.titleBand.add(text(QStringLiteral("Sıhhi Müessese Kategorisi")).at(100, 814, 13, 63).grows());
    const PdfText t = renderAndRead(l);
    const PdfWord first = t.one(QStringLiteral("Sıhhi")), last = t.one(QStringLiteral("Kategorisi"));
    EXPECT_NEAR(first.box.left(), 81.4, kToleranceMm);
    EXPECT_NEAR(last.box.top(), first.box.top(), 0.01);
    EXPECT_GT(last.box.right(), 81.4 + 30);
}

// oneLine keeps the text on a single line in a box from 20 to 50 mm. Early words print, the last
// is dropped, and no word may start at or past the 50 mm edge.
TEST(ItemSize, AFixedItemCutsItsTextAtTheBoxEdge) {
    Layout l = blankLayout(300);
    l.titleBand.add(text(QStringLiteral("BİRİNCİ İKİNCİ ÜÇÜNCÜ DÖRDÜNCÜ BEŞİNCİ ALTINCI"))
                        .at(100, 200, 300, 63)
                        .oneLine());
    const PdfText t = renderAndRead(l);
    EXPECT_TRUE(t.contains(QStringLiteral("BİRİNCİ")));
    EXPECT_FALSE(t.contains(QStringLiteral("ALTINCI")));
    for (const PdfWord& w : t.words)
        EXPECT_LT(w.box.left(), 50.0) << w.text.toStdString();
}

const QString kParagraph = QStringLiteral(
    "Bu belge belediye tarafından ilgili kanun ve yönetmelik hükümlerine göre düzenlenmiş olup işyerinde "
    "görünür bir yerde asılı olarak bulundurulur ve istendiğinde yetkililere gösterilir.");

// Without stretching, the 6.3 mm box shows only its first line: every word shares one top, and
// fewer words print than the paragraph has.
TEST(ItemSize, AWrappedItemThatDoesNotStretchShowsOnlyTheLinesThatFit) {
    Layout l = blankLayout(300);
    l.titleBand.add(text(kParagraph).at(100, 200, 600, 63));
    const PdfText t = renderAndRead(l);
    ASSERT_FALSE(t.words.isEmpty());
    for (const PdfWord& w : t.words)
        EXPECT_NEAR(w.box.top(), 20.0, 0.01) << w.text.toStdString();
    EXPECT_LT(t.words.size(), kParagraph.split(QLatin1Char(' ')).size());
}

// The title band is 20 mm high, but the stretched paragraph needs at least five lines. The detail
// row SATIRBİR must then start no higher than the paragraph's bottom.
TEST(ItemSize, AStretchingItemGrowsDownAndPushesTheNextBandDown) {
    Layout l = blankLayout(200);
    l.titleBand.add(text(kParagraph).at(50, 200, 600, 63).stretches());
    TableDataSet rows({QStringLiteral("AD")});
    rows.addRow({QStringLiteral("SATIRBİR")});
    l.dataSet = &rows;
    Band detail;
    detail.height = 60;
    detail.add(dataText(QStringLiteral("AD")).at(0, 200, 400, 50));
    l.detailBand = detail;

    const PdfText t = renderAndRead(l);
    // The detail row is the last word read, so dropping it must leave exactly the paragraph's
    // words in order.
    EXPECT_EQ(wordsOf(t).mid(0, wordsOf(t).size() - 1), kParagraph.split(QLatin1Char(' ')));
    QVector<double> lineTops;
    double textBottom = 0;
    for (const PdfWord& w : t.words) {
        if (w.text == QStringLiteral("SATIRBİR")) continue;
        // A word starts a new line when its top lies more than 0.1 mm below the last recorded line
        // top.
        if (lineTops.isEmpty() || w.box.top() > lineTops.last() + 0.1) lineTops << w.box.top();
        textBottom = qMax(textBottom, w.box.bottom());
        EXPECT_LE(w.box.right(), 80.0 + kToleranceMm) << w.text.toStdString();
    }
    ASSERT_GE(lineTops.size(), 5) << "the paragraph must need more lines than the 20 mm band holds";
    // Lines of a stretched item are expected to follow each other at an even pitch, the same as
    // the gap between the first two lines.
    for (int i = 2; i < lineTops.size(); ++i)
        EXPECT_NEAR(lineTops[i] - lineTops[i - 1], lineTops[1] - lineTops[0], 0.01);
    EXPECT_GE(t.one(QStringLiteral("SATIRBİR")).box.top(), textBottom - 0.1);
}

// The box runs from 30 to 80 mm. The words read back must equal the paragraph split at blanks, so
// no word is broken across lines.
TEST(Wrapping, AtBlanksKeepsWordsWholeAndInsideTheBox) {
    Layout l = blankLayout(600);
    l.titleBand.add(text(kParagraph).at(0, 300, 500, 60).stretches().wrapping(Wrap::AtBlanks));
    const PdfText t = renderAndRead(l);
    EXPECT_EQ(wordsOf(t), kParagraph.split(QLatin1Char(' ')));
    for (const PdfWord& w : t.words)
        EXPECT_LE(w.box.right(), 80.0 + kToleranceMm) << w.text.toStdString();
}

// The box runs from 30 to 55 mm. The blank-free word must come back as at least three pieces that
// join to the original, each piece starting at the left edge.
TEST(Wrapping, AnywhereFillsEachLineAndSplitsWords) {
    const QString longWord =
        QStringLiteral("KIRKDOKUZBİNDOKUZYÜZDOKSANDOKUZKİLOMETRELİKYOLUNSONUNDAKİİŞYERİ");
    Layout l = blankLayout(600);
    l.titleBand.add(text(longWord).at(0, 300, 250, 60).stretches().wrapping(Wrap::Anywhere));
    const PdfText t = renderAndRead(l);
    ASSERT_GE(t.words.size(), 3);
    EXPECT_EQ(wordsOf(t).join(QString()), longWord);
    for (const PdfWord& w : t.words) {
        EXPECT_NEAR(w.box.left(), 30.0, kToleranceMm);
        EXPECT_LE(w.box.right(), 55.0 + kToleranceMm);
    }
    EXPECT_GT(t.words.first().box.right(), 55.0 - 4.0) << "a line is filled up to the edge";
}

// This item sets no wrapping mode and spans 30 to 50 mm. KISA prints first, then a cut prefix of
// at least four letters of the long word on a lower line of its own, then SON lower still.
TEST(Wrapping, AtBlanksPutsAWordWiderThanTheBoxOnALineOfItsOwnCutAtTheEdge) {
    const QString longWord = QStringLiteral("ÇOKUZUNBİRSÖZCÜKKUTUYASIĞMAZ");
    Layout l = blankLayout(600);
    l.titleBand.add(
        text(QStringLiteral("KISA ") + longWord + QStringLiteral(" SON")).at(0, 300, 200, 60).stretches());
    const PdfText t = renderAndRead(l);
    ASSERT_EQ(t.words.size(), 3);
    const PdfWord cut = t.words[1];
    EXPECT_TRUE(longWord.startsWith(cut.text) && cut.text.size() >= 4 && cut.text.size() < longWord.size())
        << cut.text.toStdString();
    EXPECT_LE(cut.box.right(), 50.0 + 3.0) << "no more than the letter that crosses the edge";
    EXPECT_GT(cut.box.top(), t.one(QStringLiteral("KISA")).box.top());
    EXPECT_GT(t.one(QStringLiteral("SON")).box.top(), cut.box.top());
}

// The item spans 30 to 110 mm and holds two paragraphs as its lines. Lines inside a paragraph
// should end on 110 mm, and a paragraph's last line should end at least 3 mm short of it.
TEST(Wrapping, JustifiedLinesEndOnTheRightMarginExceptAParagraphsLast) {
    Layout l = blankLayout(600);
    Item i = multiLineText(QStringLiteral("METIN")).at(0, 300, 800, 60).stretches().justified();
    i.lines = {kParagraph, QStringLiteral("Kısa son paragraf.")};
    l.titleBand.add(i);
    const PdfText t = renderAndRead(l);
    QMap<int, QVector<PdfWord>> lines; // by top in hundredths of a millimetre
    for (const PdfWord& w : t.words)
        lines[qRound(w.box.top() * 100)] << w;
    ASSERT_GE(lines.size(), 4);
    const QList<int> tops = lines.keys();
    for (int k = 0; k < tops.size(); ++k) {
        const QVector<PdfWord>& line = lines[tops[k]];
        EXPECT_NEAR(line.first().box.left(), 30.0, kToleranceMm);
        // The final line ends the second paragraph, and the line before the one that starts with
        // "Kısa" ends the first.
        const bool lastOfParagraph =
            k == tops.size() - 1 || lines[tops[k + 1]].first().text == QStringLiteral("Kısa");
        if (lastOfParagraph)
            EXPECT_LT(line.last().box.right(), 110.0 - 3.0) << "line " << k;
        else
            EXPECT_NEAR(line.last().box.right(), 110.0, kToleranceMm) << "line " << k;
    }
}

// Neither the hidden text nor the hidden box makes a page element, so the single page holds only
// GÖRÜNEN's text.
TEST(Visibility, AHiddenItemPrintsNothingAndTheRestPrints) {
    Layout l = blankLayout(300);
    l.titleBand.add(text(QStringLiteral("GÖRÜNEN")).at(0, 0, 300, 60));
    l.titleBand.add(text(QStringLiteral("GİZLENEN")).named(QStringLiteral("G")).at(100, 0, 300, 60));
    l.titleBand.add(box().named(QStringLiteral("K")).at(200, 0, 300, 60));
    l.item(QStringLiteral("G")).visible = false;
    l.item(QStringLiteral("K")).visible = false;
    RenderedReport r;
    const PdfText t = renderAndRead(l, &r);
    EXPECT_TRUE(t.contains(QStringLiteral("GÖRÜNEN")));
    EXPECT_FALSE(t.contains(QStringLiteral("GİZLENEN")));
    ASSERT_EQ(r.pages.size(), 1);
    EXPECT_EQ(r.pages[0].elements.size(), 1);
}

// The OLMAYAN field is missing from the data set and prints nothing while its neighbours still
// print. The test expects the name's trailing blanks to vanish, the date as 05.03.2026, the double
// as 1.234,50 and the integer ungrouped as 30000.
TEST(DataText, AFieldTheDataSetLacksPrintsEmptyAndTheRestOfTheRowPrints) {
    Layout l = blankLayout(100);
    TableDataSet rows(
        {QStringLiteral("AD"), QStringLiteral("TARIH"), QStringLiteral("TUTAR"), QStringLiteral("SAYI")});
    rows.addRow({QStringLiteral("ÖZ BERBER   "), QDate(2026, 3, 5), 1234.5, 30000});
    l.dataSet = &rows;
    Band d;
    d.height = 60;
    d.add(dataText(QStringLiteral("AD")).at(0, 0, 400, 50).oneLine());
    d.add(dataText(QStringLiteral("OLMAYAN")).at(0, 400, 400, 50));
    d.add(dataText(QStringLiteral("TARIH")).at(0, 800, 300, 50));
    d.add(dataText(QStringLiteral("TUTAR")).at(0, 1100, 300, 50).rightAligned());
    d.add(dataText(QStringLiteral("SAYI")).at(0, 1450, 300, 50));
    l.detailBand = d;
    const PdfText t = renderAndRead(l);
    EXPECT_EQ(wordsOf(t),
              (QStringList{QStringLiteral("ÖZ"), QStringLiteral("BERBER"), QStringLiteral("05.03.2026"),
                           QStringLiteral("1.234,50"), QStringLiteral("30000")}));
    // The right-aligned amount is expected to end at its box's right edge, 110 + 30 = 140 mm.
    EXPECT_NEAR(t.one(QStringLiteral("1.234,50")).box.right(), 140.0, kToleranceMm);
}

} // namespace
} // namespace tests
