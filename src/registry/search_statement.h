#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace registry {

// A search of the sicil search window: statement text and its parameters by position.
struct SearchStatement {
    QString sql;
    QVariantList params;
};

// Criteria of the search: 0 sicil number, 1 surname and first name, 2 first name and surname,
// 3 identity number, 4 company or public-body name.
enum SearchCriterion { BySicilNo = 0, BySurname = 1, ByName = 2, ByIdentity = 3, ByInstitution = 4 };

// The search for a typed text. Name searches of a text without "%" or "_" run as STARTING WITH
// on the indexed name expression, ordered by it (the same rows as LIKE with the text and "%",
// answered from the index); a text with wildcards keeps LIKE. nullopt: criterion 0 with a text
// that is not a whole number.
std::optional<SearchStatement> searchStatement(int criterion, const QString& text);

// The LIKE form of the name searches, as the office's statement has it.
SearchStatement likeStatement(int criterion, const QString& text);

// Every holder in a criterion's order, shown when the criterion changes.
SearchStatement listingStatement(int criterion);

// The form in which the sicil list runs its statement for an order (0 sicil number, 1 first name
// and surname, 2 surname and first name) and a filter on TUR (`filtered`, the code bound as the
// one parameter): the same rows in the same order. With a filter, TUR is one value, so the order
// led by TUR is the list's order, and the (TUR, ...) indexes give the first screen without
// passing every holder of the other kinds that comes earlier in the order.
QString sicilListQuery(int order, bool filtered);

} // namespace registry
