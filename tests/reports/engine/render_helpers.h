#pragma once

#include "pdf_words.h"

#include <reports/engine/layout.h>
#include <reports/engine/rendered_report.h>

namespace tests {

// Positions read back from a PDF must match the layout to this many millimetres.
constexpr double kToleranceMm = 0.5;

// Prepares the layout, writes it as a PDF into the scratch folder and reads its words back.
PdfText renderAndRead(reports::engine::Layout& layout, reports::engine::RenderedReport* prepared = nullptr);
// Writes an already prepared report as a PDF and reads its words back.
PdfText writeAndRead(const reports::engine::RenderedReport& report);

// An empty A4 layout with the given margins (tenths of a millimetre) and a title band of `height`.
// The default top margin keeps text off the paper's top edge, where pdftotext loses words.
reports::engine::Layout blankLayout(int height, reports::engine::Margins margins = {100, 100, 0, 0});

} // namespace tests
