/*
 * Sets a table view up as the work windows' read-only list grid and marks it with the listGrid
 * property, which isListGrid reads to recognise such a grid.
 */
#include "list_grid.h"

#include <QHeaderView>
#include <QTableView>

namespace ui {

void setUpListGrid(QTableView* grid) {
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setProperty("listGrid", true);
}

bool isListGrid(const QAbstractItemView* view) {
    return view && view->property("listGrid").toBool();
}

} // namespace ui
