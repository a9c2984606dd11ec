/*
 * Provides Turkish upper and lower casing, and display formats for dates, whole numbers and
 * amounts. Both number formats use one shared Turkish locale.
 */
#include "turkish.h"

#include <QLocale>

namespace ui {

namespace {
const QLocale& turkishLocale() {
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}
} // namespace

QString turkishUpper(const QString& s) {
    QString t = s;
    // The dotted and dotless letters are swapped first because toUpper alone would turn "i" into a
    // plain "I".
    t.replace(QChar(u'i'), QChar(u'İ'));
    t.replace(QChar(u'ı'), QChar(u'I'));
    return t.toUpper();
}

QString turkishLower(const QString& s) {
    QString t = s;
    t.replace(QChar(u'I'), QChar(u'ı'));
    t.replace(QChar(u'İ'), QChar(u'i'));
    return t.toLower();
}

QString formatDate(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString formatNumber(qint64 n) {
    return turkishLocale().toString(n);
}

QString formatAmount(double amount) {
    return turkishLocale().toString(amount, 'f', 2);
}

} // namespace ui
