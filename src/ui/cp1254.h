#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <optional>

namespace ui {

// The Windows-1254 (Turkish) code page, read from the system's converter (iconv) once: the
// character of each byte and the byte of each character. Bytes the code page leaves undefined
// have no character.
class Cp1254 {
  public:
    static std::optional<uchar> encode(QChar c);
    static std::optional<QChar> decode(uchar byte);
    // Whole texts, as the system's ANSI conversion does them: an undefined byte reads as U+FFFD,
    // a character the code page lacks is written as '?'.
    static QString toUnicode(const QByteArray& bytes);
    static QByteArray fromUnicode(const QString& text);
};

} // namespace ui
