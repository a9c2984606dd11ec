#pragma once

class QTableView;

namespace ui {

// The read-only list grid of the work windows: whole rows chosen one at a time, no editing, no
// row numbers, compact rows, the last column taking the rest of the width.
void setUpListGrid(QTableView* grid);

} // namespace ui
