#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace db {
class ConditionLine;
}

namespace reports {

// A statement assembled from its fixed lines, with the values of its parameters in order.
struct Statement {
    QString text;
    QVariantList values;
    // Read in one read-only snapshot of its own (db::SnapshotReads): the statement reads a
    // table more than once and must see it at one moment.
    bool snapshot = false;
};

// The joins of the licences ISACMA I to their holder S, workplace type T and neighbourhood M
// (TUR '3'), as the lists' and the report's statements write them.
extern const QString kJoinSicil;
extern const QString kJoinType;
extern const QString kJoinNeighbourhood;

enum class LicenceSort { Number, Type, Name, Neighbourhood, WorkplaceName };

// The licence list's filters; an empty optional or empty text is "TÜMÜ"/"Tümü".
struct LicenceListFilter {
    std::optional<int> MK; // neighbourhood
    std::optional<int> CK; // street
    std::optional<int> GK; // workplace type
    QString year;
    QString DD;               // "A" or "K"
    QString search;           // typed as it stands: "%" and "_" act as wildcards
    bool searchByName = true; // "Arama": "Adı Soyadı" or "Ünvanı"
    LicenceSort sort = LicenceSort::Number;
};

// The licence list statement: head, joins, the condition line in its fixed filter order and the
// order line. A search on the holder's name joins SICIL with an inner join: the name condition
// already drops every licence without a holder, so the rows are the same and the name index serves.
Statement licenceListStatement(const LicenceListFilter& f);

// The licence picker statement; an empty name is "TÜMÜ".
Statement licencePickerStatement(const QString& name, std::optional<int> GK, const QString& year);

// The indexes the list's run form names in its plans (a new database has them all; an upgraded
// one may lack some or carry other key names).
QStringList licenceListPlanIndexes();

// The form in which the list runs the statement above: the same rows in the same order, written
// so that the first screen is read from an index instead of sorting the whole filtered set.
// - A search text without "%" and "_" is compared with STARTING WITH (the rows of LIKE with the
//   text and "%"), which an index on the compared text can answer.
// - With a year chosen, year ascending and number descending is the order of year descending and
//   number descending, which the descending (YIL, SNO) index reads in; the workplace-name order
//   of one year is that of (YIL, UNVANI).
// - When the list is read in an index's order, the holder is joined with an outer join and the
//   licences are walked in that order (the search condition is checked on the way); otherwise a
//   holder-name search joins SICIL with an inner join, which drops only licences the condition
//   drops anyway, so the holder-name index can lead.
// `planned`: the database has licenceListPlanIndexes(), so the walk is named in a PLAN clause
// (the optimiser would otherwise bound a name search by an index range and sort it).
// The order of the office's statement stays where no index gives it: the number order over all
// years (ascending years, descending numbers) and the orders by columns of the joined tables
// (type, holder's name, neighbourhood), whose licences without a matching row come first.
Statement licenceListQuery(const LicenceListFilter& f, bool planned);

// What the list's reads in two or more parts walk, read from the database just before the query
// (readListWalkCodes): the workplace types' codes, the codes of the neighbourhoods (TUR '3') and
// the licences' years in the database's ascending order (without NULL).
struct ListWalkCodes {
    QList<int> ISKOD;
    QList<int> MKOD;
    QStringList years;
    // The database has the kept holder numbers (db::kHolderNumbers), filled.
    bool holderNumbersKept = false;
};

// Which walk serves the list's order, if any: the number order over all years walks each year in
// turn; the orders by a joined table's text (type, neighbourhood, holder's name) walk that
// table's index after the licences without a matching row. Only where the filters leave many
// licences to walk through (see the definition).
enum class ListWalk { None, Years, Types, Neighbourhoods, Holders };
ListWalk listWalk(const LicenceListFilter& f);

// The indexes the walks name in their plans.
QStringList licenceListWalkIndexes();

// The run form with the walks: where listWalk(f) names one and `codes` are given (and `planned`),
// the list is read in parts, one after the other, each part in an index's order, so the first
// screen comes without sorting the filtered set; otherwise as above. The rows and their order
// are those of licenceListStatement(f):
// - "İşyeri Türü" / "Mahalle": first the licences whose code no row of ISTUR / MAHALLE (TUR '3')
//   holds (NULL text, which sorts first), found through the index ranges of the codes between
//   and beyond the table's codes; then the table walked in its text's index order with each
//   row's licences.
// - "Adı,Soyadı": first the licences without a holder row: with `codes.holderNumbersKept` those
//   without a holder number and those of each kept holder number whose holder row is missing,
//   through the licences' holder index; without it a probe per licence of the filters (holder
//   numbers are no short list); then the holders walked in (ADI, SOYADI) order with their licences.
// - "Ruhsat No" over all years: the licences without a year, then each year ascending, each in
//   descending numbers down the descending (YIL, SNO) index.
Statement licenceListQuery(const LicenceListFilter& f, bool planned, const ListWalkCodes* codes);

// The codes that no row of a code table holds, as index ranges of `column` ORed in parentheses:
// below the lowest of `codes`, between two neighbours, above the highest, and NULL for a column that
// may be empty. With no code at all every value is such a code (no index range names that).
QString missingCodes(const QString& column, QList<int> codes, bool nullable);

// A search text with the LIKE wildcards "%" or "_".
bool hasWildcard(const QString& text);

// The lists' search condition on the holder's name or the workplace name: the text followed by
// "%" with LIKE, or (`startingWith`, a text without wildcards) STARTING WITH, which the engine
// bounds in the index; a text the database cannot hold matches nothing.
void addNameSearch(db::ConditionLine& c, const QString& search, bool searchByName, bool startingWith);

// Parts read one after the other, each in its own order: the engine reads the streams of a UNION
// ALL in turn, and a derived table keeps the order its plan walks. `columns`: what each part gives,
// named from its derived table.
Statement oneAfterTheOther(const QList<Statement>& parts, const QString& columns = QStringLiteral("*"));

// The picker's run form: the same rows. A chosen holder name joins SICIL with an inner join so
// that the name index leads; with a year and no holder the licences come in the descending
// (YIL, SNO) index's order, which serves the first screen at once (the office's statement has no
// order line, so the database's order is any order).
Statement licencePickerQuery(const QString& name, std::optional<int> GK, const QString& year);

} // namespace reports
