#include "render_helpers.h"
#include "sample_layouts.h"

#include <reports/engine/prepare.h>
#include <reports/engine/report_file.h>
#include <reports/engine/report_output.h>
#include <support/qt_printers.h>
#include <support/test_paths.h>

#include <QDir>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

int countOf(const RenderedReport& r, PageElement::Kind kind) {
    int n = 0;
    for (const ReportPage& p : r.pages)
        for (const PageElement& e : p.elements)
            n += e.kind == kind;
    return n;
}

// The two sample layouts hold every item kind between them. With DERIVO_RENDER_OUT set, their PDF,
// report file and page images go into that folder for a look.
class SampleRender : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = qEnvironmentVariable("DERIVO_RENDER_OUT");
        if (folder.isEmpty()) folder = newFolder(QStringLiteral("render"));
        QDir().mkpath(folder);
    }
    PdfText write(const RenderedReport& r, const QString& name) {
        EXPECT_TRUE(writePdf(r, folder + QLatin1Char('/') + name + QStringLiteral(".pdf")));
        EXPECT_TRUE(ReportFile::save(r, folder + QLatin1Char('/') + name + QStringLiteral(".drp")));
        renderPage(r, 0, 100).save(folder + QLatin1Char('/') + name + QStringLiteral("-image.png"));
        return readPdf(folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
    QString folder;
};

TEST_F(SampleRender, Certificate) {
    Layout certificate = sampleCertificate();
    const RenderedReport r = prepare(certificate);
    const PdfText t = write(r, QStringLiteral("certificate"));
    ASSERT_EQ(t.pages, 1);
    EXPECT_EQ(countOf(r, PageElement::Picture), 2);
    EXPECT_EQ(countOf(r, PageElement::Frame), 2) << "photograph box and the heading ruled below";
    EXPECT_EQ(countOf(r, PageElement::Fill), 1);

    const PdfWord name = t.one(QStringLiteral("ÖRNEKKÖY"));
    const PdfWord municipality = t.one(QStringLiteral("BELEDİYESİ"));
    EXPECT_NEAR((name.box.left() + municipality.box.right()) / 2, 105.0, kToleranceMm)
        << "centred on the band";
    EXPECT_TRUE(t.contains(QStringLiteral("12"))) << "the band hook composed the sequence line";
    EXPECT_FALSE(t.contains(QStringLiteral("GİZLİ")));
    // Formatted lines keep their leading blanks; the block starts at its left edge.
    EXPECT_GT(t.one(QStringLiteral("İSTENEN")).box.left(), 22.2 + 5.0);
    EXPECT_NEAR(t.all(QStringLiteral("*")).value(0).box.left(), 22.2, kToleranceMm);
    // The category text grows from its 1.3 mm to its full width.
    EXPECT_NEAR(t.one(QStringLiteral("Sıhhi")).box.left(), 81.4, kToleranceMm);
    EXPECT_TRUE(t.contains(QStringLiteral("Müessese")));
}

TEST_F(SampleRender, List) {
    SampleList list = sampleList(120);
    const RenderedReport r = prepare(list.layout);
    const PdfText t = write(r, QStringLiteral("list"));
    EXPECT_EQ(t.pages, 3);
    EXPECT_EQ(countOf(r, PageElement::Picture), 40) << "a data picture on every third row";
    EXPECT_EQ(t.all(QStringLiteral("120")).size(), 1);
    EXPECT_EQ(t.all(QStringLiteral("125,50")).size(), 18);
    // A one-line column cuts a long name at its right edge (5 mm margin + 73.7 mm).
    EXPECT_FALSE(t.contains(QStringLiteral("ÜNVAN")));
    for (const PdfWord& w : t.words) {
        if (w.box.left() > 5 + 31.4 && w.box.left() < 5 + 73.7) {
            EXPECT_LT(w.box.right(), 5 + 73.7 + 3.0) << w.text.toStdString();
        }
    }
}

} // namespace
} // namespace tests
