#include "render_helpers.h"

#include <reports/engine/prepare.h>
#include <reports/engine/table_data_set.h>
#include <support/qt_printers.h>

#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

// A list as the licence list prints it: margins 10/10/5/3 mm, a 14.6 mm title band, 5.6 mm rows.
struct ListFixture : ::testing::Test {
    TableDataSet rows{{QStringLiteral("AD")}};
    Layout layout = blankLayout(146, Margins{100, 100, 50, 30});

    void SetUp() override {
        layout.titleBand.add(text(QStringLiteral("LİSTEBAŞLIĞI")).at(26, 0, 300, 53).centredOnBand().grows());
        Band d;
        d.height = 56;
        d.font = {QStringLiteral("Arial"), 9, false, false};
        d.add(rowNumber().at(5, 15, 81, 45));
        d.add(dataText(QStringLiteral("AD")).at(7, 111, 400, 45));
        d.add(rule().at(53, 5, 2001, 2));
        layout.detailBand = d;
        layout.dataSet = &rows;
    }
    void fill(int n) {
        for (int i = 1; i <= n; ++i)
            rows.addRow({QStringLiteral("KAYIT%1").arg(i)});
    }
};

TEST_F(ListFixture, DetailRowsContinueOverThreePages) {
    // 277 mm of paper between the margins hold 49 rows (46 under the title on the first page).
    fill(46 + 49 + 10);
    RenderedReport prepared;
    const PdfText t = renderAndRead(layout, &prepared);
    ASSERT_EQ(t.pages, 3);
    EXPECT_EQ(t.all(QStringLiteral("LİSTEBAŞLIĞI")).size(), 1);
    EXPECT_EQ(t.one(QStringLiteral("LİSTEBAŞLIĞI")).page, 0);

    int expected = 1;
    QVector<int> rowsPerPage(3);
    for (const PdfWord& w : t.words) {
        if (!w.text.startsWith(QLatin1String("KAYIT"))) continue;
        EXPECT_EQ(w.text, QStringLiteral("KAYIT%1").arg(expected)) << "rows print in order, none lost";
        EXPECT_LE(w.box.bottom(), 287.0) << "row " << expected << " crosses the bottom margin";
        ++rowsPerPage[w.page];
        ++expected;
    }
    EXPECT_EQ(expected - 1, 105);
    EXPECT_EQ(rowsPerPage, (QVector<int>{46, 49, 10}));
    // Each row's number sits in front of it; the first row of a later page starts at the top margin.
    EXPECT_NEAR(t.one(QStringLiteral("KAYIT1")).box.top(), 10.0 + 14.6 + 0.7, kToleranceMm);
    EXPECT_NEAR(t.one(QStringLiteral("KAYIT47")).box.top(), 10.0 + 0.7, kToleranceMm);
    EXPECT_NEAR(t.one(QStringLiteral("KAYIT96")).box.top(), 10.0 + 0.7, kToleranceMm);
    const PdfWord number = t.all(QStringLiteral("96")).value(0);
    EXPECT_EQ(number.page, 2);
    EXPECT_NEAR(number.box.left(), 5.0 + 1.5, kToleranceMm);
}

TEST_F(ListFixture, AnEmptyDataSetStillPrintsTheTitleBand) {
    const PdfText t = renderAndRead(layout);
    EXPECT_EQ(t.pages, 1);
    EXPECT_EQ(t.words.size(), 1);
    EXPECT_TRUE(t.contains(QStringLiteral("LİSTEBAŞLIĞI")));
}

TEST_F(ListFixture, AnEmptyDataSetPrintsNothingWhenTheLayoutSaysSo) {
    layout.printIfEmpty = false;
    EXPECT_TRUE(prepare(layout).pages.isEmpty());
}

TEST_F(ListFixture, ALayoutWithoutADataSetPrintsExactlyOnePage) {
    layout.dataSet = nullptr;
    layout.titleBand.height = 2950;
    const PdfText t = renderAndRead(layout);
    EXPECT_EQ(t.pages, 1);
    EXPECT_EQ(t.words.size(), 1);
}

TEST_F(ListFixture, HooksRunAtTheStartAndBeforeEachBand) {
    fill(4);
    QStringList calls;
    layout.reportStarts = [&](Layout& l) {
        calls << QStringLiteral("start");
        l.item(QStringLiteral("AD")).visible = true;
    };
    layout.titleBand.beforePrint = [&](Band&) { calls << QStringLiteral("title"); };
    layout.detailBand->beforePrint = [&](Band& band) {
        const QString name = rows.value(QStringLiteral("AD")).toString();
        calls << name;
        // The hook sees the row about to print and may switch items for it.
        band.find(QStringLiteral("AD"))->visible = name != QLatin1String("KAYIT3");
    };
    const PdfText t = renderAndRead(layout);
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("start"), QStringLiteral("title"), QStringLiteral("KAYIT1"),
                           QStringLiteral("KAYIT2"), QStringLiteral("KAYIT3"), QStringLiteral("KAYIT4")}));
    EXPECT_TRUE(t.contains(QStringLiteral("KAYIT4")));
    EXPECT_FALSE(t.contains(QStringLiteral("KAYIT3")));
    EXPECT_TRUE(t.contains(QStringLiteral("3"))) << "the row still prints, without the hidden item";

    // A second run starts from the layout as the start hook leaves it.
    calls.clear();
    EXPECT_TRUE(renderAndRead(layout).contains(QStringLiteral("KAYIT1")));
    EXPECT_EQ(calls.first(), QStringLiteral("start"));
}

} // namespace
} // namespace tests
