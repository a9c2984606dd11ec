/*
 * Glue between the report engine and the PDF reader. A layout is prepared into a RenderedReport,
 * written with writePdf into a fresh scratch folder and read back with readPdf.
 */
#include "render_helpers.h"

#include <reports/engine/prepare.h>
#include <reports/engine/report_output.h>
#include <support/test_paths.h>

#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {

PdfText writeAndRead(const RenderedReport& report) {
    const QString path = newFolder(QStringLiteral("pdf")) + QStringLiteral("/report.pdf");
    QString error;
    // A failed write is recorded but reading is still tried, and readPdf reports its own failure
    // then.
    EXPECT_TRUE(writePdf(report, path, &error)) << error.toStdString();
    return readPdf(path);
}

PdfText renderAndRead(Layout& layout, RenderedReport* prepared) {
    RenderedReport report = prepare(layout);
    PdfText text = writeAndRead(report);
    // The report is moved out only after it was written, so the caller gets the same report the
    // PDF came from.
    if (prepared) *prepared = std::move(report);
    return text;
}

Layout blankLayout(int height, Margins margins) {
    Layout l;
    l.name = QStringLiteral("TEST");
    l.margins = margins;
    l.titleBand.height = height;
    l.titleBand.font = {QStringLiteral("Times New Roman"), 12, false, false};
    return l;
}

} // namespace tests
