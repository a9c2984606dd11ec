#pragma once

#include "band.h"
#include "preview_settings.h"

#include <functional>
#include <optional>

namespace reports::engine {

class DataSet;

struct Margins {
    int top = 0, bottom = 0, left = 0, right = 0; // tenths of a millimetre
};

// One printed document: A4 portrait, one column, a title band and for lists a detail band.
// Created once and refilled by the window that prints it.
struct Layout {
    QString name;  // the layout's form name, e.g. TQRISACRAP
    QString title; // the document's title, kept in PDF and report files
    int pageWidth = 2100, pageHeight = 2970;
    Margins margins;
    // None: a one-page document printed once. Otherwise the detail band prints once per row.
    DataSet* dataSet = nullptr;
    // With a data set that has no rows: true still prints the title band.
    bool printIfEmpty = true;
    Band titleBand;
    std::optional<Band> detailBand;
    PreviewSettings preview;
    // Runs once at the start of every run of the report, before any band.
    std::function<void(Layout&)> reportStarts;

    // The item of that name in any band. A name the layout does not have is a programming error.
    Item& item(const QString& name);
};

} // namespace reports::engine
