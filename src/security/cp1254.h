#pragma once

#include <QChar>
#include <optional>

namespace security {

// The Windows-1254 (Turkish) code page, read from the system's converter (iconv) once: the
// character of each byte and the byte of each character. Bytes the code page leaves undefined
// have no character.
class Cp1254 {
public:
    static std::optional<uchar> encode(QChar c);
    static std::optional<QChar> decode(uchar byte);
};

} // namespace security
