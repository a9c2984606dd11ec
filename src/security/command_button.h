#pragma once

#include <QKeySequence>
#include <functional>

class QPushButton;

namespace ui {
class WorkDialog;
}

namespace security {

// A button of `dialog` whose command also runs on `key`; both go through the dialog's command
// boundary.
QPushButton* commandButton(ui::WorkDialog* dialog, const QString& caption, const QKeySequence& key,
                           const std::function<void()>& command);

} // namespace security
