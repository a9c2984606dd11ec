#include "pdf_words.h"
#include "sample_layouts.h"

#include <reports/engine/prepare.h>
#include <reports/engine/report_file.h>
#include <reports/engine/report_output.h>
#include <support/test_paths.h>

#include <QDir>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

// Renders the sample layouts; with DERIVO_RENDER_OUT set, into that folder for a look.
TEST(SampleRender, CertificateAndListRenderToPdfAndReportFile) {
    QString folder = qEnvironmentVariable("DERIVO_RENDER_OUT");
    if (folder.isEmpty()) folder = newFolder(QStringLiteral("render"));
    QDir().mkpath(folder);

    Layout certificate = sampleCertificate();
    const RenderedReport c = prepare(certificate);
    ASSERT_EQ(c.pages.size(), 1);
    ASSERT_TRUE(writePdf(c, folder + QStringLiteral("/certificate.pdf")));
    ASSERT_TRUE(ReportFile::save(c, folder + QStringLiteral("/certificate.drp")));
    renderPage(c, 0, 150).save(folder + QStringLiteral("/certificate_qimage.png"));

    SampleList list = sampleList(120);
    const RenderedReport r = prepare(list.layout);
    ASSERT_TRUE(writePdf(r, folder + QStringLiteral("/list.pdf")));
    const PdfText text = readPdf(folder + QStringLiteral("/certificate.pdf"));
    EXPECT_EQ(text.pages, 1);
}

} // namespace
} // namespace tests
