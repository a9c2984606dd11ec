#pragma once

#include <reports/engine/layout.h>
#include <reports/engine/table_data_set.h>

#include <memory>

namespace tests {

// A one-page certificate without a data set: pictures, a photograph box, captions, values that
// grow and stretch, a justified paragraph, formatted lines, rules and a hook that composes a line.
reports::engine::Layout sampleCertificate();

// A list: title band with heads and a rule, a detail band of row numbers, dates, amounts, texts
// clipped to their columns and a small picture per row, ruled like a grid.
struct SampleList {
    reports::engine::Layout layout;
    std::unique_ptr<reports::engine::TableDataSet> data;
};
SampleList sampleList(int rows);

// A frame picture and an emblem, drawn here so that no file is needed.
QImage samplePageFrame();
QImage sampleEmblem();

} // namespace tests
