#pragma once

#include <QDialog>
#include <functional>

class QMenu;
class QKeySequence;

namespace ui {

class MessageService;

// Base of every work window and dialog: refuses its close box and Esc unless one of its own
// commands gave permission, binds command keys through its (hidden) command menu, and shows a
// failed command's error text while keeping the window open. It has no default button: Enter
// moves to the next field, presses a focused push button, and in a list grid opens the chosen
// row as a double click does. A command key pressed while a drop-down list or a menu is open
// only closes that list or menu.
class WorkDialog : public QDialog {
    Q_OBJECT
public:
    WorkDialog(MessageService& messages, QWidget* parent = nullptr);

    MessageService& messages() const { return messages_; }
    QMenu* commandMenu() const { return commandMenu_; }

    // Adds a command to the command menu with its key; the key works anywhere in the window.
    QAction* bindCommand(const QString& caption, const QKeySequence& key, std::function<void()> command);

    // Runs a command; a database or other error is shown in the standard error message box and
    // the window stays as it was. Returns false when the command failed.
    bool runCommand(const std::function<void()>& command);

    // Checks every editable field before a save (see ui::checkFields); false when one was refused.
    bool checkFields();

    // Sets the close permission and closes with `result`.
    void closeWith(int result);
    bool closePermission() const { return closePermission_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    MessageService& messages_;
    QMenu* commandMenu_;
    bool closePermission_ = false;
};

} // namespace ui
