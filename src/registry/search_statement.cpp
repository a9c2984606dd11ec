/*
 * Builds the SQL text and positional parameters for the sicil searches and lists. searchStatement
 * chooses by criterion: an exact match on sicil number or identity number, and STARTING WITH or
 * LIKE on the name expressions and KURUM; listingStatement gives every holder in a criterion's
 * order, and sicilListQuery the sicil list's statement with an optional TUR filter. The search
 * forms all select the same seven columns through kBase.
 */
#include "search_statement.h"

#include <ui/field_check.h>

namespace registry {

namespace {
// Ends in a blank so WHERE and ORDER BY can be appended directly.
const QString kBase = QStringLiteral("SELECT TEKSICNO,ADI,SOYADI,TUR,KURUM,TCKNO,BABA FROM SICIL S ");

// "%" and "_" are the LIKE wildcards.
bool hasWildcard(const QString& text) {
    return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_'));
}
} // namespace

// Appends "%" to the text, so "ALİ%" matches "ALİ" and anything after it; any criterion but ByName
// and ByInstitution takes the surname-first form.
SearchStatement likeStatement(int criterion, const QString& text) {
    const QString pattern = text + QLatin1Char('%');
    switch (criterion) {
    case ByName:
        return {kBase + QStringLiteral("WHERE S.ADI||' '||S.SOYADI LIKE :ADS ORDER BY S.ADI,S.SOYADI"),
                {pattern}};
    case ByInstitution:
        return {kBase + QStringLiteral("WHERE KURUM LIKE :KUR ORDER BY S.KURUM"), {pattern}};
    default:
        return {kBase + QStringLiteral("WHERE S.SOYADI||' '||S.ADI LIKE :ADS ORDER BY S.SOYADI,S.ADI"),
                {pattern}};
    }
}

std::optional<SearchStatement> searchStatement(int criterion, const QString& typed) {
    // An empty text is bound as an empty string: a null one would be bound as NULL and match nothing.
    const QString text = typed.isNull() ? QStringLiteral("") : typed;
    // A text the database cannot hold matches no holder.
    if (!ui::fitsCp1254(text)) return SearchStatement{kBase + QStringLiteral("WHERE 1=0"), {}};
    switch (criterion) {
    case BySicilNo: {
        // An empty sicil number lists every holder by number.
        if (text.isEmpty()) return SearchStatement{kBase + QStringLiteral("ORDER BY S.TEKSICNO"), {}};
        bool ok = false;
        // The text is trimmed before parsing: " 12 " gives 12, while "12a" gives nullopt.
        const int number = text.trimmed().toInt(&ok);
        if (!ok) return std::nullopt;
        return SearchStatement{kBase + QStringLiteral("WHERE TEKSICNO=:SCNO ORDER BY S.TEKSICNO"), {number}};
    }
    case ByIdentity:
        // The identity number is compared as typed, untrimmed.
        if (text.isEmpty()) return SearchStatement{kBase + QStringLiteral("ORDER BY S.TCKNO"), {}};
        return SearchStatement{kBase + QStringLiteral("WHERE S.TCKNO=:TCKNO ORDER BY S.TCKNO"), {text}};
    case BySurname:
    case ByName:
    case ByInstitution:
        // Checked first so a text with wildcards keeps LIKE for all three name criteria, e.g.
        // "AL_" on ByName.
        if (hasWildcard(text)) return likeStatement(criterion, text);
        if (criterion == ByInstitution) {
            // Every name matches an empty text; ">=" lets the index skip the holders without one.
            if (text.isEmpty())
                return SearchStatement{kBase + QStringLiteral("WHERE KURUM >= :KUR ORDER BY S.KURUM"),
                                       {text}};
            return SearchStatement{kBase + QStringLiteral("WHERE KURUM STARTING WITH :KUR ORDER BY S.KURUM"),
                                   {text}};
        }
        if (criterion == ByName)
            return SearchStatement{
                kBase + QStringLiteral(
                            "WHERE S.ADI||' '||S.SOYADI STARTING WITH :ADS ORDER BY S.ADI||' '||S.SOYADI"),
                {text}};
        // BySurname: surname, a blank and the first name, so "YILMAZ A" finds "YILMAZ ALİ".
        return SearchStatement{
            kBase +
                QStringLiteral("WHERE S.SOYADI||' '||S.ADI STARTING WITH :ADS ORDER BY S.SOYADI||' '||S.ADI"),
            {text}};
    }
    // Any criterion outside 0 to 4 also yields nullopt.
    return std::nullopt;
}

// The default covers BySicilNo and any other value; the institution listing leaves out holders
// whose TUR is 'G'.
SearchStatement listingStatement(int criterion) {
    switch (criterion) {
    case BySurname:
        return {kBase + QStringLiteral("ORDER BY SOYADI,ADI"), {}};
    case ByName:
        return {kBase + QStringLiteral("ORDER BY ADI,SOYADI"), {}};
    case ByIdentity:
        return {kBase + QStringLiteral("ORDER BY TCKNO"), {}};
    case ByInstitution:
        return {kBase + QStringLiteral("WHERE TUR<>'G' ORDER BY KURUM"), {}};
    default:
        return {kBase + QStringLiteral("ORDER BY S.TEKSICNO"), {}};
    }
}

// Order 1 sorts by first name, 2 by surname, any other value by number; with a filter TUR leads,
// e.g. order 2 filtered gives "WHERE TUR=:TUR ORDER BY S.TUR,SOYADI,ADI".
QString sicilListQuery(int order, bool filtered) {
    QString sql = QStringLiteral("SELECT S.TEKSICNO,S.TUR,S.ADI,S.SOYADI,S.KURUM,S.BABA,TCKNO FROM SICIL S "
                                 "LEFT JOIN ADRES A ON(S.TEKSICNO=A.TEKSICNO) ");
    if (filtered) sql += QStringLiteral("WHERE TUR=:TUR ");
    const QString lead = filtered ? QStringLiteral("S.TUR,") : QString();
    switch (order) {
    case 1:
        return sql + QStringLiteral("ORDER BY ") + lead + QStringLiteral("ADI,SOYADI");
    case 2:
        return sql + QStringLiteral("ORDER BY ") + lead + QStringLiteral("SOYADI,ADI");
    default:
        return sql + QStringLiteral("ORDER BY ") + lead + QStringLiteral("S.TEKSICNO");
    }
}

} // namespace registry
