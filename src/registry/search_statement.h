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

} // namespace registry
