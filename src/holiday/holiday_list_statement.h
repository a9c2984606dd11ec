#pragma once

#include <reports/licence_list_statement.h>

#include <QDate>
#include <QString>
#include <optional>

namespace holiday {

using reports::Statement;

// "Sıralama" of the holiday licence list and report; the report starts with none chosen.
enum class HolidaySort { None, Number, Type, Name, Neighbourhood, WorkplaceName };

// The filters of the holiday licence list (TFRMTATILLST) and report (TFRMTATILRAP); an empty
// optional or empty text is "TÜMÜ"/"Tümü".
struct HolidayListFilter {
    bool report = false;      // the report's condition order and its date range
    std::optional<int> MK;    // neighbourhood
    std::optional<int> CK;    // street
    QString DD;               // "A" or "K": the workplace licence's state
    QString year;             // a year of the holiday licence dates
    QString search;           // typed as it stands: "%" and "_" act as wildcards
    bool searchByName = true; // "Arama": "Adı Soyadı" or "Ünvanı"
    // Report only: "Tarih Arası" ticked; the year then does not apply. An empty A2 leaves the
    // range open at its end.
    bool range = false;
    QDate A1, A2;
    HolidaySort sort = HolidaySort::Number;
};

// The statement as the office assembles it: head, joins, the condition line in the window's
// fixed filter order and the order line.
Statement holidayListStatement(const HolidayListFilter& f);

// The form in which the windows run it: the same rows in the same order, written so that the
// indexes of TATIL, ISACMA and SICIL answer it.
// - A year of the licence date is the range from its first day to the last, which the index on
//   TARIH answers; EXTRACT(YEAR FROM T.TARIH) can only be computed row by row.
// - A search text without "%" and "_" is compared with STARTING WITH (the rows of LIKE with the
//   text and "%"), which the index on the compared text answers.
// - A condition on the workplace licence (place, state, a search) drops every holiday licence
//   without one, so the licence is joined with an inner join; a holder-name search likewise
//   joins the holder with an inner join. The optimiser may then start from the licences or the
//   holders the condition picks instead of reading every holiday licence.
Statement holidayListQuery(const HolidayListFilter& f);

// The indexes the walked reads below name in their plans (a new database has them all; an
// upgraded one may lack some).
QStringList holidayListWalkIndexes();

// Whether the run form reads the list in parts (below): an order by a joined table's text over all
// years, where the filters leave many holiday licences to walk through.
bool holidayListWalked(const HolidayListFilter& f);

// The run form with the walks, where holidayListWalked(f) and `planned` (the database has
// holidayListWalkIndexes()): the list is read in two parts, one after the other, so the first
// screen comes without sorting every holiday licence. First the holiday licences without a
// matching row of the sorted table (NULL text, which sorts first: no workplace licence, or one
// without a type, holder or neighbourhood row), by a probe per holiday licence; then the sorted
// table walked in its text's index order (for "İşyeri Ünvanı" the licences in UNVANI order) with
// their holiday licences. The rows and their order are those of holidayListStatement(f).
// Otherwise as holidayListQuery(f).
Statement holidayListQuery(const HolidayListFilter& f, bool planned);

// The codes the walk with the candidates reads before it (reports::readListWalkCodes): the types'
// for "İşyeri Türü", the neighbourhoods' for "Mahalle", whether the kept holder numbers are there
// for "Adı,Soyadı", none otherwise.
reports::ListWalk holidayListWalkCodes(const HolidayListFilter& f);

// The run form with the walks where the database has holidayListWalkIndexes() and the kept
// candidates of holiday licences without a licence (db::kHolidayCandidates), filled: as
// holidayListQuery(f, true), but the holiday licences without a matching row come
// without a probe per holiday licence: first the candidates without a licence row, each checked
// and read once; then, for "İşyeri Türü" and "Mahalle", the holiday licences of the licences
// whose code no row of ISTUR / MAHALLE (TUR '3') holds, found through the index ranges of the codes
// between and beyond `codes` and NULL, and IX_TATIL_KAYNO. A licence
// without a title is in the title index's walk. "Adı,Soyadı", where the database has the kept
// holder numbers (db::kHolderNumbers), filled: after the candidates the holiday licences of the
// licences without a holder number and of the licences of each kept number whose holder row is
// missing, through the licences' holder index and IX_TATIL_KAYNO; without them the probe per
// holiday licence.
Statement holidayListQuery(const HolidayListFilter& f, const reports::ListWalkCodes& codes);

} // namespace holiday
