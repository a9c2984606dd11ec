/*
 * Reads a PDF's words back through poppler's pdftotext in bounding-box mode and offers lookups
 * over them for the tests. readPdf runs the program and scans its XHTML output with one regular
 * expression that matches either a page tag or a word element. It counts pages from the page tags
 * and converts each word's point coordinates to millimetres. PdfText's all, one and onPage then
 * filter the collected words, keeping their output order.
 */
#include "pdf_words.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tests {

namespace {
// Points to millimetres: a point is 1/72 inch and an inch is 25.4 mm, so 72 pt becomes 25.4 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// Reverses the XML entities pdftotext writes into word text. &amp; goes last so that text written
// as &amp;lt; comes back as &lt; and not as <.
QString unescape(QString s) {
    s.replace(QLatin1String("&lt;"), QLatin1String("<"));
    s.replace(QLatin1String("&gt;"), QLatin1String(">"));
    s.replace(QLatin1String("&quot;"), QLatin1String("\""));
    s.replace(QLatin1String("&apos;"), QLatin1String("'"));
    s.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return s;
}
} // namespace

QVector<PdfWord> PdfText::all(const QString& text) const {
    QVector<PdfWord> r;
    for (const PdfWord& w : words)
        if (w.text == text) r << w;
    return r;
}

PdfWord PdfText::one(const QString& text) const {
    const QVector<PdfWord> found = all(text);
    // A non-fatal failure that names the word. With no match, value(0) returns a default PdfWord
    // (page 0, empty text, null box). With several matches it returns the first in reading order.
    EXPECT_EQ(found.size(), 1) << "word " << text.toStdString();
    return found.value(0);
}

QVector<PdfWord> PdfText::onPage(int page) const {
    QVector<PdfWord> r;
    for (const PdfWord& w : words)
        if (w.page == page) r << w;
    return r;
}

PdfText readPdf(const QString& path) {
    PdfText result;
    QProcess p;
    // The output file "-" sends the XHTML to standard output, which is read below.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A 60 second limit. A timeout, a crash or a non-zero exit fails the test and returns an empty
    // result with 0 pages.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << path.toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return result;
    }
    const QString xhtml = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression element(
        QStringLiteral("<page [^>]*>|<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    // Starts at -1 so that the first page tag makes it 0.
    int page = -1;
    for (auto it = element.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        // Capture 0 is the whole match. Only the page alternative starts with "<page"; the word
        // alternative fills captures 1 to 5.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        PdfWord w;
        w.page = page;
        w.text = unescape(m.captured(5));
        // The box stays based on the page's top left, as pdftotext measures. For example, an xMin
        // of 72 becomes a left of 25.4 mm.
        w.box =
            QRectF(QPointF(m.captured(1).toDouble() * kMmPerPoint, m.captured(2).toDouble() * kMmPerPoint),
                   QPointF(m.captured(3).toDouble() * kMmPerPoint, m.captured(4).toDouble() * kMmPerPoint));
        result.words << w;
    }
    // The count of page tags seen; output with none gives -1 + 1 = 0.
    result.pages = page + 1;
    return result;
}

} // namespace tests
