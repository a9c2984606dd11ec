/*
 * Scrambles and unscrambles passwords character by character through the Windows-1254 code page,
 * and checks that a password survives the round trip.
 */
#include "sifrele.h"

#include <ui/cp1254.h>

namespace security {

namespace {
// A character the code page lacks becomes "?", as the system's ANSI conversion makes it.
constexpr uchar kDefaultByte = '?';
} // namespace

QString SIFRELE(const QString& mode, const QString& text) {
    int direction = 0;
    if (mode == QLatin1String("1"))
        direction = 1;
    else if (mode == QLatin1String("2"))
        direction = -1;
    else
        return {};
    QString result(""); // empty, not null
    result.reserve(qMin(text.size(), qsizetype(10)));
    for (qsizetype i = 0; i < text.size() && result.size() < 10; ++i) {
        const int code = ui::Cp1254::encode(text[i]).value_or(kDefaultByte);
        // The shift grows with the position. In mode 1, "AB" gives A+6 and B+7, that is "GI"; mode
        // 2 turns "GI" back into "AB".
        const auto shifted = char16_t(code + direction * (5 + int(i) + 1)); // 16-bit, wraps below 0
        // A shifted code the code page cannot hold becomes "?", so such a character cannot be
        // restored.
        const uchar back = ui::Cp1254::encode(QChar(shifted)).value_or(kDefaultByte);
        result.append(ui::Cp1254::decode(back).value_or(QChar(kDefaultByte)));
    }
    return result;
}

QChar unusablePasswordCharacter(const QString& password) {
    const QString back = SIFRELE(QStringLiteral("2"), SIFRELE(QStringLiteral("1"), password));
    for (qsizetype i = 0; i < password.size(); ++i)
        if (i >= back.size() || back[i] != password[i] || !ui::Cp1254::encode(password[i]))
            return password[i];
    return {};
}

QString unusablePasswordMessage() {
    return QStringLiteral("DİKKAT! Şifrede kullanılamayan bir karakter var");
}

} // namespace security
