#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace reports {

// A statement assembled from its fixed lines, with the values of its parameters in order.
struct Statement {
    QString text;
    QVariantList values;
};

enum class LicenceSort { Number, Type, Name, Neighbourhood, WorkplaceName };

// The licence list's filters; an empty optional or empty text is "TÜMÜ"/"Tümü".
struct LicenceListFilter {
    std::optional<int> MK;   // neighbourhood
    std::optional<int> CK;   // street
    std::optional<int> GK;   // workplace type
    QString year;
    QString DD;              // "A" or "K"
    QString search;          // typed as it stands: "%" and "_" act as wildcards
    bool searchByName = true; // "Arama": "Adı Soyadı" or "Ünvanı"
    LicenceSort sort = LicenceSort::Number;
};

// The licence list statement: head, joins, the condition line in its fixed filter order and the
// order line. A search on the holder's name joins SICIL with an inner join: the name condition
// already drops every licence without a holder, so the rows are the same and the name index serves.
Statement licenceListStatement(const LicenceListFilter& f);

// The licence picker statement; an empty name is "TÜMÜ".
Statement licencePickerStatement(const QString& name, std::optional<int> GK, const QString& year);

} // namespace reports
