#pragma once

#include "rendered_report.h"

namespace reports::engine {

struct Layout;

// The prepare pass: runs the layout's hooks, fills it from its data set and lays every band out on
// a 1200 dpi reference device into positioned pages. Text is never measured on the screen.
RenderedReport prepare(Layout& layout);

} // namespace reports::engine
