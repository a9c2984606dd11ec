#include "number_edit.h"

#include "field_check.h"
#include "turkish.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace ui {

namespace {
// The whole number a text stands for; nothing for a text that is none or lies beyond 64 bits.
std::optional<qint64> wholeNumber(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

NumberEdit::NumberEdit(QWidget* parent) : NumberEdit(kIntegerMin, kIntegerMax, parent) {}

NumberEdit::NumberEdit(qint64 minimum, qint64 maximum, QWidget* parent) : QLineEdit(parent) {
    setRange(minimum, maximum);
}

void NumberEdit::setRange(qint64 minimum, qint64 maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // No range in the validator: a number too large stays visible and is refused with a message,
    // rather than keystrokes vanishing without a word.
    const QString pattern = minimum < 0 ? QStringLiteral("-?[0-9]{0,19}") : QStringLiteral("[0-9]{0,19}");
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void NumberEdit::setFieldName(const QString& name) {
    setFieldCaption(this, name);
}

std::optional<qint64> NumberEdit::value() const {
    const std::optional<qint64> n = wholeNumber(text());
    if (!n || *n < minimum_ || *n > maximum_) return std::nullopt;
    return n;
}

void NumberEdit::setValue(std::optional<qint64> value) {
    setText(value ? QString::number(*value) : QString());
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (capTyping_ && !typed.isEmpty() &&
        std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isDigit(); })) {
        QString next = text();
        if (hasSelectedText())
            next.replace(selectionStart(), selectedText().size(), typed);
        else
            next.insert(cursorPosition(), typed);
        if (const std::optional<qint64> n = wholeNumber(next); !n || *n > maximum_) {
            event->accept(); // a digit beyond the column's largest is not taken
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

QString NumberEdit::refusal(const QString& field, qint64 minimum, qint64 maximum) {
    return QStringLiteral("DİKKAT! \"%1\" alanına %2 ile %3 arasında bir sayı giriniz.")
        .arg(field, formatNumber(minimum), formatNumber(maximum));
}

bool NumberEdit::check(MessageService& messages) {
    if (isBlank() || value()) return true;
    return refuseTyped(this, refusal(fieldCaption(this), minimum_, maximum_), messages);
}

} // namespace ui
