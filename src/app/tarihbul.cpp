/*
 * Turns a dd.MM.yyyy text into day, month, year and Turkish month name, takes the Turkish day name
 * from a separate date, and formats the main window's date label from them.
 */
#include "tarihbul.h"

#include <array>

namespace app {

QString monthName(int month) {
    static const std::array<const char16_t*, 12> names{u"OCAK",  u"ŞUBAT",   u"MART",   u"NİSAN",
                                                       u"MAYIS", u"HAZİRAN", u"TEMMUZ", u"AĞUSTOS",
                                                       u"EYLÜL", u"EKİM",    u"KASIM",  u"ARALIK"};
    // An out-of-range month gives an empty string instead of indexing outside the table.
    if (month < 1 || month > 12) return {};
    return QString::fromUtf16(names[month - 1]);
}

QString dayName(const QDate& d) {
    // Qt counts Monday as 1; the names here run from Monday to Sunday.
    static const std::array<const char16_t*, 7> names{u"PAZARTESİ", u"SALI",      u"ÇARŞAMBA", u"PERŞEMBE",
                                                      u"CUMA",      u"CUMARTESİ", u"PAZAR"};
    if (!d.isValid()) return {};
    return QString::fromUtf16(names[d.dayOfWeek() - 1]);
}

TarihBilgi TARIHBUL(const QString& dateText, const QDate& today) {
    TarihBilgi t;
    const QDate d = QDate::fromString(dateText, QStringLiteral("dd.MM.yyyy"));
    // An unparsable text leaves day, month and year at zero and the month name empty; the day name
    // is still filled from today.
    if (d.isValid()) {
        t.day = static_cast<quint16>(d.day());
        t.month = static_cast<quint16>(d.month());
        t.year = static_cast<quint16>(d.year());
        t.monthName = monthName(d.month());
    }
    t.dayName = dayName(today);
    return t;
}

QString TarihBilgi::labelText() const {
    // A failed decode gives "0-(0)-0".
    return QStringLiteral("%1-%2(%3)-%4").arg(day).arg(monthName).arg(month).arg(year);
}

} // namespace app
