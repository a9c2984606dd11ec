#pragma once

#include <QDialog>
#include <functional>

class QAction;
class QMenu;
class QKeySequence;
class QPushButton;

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

    // A command of the window: one action with its caption and key (which works anywhere in the
    // window) whose function runs through the command boundary. Rights and states switch the
    // action; its key, its button and its menu entries follow.
    QAction* bindCommand(const QString& caption, const QKeySequence& key, std::function<void()> command);
    // A button that triggers `action` and follows its caption, enabled state and visibility.
    QPushButton* commandButton(QAction* action, QWidget* parent = nullptr);
    // A command with its button.
    QPushButton* commandButton(const QString& caption, const QKeySequence& key, std::function<void()> command,
                               QWidget* parent = nullptr);
    // The window's command of that caption; nullptr when it has none.
    QAction* command(const QString& caption) const;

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
