#pragma once

#include <QDate>
#include <QString>

namespace app {

struct TarihBilgi {
    quint16 day = 0, month = 0, year = 0;
    QString dayName;   // "PAZAR" .. "CUMARTESİ"
    QString monthName; // "OCAK" .. "ARALIK"
    // The main window's date label: 8-ARALIK(12)-2026.
    QString labelText() const;
};

// Decodes a date in the system's short date format (dd.MM.yyyy). The month name comes from the
// decoded month, the day name from the weekday of `today` (the current system date).
TarihBilgi TARIHBUL(const QString& dateText, const QDate& today);

QString monthName(int month);
QString dayName(const QDate& d);

} // namespace app
