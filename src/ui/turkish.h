#pragma once

#include <QDate>
#include <QString>

namespace ui {

// Upper case the Turkish way: "i" becomes "İ" and "ı" becomes "I".
QString turkishUpper(const QString& s);
QString turkishLower(const QString& s);

// Shown formats, the same whatever the machine's locale: 08.12.2026, 1.234.567, 1.234,50.
QString formatDate(const QDate& d);
QString formatNumber(qint64 n);
QString formatAmount(double amount);

} // namespace ui
