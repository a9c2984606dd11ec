/*
 * Reads and shows amounts for a right-aligned line edit. parseAmount turns typed text into a
 * double, value() then applies the field's range and rounds to cents, and focus-out rewrites any
 * readable amount through formatAmount. The validator that setRange installs only limits
 * keystrokes to digits, dots and commas, with a leading minus allowed only for a negative minimum.
 * Everything finer is left to parseAmount, and check() refuses at save what value() cannot give.
 */
#include "amount_edit.h"

#include "field_check.h"
#include "turkish.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>

namespace ui {

std::optional<double> parseAmount(const QString& typed) {
    QString text = typed.trimmed();
    bool negative = false;
    if (text.startsWith(QLatin1Char('-'))) {
        negative = true;
        text = text.mid(1);
    }
    QString whole, decimals;
    // A comma decides the split. "1.250,50" gives whole "1.250" and decimals "50", which reads as
    // 1250 + 50/100 = 1250.5.
    const int comma = text.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        whole = text.left(comma);
        decimals = text.mid(comma + 1);
    } else {
        const int dot = text.lastIndexOf(QLatin1Char('.'));
        // One dot with one or two digits after it is a decimal point ("1250.5"); otherwise dots
        // separate thousands ("1.250", "1.250.000").
        if (dot >= 0 && text.count(QLatin1Char('.')) == 1 && text.size() - dot - 1 <= 2) {
            whole = text.left(dot);
            decimals = text.mid(dot + 1);
        } else {
            whole = text;
        }
    }
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})*$"));
    static const QRegularExpression plain(QStringLiteral("^[0-9]+$"));
    static const QRegularExpression cents(QStringLiteral("^[0-9]{0,2}$"));
    // ",5" becomes whole "0", and leftJustified pads the decimals to "50", giving 0.5. Empty text
    // leaves whole empty, the plain pattern fails, and the result is nullopt.
    if (whole.isEmpty() && !decimals.isEmpty()) whole = QStringLiteral("0");
    if (whole.contains(QLatin1Char('.')) ? !grouped.match(whole).hasMatch() : !plain.match(whole).hasMatch())
        return std::nullopt;
    if (!cents.match(decimals).hasMatch()) return std::nullopt;
    whole.remove(QLatin1Char('.'));
    // At most 15 whole digits, so toLongLong cannot overflow and the integer part stays exact in a
    // double.
    if (whole.size() > 15) return std::nullopt;
    const double amount =
        whole.toLongLong() +
        (decimals.isEmpty() ? 0.0 : decimals.leftJustified(2, QLatin1Char('0')).toInt() / 100.0);
    return negative ? -amount : amount;
}

AmountEdit::AmountEdit(QWidget* parent) : QLineEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setRange(minimum_, maximum_);
}

void AmountEdit::setRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
    // Up to 24 characters, no letters. A minus is accepted only when the range allows negatives.
    const QString pattern = minimum < 0 ? QStringLiteral("-?[0-9.,]{0,24}") : QStringLiteral("[0-9.,]{0,24}");
    // The old validator is a child of this edit and is deleted before its replacement is set, so
    // repeated calls leave no orphan.
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
}

void AmountEdit::setFieldName(const QString& name) {
    setFieldCaption(this, name);
}

std::optional<double> AmountEdit::value() const {
    const std::optional<double> a = parseAmount(text());
    // The range is checked on the parsed value; the rounding to hundredths only evens out the
    // binary-fraction error of the sum.
    if (!a || *a < minimum_ || *a > maximum_) return std::nullopt;
    return std::round(*a * 100.0) / 100.0;
}

void AmountEdit::setValue(std::optional<double> value) {
    setText(value ? formatAmount(*value) : QString());
}

bool AmountEdit::check(MessageService& messages) {
    // Blank passes here; a required field is checked elsewhere. What refuseTyped returns is the
    // result.
    if (isBlank() || value()) return true;
    return refuseTyped(
        this,
        QStringLiteral("DİKKAT! \"%1\" alanına %2 ile %3 arasında bir tutar giriniz (örnek: 1.250,50).")
            .arg(fieldCaption(this), formatAmount(minimum_), formatAmount(maximum_)),
        messages);
}

void AmountEdit::focusOutEvent(QFocusEvent* event) {
    // What was typed reads back the way amounts are shown; an unreadable text stays for the check.
    if (const auto a = value()) setText(formatAmount(*a));
    QLineEdit::focusOutEvent(event);
}

} // namespace ui
