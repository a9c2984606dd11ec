#pragma once

#include <QGridLayout>

class QLabel;

namespace ui {

// The choices above a list's grid: each box with its caption on its left, in rows and columns.
class FilterGrid : public QGridLayout {
    Q_OBJECT
  public:
    // `owner`: the window the captions belong to.
    explicit FilterGrid(QWidget* owner);

    // Puts `caption` at (row, column) and `box` on its right; the caption names the box.
    QLabel* labelled(const QString& caption, QWidget* box, int row, int column);

  private:
    QWidget* owner_;
};

} // namespace ui
