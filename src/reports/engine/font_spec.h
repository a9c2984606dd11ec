#pragma once

#include <QFont>
#include <QString>
#include <optional>

namespace reports::engine {

// A font as a layout names it. Empty family, zero size and unset styles inherit from the band.
struct FontSpec {
    QString family;
    double pointSize = 0;
    std::optional<bool> bold;
    std::optional<bool> italic;

    // This font with whatever it leaves open taken from `base`.
    FontSpec over(const FontSpec& base) const;
    bool operator==(const FontSpec&) const = default;
};

// The family that stands in on this system for a family a layout names. Layouts name Windows
// fonts; the Liberation families have the same advance widths, so lines break where they did.
QString substituteFamily(const QString& family);

// The font that prints `spec`: substituted family, unhinted so that widths scale exactly with
// the device resolution.
QFont printFont(const FontSpec& spec);

} // namespace reports::engine
