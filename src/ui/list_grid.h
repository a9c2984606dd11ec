#pragma once

class QAbstractItemView;
class QTableView;

namespace ui {

// The read-only list grid of the work windows: whole rows chosen one at a time, no editing, no
// row numbers, compact rows, the last column taking the rest of the width.
// Enter on its row opens the row as a double click does (in a work window).
void setUpListGrid(QTableView* grid);
bool isListGrid(const QAbstractItemView* view);

} // namespace ui
