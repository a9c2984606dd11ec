/*
 * Splits paragraphs into lines by measuring prefixes with the given font metrics. lines() takes
 * the longest fitting prefix from fittingLength, then backs up to a blank, or cuts at that length
 * for Anywhere wrapping. visibleLength serves callers that cut a line at a box edge instead of
 * wrapping it.
 */
#include "line_breaker.h"

namespace reports::engine {

namespace {
int skipBlanks(const QString& s, int from) {
    while (from < s.size() && s.at(from) == QLatin1Char(' '))
        ++from;
    return from;
}

QString withoutTrailingBlanks(const QString& s) {
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}
} // namespace

int LineBreaker::fittingLength(const QString& text, double width) const {
    int lo = 0, hi = int(text.size());
    while (lo < hi) {
        // Rounding up keeps mid above lo, so setting lo to mid always makes progress; e.g. lo 3
        // and hi 4 give mid 4.
        const int mid = (lo + hi + 1) / 2;
        if (metrics_.horizontalAdvance(text.left(mid)) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

int LineBreaker::visibleLength(const QString& text, double width) const {
    int lo = 0, hi = int(text.size());
    // Character n-1 is visible when the n-1 characters before it end left of the edge.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        // Strict less means a character starting exactly on the edge counts as cut off, while the
        // first character is visible for any positive width.
        if (metrics_.horizontalAdvance(text.left(mid - 1)) < width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

QStringList LineBreaker::lines(const QString& paragraph, double width, Wrap wrap) const {
    if (wrap == Wrap::None || width <= 0) return {paragraph};
    QStringList result;
    QString rest = paragraph;
    while (!rest.isEmpty()) {
        if (metrics_.horizontalAdvance(rest) <= width) {
            result << rest;
            break;
        }
        const int fits = fittingLength(rest, width);
        int end = 0;
        if (wrap == Wrap::Anywhere) {
            // At least one character per line, so a character wider than the line still moves rest
            // forward.
            end = qMax(fits, 1);
            result << withoutTrailingBlanks(rest.left(end));
        } else {
            const int blank = int(rest.lastIndexOf(QLatin1Char(' '), fits));
            // A blank at 0, or only blanks before it, would give an empty line, so the word
            // instead runs past the width to the next blank or to the end.
            if (blank > 0 && !rest.left(blank).trimmed().isEmpty()) {
                end = blank;
            } else {
                end = int(rest.indexOf(QLatin1Char(' '), qMax(fits, 1)));
                if (end < 0) end = int(rest.size());
            }
            result << withoutTrailingBlanks(rest.left(end));
        }
        rest = rest.mid(skipBlanks(rest, end));
    }
    if (result.isEmpty()) result << QString();
    return result;
}

} // namespace reports::engine
