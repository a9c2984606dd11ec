/*
 * Handles a masked day/month/year line edit. The empty mask counts as blank, and parseMaskedDate
 * turns the masked text into a QDate.
 */
#include "date_edit.h"

#include "field_check.h"

namespace ui {

namespace {
// Mask blanks and slashes are dropped, so a box showing only the empty mask has no digits.
QString digitsOf(const QString& field) {
    QString d;
    for (QChar c : field)
        if (c.isDigit()) d += c;
    return d;
}
} // namespace

// "5_/3_/2026" gives day "5", month "3" and year "2026", which is 5 March 2026. "31/02/2026"
// builds an invalid QDate and gives nullopt.
std::optional<QDate> parseMaskedDate(const QString& text) {
    const QStringList parts = text.split(QLatin1Char('/'));
    if (parts.size() != 3) return std::nullopt;
    const QString day = digitsOf(parts[0]), month = digitsOf(parts[1]), year = digitsOf(parts[2]);
    // A year of fewer than four digits is refused even if the mask let it through.
    if (day.isEmpty() || month.isEmpty() || year.size() != 4) return std::nullopt;
    const QDate d(year.toInt(), month.toInt(), day.toInt());
    if (!d.isValid()) return std::nullopt;
    return d;
}

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent) {
    // Day and month digits may be left out, the year's four are required ('0' optional and '9'
    // required in Qt's mask language).
    setInputMask(QStringLiteral("00/00/9999;_"));
}

bool DateEdit::isBlank() const {
    return digitsOf(text()).isEmpty();
}

std::optional<QDate> DateEdit::date() const {
    // displayText is read because it keeps the slashes that the split needs.
    return isBlank() ? std::nullopt : parseMaskedDate(displayText());
}

void DateEdit::setDate(const QDate& d) {
    if (d.isValid())
        setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    else
        clearDate();
}

void DateEdit::clearDate() {
    setText(QString());
}

bool DateEdit::check(MessageService& messages) {
    if (isBlank() || date()) return true;
    return refuseTyped(this,
                       QStringLiteral("DİKKAT! Geçersiz tarih: ") + displayText() +
                           QStringLiteral("\nLütfen gün/ay/yıl olarak geçerli bir tarih giriniz."),
                       messages);
}

} // namespace ui
