/*
 * Tests ReportFile round trips. A saved and reloaded report compares equal and renders the same
 * PDF words. A first-version file, built here by hand with QDataStream, still loads. Files with a
 * foreign header, a newer version, a cut-off end, or no file at all, are refused.
 */
#include "render_helpers.h"
#include "sample_layouts.h"

#include <reports/engine/prepare.h>
#include <reports/engine/report_file.h>
#include <support/qt_printers.h>
#include <support/test_paths.h>

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

// Pairs each word's text with its box, so that two PDFs compare word by word in order. Page
// numbers are left out of the comparison.
QVector<QPair<QString, QRectF>> placed(const PdfText& t) {
    QVector<QPair<QString, QRectF>> r;
    for (const PdfWord& w : t.words)
        r << qMakePair(w.text, w.box);
    return r;
}

TEST(ReportFile, SavedPagesReopenAsTheSamePages) {
    SampleList list = sampleList(60);
    Layout certificate = sampleCertificate();
    // Both samples are used: the list with its data set and per-row pictures, and the certificate
    // with pictures set in its layout.
    for (Layout* layout : {&list.layout, &certificate}) {
        const RenderedReport original = prepare(*layout);
        const QString path = newFolder() + QStringLiteral("/rapor.drp");
        ASSERT_TRUE(ReportFile::save(original, path));
        RenderedReport reopened;
        QString error;
        ASSERT_TRUE(ReportFile::load(path, reopened, &error)) << error.toStdString();
        EXPECT_TRUE(reopened == original) << layout->name.toStdString();
        // Besides whole-report equality, the preview settings must match the layout's and the
        // pictures must come back.
        EXPECT_EQ(reopened.preview, layout->preview);
        EXPECT_FALSE(reopened.pictures.isEmpty());
        // Rendering both to PDF shows that the reloaded report places the same words in the same
        // boxes.
        EXPECT_EQ(placed(writeAndRead(reopened)), placed(writeAndRead(original)));
    }
}

// Files of the first version, one compressed block, still open.
TEST(ReportFile, OpensFilesOfTheFirstVersion) {
    Layout certificate = sampleCertificate();
    const RenderedReport original = prepare(certificate);
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // The stream version is fixed to Qt 6.0 here and for the header below, so the bytes do not
    // depend on the Qt the test runs with.
    out.setVersion(QDataStream::Qt_6_0);
    // Payload order for version 1: title, page width and height, zoom, maximised flag and save
    // type. Fonts, pictures and pages follow, each list after a quint32 count.
    out << original.title << original.pageSize.width() << original.pageSize.height()
        << qint32(original.preview.zoom) << original.preview.maximised << qint32(original.preview.saveType);
    out << quint32(original.fonts.size());
    for (const FontSpec& f : original.fonts)
        out << f.family << f.pointSize << f.bold.value_or(false) << f.italic.value_or(false);
    out << quint32(original.pictures.size());
    for (const QImage& image : original.pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Each picture is its QImage format number followed by its PNG bytes.
        out << qint32(image.format()) << png;
    }
    out << quint32(original.pages.size());
    for (const ReportPage& page : original.pages)
        ReportFile::writePage(out, page);

    const QString path = newFolder() + QStringLiteral("/eski.drp");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QDataStream head(&f);
    head.setVersion(QDataStream::Qt_6_0);
    // Eight raw magic bytes, then version 1 and the whole payload as one qCompress block.
    head.writeRawData("DRVRAPOR", 8);
    head << quint32(1) << qCompress(payload);
    f.close();

    RenderedReport reopened;
    QString error;
    ASSERT_TRUE(ReportFile::load(path, reopened, &error)) << error.toStdString();
    EXPECT_TRUE(reopened == original);
}

TEST(ReportFile, RefusesFilesItCannotRead) {
    const QString folder = newFolder();
    RenderedReport report;
    QString error;

    const QString other = folder + QStringLiteral("/baska.drp");
    QFile f(other);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Bytes that start like a PDF instead of the report magic.
    f.write("%PDF-1.4 bir rapor dosyası değil");
    f.close();
    EXPECT_FALSE(ReportFile::load(other, report, &error));
    // A refusal at the magic check must carry the loader's message for a foreign file.
    EXPECT_TRUE(error.contains(QStringLiteral("DERIVO rapor dosyası değil"))) << error.toStdString();

    const QString newer = folder + QStringLiteral("/yeni.drp");
    QFile n(newer);
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    QDataStream out(&n);
    out.writeRawData("DRVRAPOR", 8);
    // The right magic with a version one above kVersion must be refused with the message for a
    // newer file.
    out << quint32(ReportFile::kVersion + 1);
    n.close();
    EXPECT_FALSE(ReportFile::load(newer, report, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("daha yeni"))) << error.toStdString();

    // A file cut short is refused, not half read.
    Layout certificate = sampleCertificate();
    const QString whole = folder + QStringLiteral("/tam.drp");
    ASSERT_TRUE(ReportFile::save(prepare(certificate), whole));
    QFile w(whole);
    ASSERT_TRUE(w.open(QIODevice::ReadWrite));
    // Cuts the last 20 bytes off a valid saved file.
    w.resize(w.size() - 20);
    w.close();
    // A marker title. A failed load must leave the target report unchanged, so this title must
    // survive.
    report.title = QStringLiteral("önceki");
    EXPECT_FALSE(ReportFile::load(whole, report, &error));
    EXPECT_EQ(report.title, QStringLiteral("önceki"));

    // A path with no file behind it is refused too.
    EXPECT_FALSE(ReportFile::load(folder + QStringLiteral("/olmayan.drp"), report, &error));
}

} // namespace
} // namespace tests
