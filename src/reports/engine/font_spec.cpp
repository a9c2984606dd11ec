/*
 * Merges a layout's font with its band's font and turns the result into a QFont that prints with a
 * metric-compatible family.
 */
#include "font_spec.h"

namespace reports::engine {

FontSpec FontSpec::over(const FontSpec& base) const {
    FontSpec r = base;
    if (!family.isEmpty()) r.family = family;
    if (pointSize > 0) r.pointSize = pointSize;
    // `if (bold)` tests whether the optional is set, not its value, so a style set to false does
    // override a bold base.
    if (bold) r.bold = bold;
    if (italic) r.italic = italic;
    return r;
}

QString substituteFamily(const QString& family) {
    static const struct {
        const char* windows;
        const char* metricCompatible;
    } table[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& entry : table)
        if (family.compare(QLatin1String(entry.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(entry.metricCompatible);
    // Families not in the table pass through unchanged; an empty family becomes Liberation Serif.
    return family.isEmpty() ? QStringLiteral("Liberation Serif") : family;
}

QFont printFont(const FontSpec& spec) {
    QFont font(substituteFamily(spec.family));
    // A size of 0 or less prints at 10 points; styles left unset print off.
    font.setPointSizeF(spec.pointSize > 0 ? spec.pointSize : 10.0);
    font.setBold(spec.bold.value_or(false));
    font.setItalic(spec.italic.value_or(false));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

} // namespace reports::engine
