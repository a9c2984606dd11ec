/*
 * A grid layout that puts each filter box beside a caption label on its left, with the label as
 * the box's buddy.
 */
#include "filter_grid.h"

#include <QLabel>

namespace ui {

FilterGrid::FilterGrid(QWidget* owner) : owner_(owner) {}

QLabel* FilterGrid::labelled(const QString& caption, QWidget* box, int row, int column) {
    auto* label = new QLabel(caption, owner_);
    label->setBuddy(box);
    addWidget(label, row, column);
    addWidget(box, row, column + 1);
    return label;
}

} // namespace ui
