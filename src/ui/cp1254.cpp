/*
 * Converts between Unicode and Windows-1254 bytes through two lookup tables. The tables are filled
 * on first use by passing each of the 256 bytes through iconv alone. encode and decode look up
 * single characters, and the whole-text functions substitute U+FFFD or '?' where a lookup fails.
 */
#include "cp1254.h"

#include <QHash>
#include <array>
#include <iconv.h>
#include <stdexcept>

namespace ui {

namespace {

struct Table {
    std::array<std::optional<QChar>, 256> characters;
    QHash<char16_t, uchar> bytes;

    // A failure to open the converter throws from the first call of table(), and thus from any
    // Cp1254 function.
    Table() {
        iconv_t cd = iconv_open("UTF-16LE", "CP1254");
        if (cd == iconv_t(-1)) throw std::runtime_error("CP1254 dönüştürücüsü açılamadı (iconv)");
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            char16_t out[2] = {};
            char* inPtr = &in;
            auto* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr); // fresh state per byte
            // A byte is left without a character when iconv rejects it or yields anything other
            // than exactly one UTF-16 unit.
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || outLeft != sizeof out - 2)
                continue;
            characters[b] = QChar(out[0]);
            bytes.insert(out[0], uchar(b));
        }
        iconv_close(cd);
    }
};

const Table& table() {
    // A function-local static is built once, on first use, and its initialisation is thread-safe
    // in C++11.
    static const Table t;
    return t;
}

} // namespace

std::optional<uchar> Cp1254::encode(QChar c) {
    const auto& bytes = table().bytes;
    auto it = bytes.constFind(c.unicode());
    if (it == bytes.constEnd()) return std::nullopt;
    return *it;
}

std::optional<QChar> Cp1254::decode(uchar byte) {
    return table().characters[byte];
}

QString Cp1254::toUnicode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(decode(uchar(b)).value_or(QChar(QChar::ReplacementCharacter)));
    return out;
}

QByteArray Cp1254::fromUnicode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out.append(char(encode(c).value_or(uchar('?'))));
    return out;
}

} // namespace ui
