/*
 * Checks a window's editable fields before a save and finds the caption that names a field in
 * messages. checkFields walks every child widget and skips what the clerk cannot reach, judged by
 * editable. It hands date, number and amount editors to their own check and tests all other typed
 * text against the Windows-1254 code page. The first refusal brings the field forward through
 * reveal and ends the walk. fieldCaption names the field in each refusal: first the caption
 * property, then a buddy label, then the label before the field in its layouts, then the widget's
 * own names.
 */
#include "field_check.h"

#include "amount_edit.h"
#include "cp1254.h"
#include "date_edit.h"
#include "messages.h"
#include "number_edit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace ui {

namespace {

// Dynamic property that setFieldCaption writes and fieldCaption reads first; an empty value counts
// as unset.
constexpr const char* kCaptionProperty = "fieldCaption";

// Example: "  &Adı : " becomes "&Adı :", then "Adı :", then "Adı ", then "Adı"; only one closing
// ':' is dropped, while every '&' is removed wherever it stands.
QString cleaned(QString caption) {
    caption = caption.trimmed();
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QLatin1Char(':'))) caption.chop(1);
    return caption.trimmed();
}

// Null for an empty cell or a cell holding something other than a QLabel, such as a nested layout
// or a spacer.
const QLabel* labelIn(QLayoutItem* item) {
    return item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
}

// The label placed just before `field` in `layout` or one of its nested layouts.
const QLabel* labelBefore(QLayout* layout, const QWidget* field) {
    if (!layout) return nullptr;
    // A form layout knows the label of its own rows; any other layout is searched item by item.
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        if (auto* label = qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(field))))
            return label;
    }
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == field) {
            // In a grid only the cell directly to the left counts, so a field in column 0 has no
            // label.
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                return column > 0 ? labelIn(grid->itemAtPosition(row, column - 1)) : nullptr;
            }
            // In a box layout the item just before the field counts; in any other layout kind the
            // field has no label here.
            if (qobject_cast<QBoxLayout*>(layout)) return i > 0 ? labelIn(layout->itemAt(i - 1)) : nullptr;
            return nullptr;
        }
        if (QLayout* inner = item->layout()) {
            // A label found deeper inside the nested layout wins over the label of the grid cell
            // that holds it.
            if (const QLabel* label = labelBefore(inner, field)) return label;
            // The field sits in a row of its own inside a grid cell: the cell's label names it.
            bool inside = false;
            for (int j = 0; j < inner->count() && !inside; ++j)
                inside = inner->itemAt(j)->widget() == field;
            if (inside) {
                if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                    grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                    return column > 0 ? labelIn(grid->itemAtPosition(row, column - 1)) : nullptr;
                }
            }
        }
    }
    return nullptr;
}

// Whether the clerk can reach the field: not hidden by the window (a page not shown counts as
// reachable, the check brings it forward), enabled and writable.
bool editable(const QWidget* w, const QWidget* window) {
    if (!w->isEnabled()) return false;
    // Any hidden ancestor up to the window makes the field unreachable, except a page whose parent
    // is a QStackedWidget (the pages of a tab widget included), since reveal can bring such a page
    // forward.
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (p->isHidden() && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    // Only the three text editors have their read-only flag tested; any other enabled, reachable
    // widget counts as editable.
    if (auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
    return true;
}

} // namespace

void setFieldCaption(QWidget* field, const QString& caption) {
    field->setProperty(kCaptionProperty, caption);
}

QString fieldCaption(const QWidget* field) {
    if (!field) return {};
    const QVariant set = field->property(kCaptionProperty);
    if (set.isValid() && !set.toString().isEmpty()) return cleaned(set.toString());
    if (const QWidget* window = field->window()) {
        // A buddy anywhere in the window wins over layout position; the first label whose buddy is
        // the field is taken.
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->buddy() == field) return cleaned(label->text());
    }
    // Each ancestor's layout is searched in turn, nearest first, up to and including the window's
    // own.
    for (const QWidget* p = field->parentWidget(); p; p = p->parentWidget()) {
        if (const QLabel* label = labelBefore(p->layout(), field)) return cleaned(label->text());
        if (p->isWindow()) break;
    }
    if (!field->accessibleName().isEmpty()) return cleaned(field->accessibleName());
    // The object name comes back as it stands, without cleaning.
    return field->objectName();
}

bool fitsCp1254(const QString& text) {
    // One character for which Cp1254::encode gives a false value makes the text unfit; empty text
    // fits.
    for (QChar c : text)
        if (!Cp1254::encode(c)) return false;
    return true;
}

QString cp1254Refusal(const QString& caption) {
    return QStringLiteral("DİKKAT! \"%1\" alanında kaydedilemeyen bir karakter var.\n"
                          "Lütfen yalnız Türkçe klavyedeki harfleri ve işaretleri kullanınız.")
        .arg(caption);
}

bool checkCp1254(const QString& text, const QString& caption, MessageService& messages) {
    if (fitsCp1254(text)) return true;
    messages.warn(cp1254Refusal(caption));
    return false;
}

bool refuseTyped(QLineEdit* field, const QString& message, MessageService& messages) {
    messages.warn(message);
    field->setFocus();
    field->selectAll();
    return false;
}

void maskAsPassword(QLineEdit* field) {
    // The style sheet sets the mask character, so it does not depend on the platform style.
    field->setEchoMode(QLineEdit::Password);
    field->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

void reveal(QWidget* field) {
    // child trails p by one step, so at each stacked widget met on the way up, child is the page
    // directly under it.
    for (QWidget *child = field, *p = field->parentWidget(); p; child = p, p = p->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(p)) {
            // A stack whose parent is a QTabWidget is that widget's page stack; switching through
            // the tab widget keeps its tab bar in step with the page shown.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(child);
            else
                stack->setCurrentWidget(child);
        }
        // The walk stops at the field's own window, so stacks in an enclosing window are left as
        // they are.
        if (p->isWindow()) break;
    }
    field->setFocus();
}

bool checkFields(QWidget* window, MessageService& messages) {
    // The failing check has already shown its message; the refusal only brings the field forward
    // and marks a line edit's text.
    const auto refuse = [](QWidget* w) {
        reveal(w);
        if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
        return false;
    };
    // findChildren returns all descendants, so fields nested in pages and groups are checked too.
    // The kit's editors are matched before the plain text types, and the else-if chain sends each
    // widget through exactly one check.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!editable(w, window)) continue;
        if (auto* date = qobject_cast<DateEdit*>(w)) {
            if (!date->check(messages)) return refuse(w);
        } else if (auto* number = qobject_cast<NumberEdit*>(w)) {
            if (!number->check(messages)) return refuse(w);
        } else if (auto* amount = qobject_cast<AmountEdit*>(w)) {
            if (!amount->check(messages)) return refuse(w);
        } else if (auto* line = qobject_cast<QLineEdit*>(w)) {
            // Passwords have their own refusal, which never names a character; combo boxes'
            // own line edits are checked as the combo.
            if (line->echoMode() != QLineEdit::Normal || qobject_cast<QComboBox*>(line->parentWidget()))
                continue;
            if (!checkCp1254(line->text(), fieldCaption(line), messages)) return refuse(w);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
            if (!checkCp1254(plain->toPlainText(), fieldCaption(plain), messages)) return refuse(w);
        } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
            if (!checkCp1254(rich->toPlainText(), fieldCaption(rich), messages)) return refuse(w);
        } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable()) {
            if (!checkCp1254(combo->currentText(), fieldCaption(combo), messages)) return refuse(w);
        }
    }
    return true;
}

} // namespace ui
