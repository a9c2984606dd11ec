#pragma once

#include <QRectF>
#include <QString>
#include <QVector>

namespace tests {

// A word as poppler's pdftotext reads it back from a PDF: box in millimetres from the page's top left.
struct PdfWord {
    int page = 0; // from 0
    QString text;
    QRectF box;
};

struct PdfText {
    int pages = 0;
    QVector<PdfWord> words;

    // Words with exactly this text, in reading order.
    QVector<PdfWord> all(const QString& text) const;
    // The only word with this text; a failed expectation when there is none or more than one.
    PdfWord one(const QString& text) const;
    bool contains(const QString& text) const { return !all(text).isEmpty(); }
    QVector<PdfWord> onPage(int page) const;
};

// Runs `pdftotext -bbox` on the file; fails the current test when the program fails.
PdfText readPdf(const QString& path);

} // namespace tests
