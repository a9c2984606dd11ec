#pragma once

#include "engine/pdf_words.h"

#include <reports/engine/layout.h>
#include <reports/engine/paged_report.h>
#include <reports/engine/report_output.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace tests {

// What a report window's "Yazdır" prints, written to a PDF instead of the preview and read back.
template <class Window> PdfText printedPdf(Window& w) {
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("yazdir.pdf"));
    w.setShowReport([&](reports::engine::Layout& l) {
        reports::engine::PagedReport pages(l);
        ASSERT_EQ(reports::engine::writePdf(pages, pdf), reports::engine::OutputResult::Done);
    });
    w.YAZDIR();
    return readPdf(pdf);
}

} // namespace tests
