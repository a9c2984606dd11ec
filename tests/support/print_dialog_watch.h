#pragma once

#include <QApplication>
#include <QPrintDialog>
#include <QTimer>

namespace tests {

// Counts every printer selection dialog that opens while it lives and cancels it, so that a test
// can tell whether a print asked for the printer without hanging in the dialog.
class PrintDialogWatch {
  public:
    PrintDialogWatch() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QPrintDialog*>(w); dialog && dialog->isVisible()) {
                    ++opened_;
                    dialog->reject();
                }
        });
        timer_.start();
    }
    int opened() const { return opened_; }

  private:
    QTimer timer_;
    int opened_ = 0;
};

} // namespace tests
