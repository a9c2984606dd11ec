#include "work_dialog.h"

#include "messages.h"

#include <db/db_error.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

WorkDialog::WorkDialog(MessageService& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), commandMenu_(new QMenu(this)) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QAction* WorkDialog::bindCommand(const QString& caption, const QKeySequence& key,
                                 std::function<void()> command) {
    auto* action = commandMenu_->addAction(caption);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] { runCommand(command); });
    // The menu itself is never shown; the window carries the action so that its key works.
    addAction(action);
    return action;
}

QPushButton* WorkDialog::commandButton(QAction* action, QWidget* parent) {
    auto* b = new QPushButton(action->text(), parent ? parent : this);
    b->setAutoDefault(false);
    const auto follow = [b, action] {
        b->setText(action->text());
        b->setEnabled(action->isEnabled());
        // Hidden only by its action; shown again only when the action had hidden it.
        if (!action->isVisible())
            b->hide();
        else if (b->isHidden() && b->testAttribute(Qt::WA_WState_ExplicitShowHide))
            b->show();
    };
    follow();
    connect(action, &QAction::changed, b, follow);
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    return b;
}

QPushButton* WorkDialog::commandButton(const QString& caption, const QKeySequence& key,
                                       std::function<void()> command, QWidget* parent) {
    return commandButton(bindCommand(caption, key, std::move(command)), parent);
}

QAction* WorkDialog::command(const QString& caption) const {
    for (QAction* a : commandMenu_->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

bool WorkDialog::runCommand(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const db::DbError& e) {
        showDbError(messages_, e);
    } catch (const std::exception& e) {
        messages_.error(QString::fromStdString(e.what()));
    }
    return false;
}

void WorkDialog::closeWith(int result) {
    closePermission_ = true;
    done(result);
}

void WorkDialog::reject() {
    if (closePermission_) QDialog::reject();
}

void WorkDialog::closeEvent(QCloseEvent* event) {
    if (closePermission_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void WorkDialog::showEvent(QShowEvent* event) {
    // Each showing starts without permission; only the window's own commands give it.
    closePermission_ = false;
    QDialog::showEvent(event);
}

void WorkDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier; for the user it is the same key.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* w = focusWidget();
        const bool ownsEnter = qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
        if (w && !ownsEnter) {
            focusNextChild();
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_Escape) {
        // Esc acts only through a bound command.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
