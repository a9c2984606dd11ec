/*
 * Makes a dialog button whose click and optional shortcut both run the command through the
 * dialog's runCommand.
 */
#include "command_button.h"

#include <ui/work_dialog.h>

#include <QPushButton>

namespace security {

QPushButton* commandButton(ui::WorkDialog* dialog, const QString& caption, const QKeySequence& key,
                           const std::function<void()>& command) {
    auto* b = new QPushButton(caption, dialog);
    // Not auto-default, so Enter in the dialog does not press it.
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, dialog, [dialog, command] { dialog->runCommand(command); });
    if (!key.isEmpty()) dialog->bindCommand(caption, key, command);
    return b;
}

} // namespace security
