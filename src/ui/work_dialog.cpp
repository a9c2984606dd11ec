#include "work_dialog.h"

#include "field_check.h"
#include "list_grid.h"
#include "messages.h"

#include <db/db_error.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace ui {

namespace {

// While a drop-down list or a menu is open, Esc belongs to it: the shortcut map is told that the
// key is wanted, so it reaches the list, which closes, and never a window's Esc command (which
// would close the window behind the list).
class PopupEscape : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) key->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};

void guardPopupEscape() {
    static QPointer<PopupEscape> guard;
    if (guard || !qApp) return;
    guard = new PopupEscape;
    guard->setParent(qApp);
    qApp->installEventFilter(guard);
}

} // namespace

WorkDialog::WorkDialog(MessageService& messages, QWidget* parent)
    : QDialog(parent), messages_(messages), commandMenu_(new QMenu(this)) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    guardPopupEscape();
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

bool WorkDialog::checkFields() {
    return ui::checkFields(this, messages_);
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
    // No button of a work window is its default one: Enter must never press a button the
    // cursor is not on.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Captions keep the accents of Turkish capitals ("Ü", "İ", "Ş"): a label in a row of labels
    // alone is exactly as high as the font, and the dots above a capital, which reach above the
    // font's ascent, were cut off.
    for (QLabel* l : findChildren<QLabel*>()) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull()) continue;
        const QFontMetrics fm(l->font());
        const QRect ink = fm.boundingRect(QStringLiteral("ÜĞİŞÖÇÂ"));
        const int over = qMax(0, -ink.top() - fm.ascent() + 1);
        const int needed = fm.height() + 2 * over + 2 + 2 * (l->margin() + l->frameWidth());
        if (l->minimumHeight() < needed && l->maximumHeight() >= needed) l->setMinimumHeight(needed);
    }
    // A long value opens at its beginning, not scrolled to its end where setText left the cursor.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (!e->hasFocus()) e->setCursorPosition(0);
    QDialog::showEvent(event);
}

void WorkDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier; for the user it is the same key.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        QWidget* w = focusWidget();
        event->accept();
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            if (button->isEnabled()) button->click();
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            // A list grid opens its row; an editable grid has handled the key itself.
            if (isListGrid(view) && view->currentIndex().isValid())
                Q_EMIT view->doubleClicked(view->currentIndex());
        } else if (w && !qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)) {
            focusNextChild();
        }
        // Never on to QDialog, which would press a default button.
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Esc acts only through a bound command.
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace ui
