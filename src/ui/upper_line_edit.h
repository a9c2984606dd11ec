#pragma once

#include <QLineEdit>

namespace ui {

// A text field that turns what is typed into capitals the Turkish way ("i" -> "İ", "ı" -> "I").
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit UpperLineEdit(QWidget* parent = nullptr);
};

} // namespace ui
