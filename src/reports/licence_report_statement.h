#pragma once

#include "licence_list_statement.h"

#include <QDate>
#include <QVector>

namespace db {
class Connection;
}

namespace reports {

enum class LicenceReportSort { Number, Type, Name, Neighbourhood };

// The licence report's filters; an empty optional or empty text is "TÜMÜ"/"Tümü".
struct LicenceReportFilter {
    std::optional<int> MK; // neighbourhood
    std::optional<int> CK; // street
    std::optional<int> GK; // workplace type
    std::optional<int> TK; // licence category (ISACMA.SNF)
    bool range = false;    // "Tarih Arası": the dates below in place of year and month
    QString year;
    int month = 0; // 1 to 12; 0 for "Tümü"
    QDate A1, A2;  // "Tarih1", "Tarih2"; an invalid date is an empty box
    QString DD;    // "A" or "K"
    QString name;  // " Ünvanı", typed as it stands: "%" and "_" act as wildcards
    LicenceReportSort sort = LicenceReportSort::Number;
};

// The report statement: head, joins, the condition line in its fixed filter order and the order
// line. The dates are bound as dates (the day.month.year text the box shows, converted).
Statement licenceReportStatement(const LicenceReportFilter& f);

// The form in which the window runs the statement above: the same rows in the same order. In the
// number order (year, then number, both ascending) the licences are walked through the ascending
// (YIL, SNO) index and every other condition is checked on the way, so the first screen comes
// without sorting the filtered set; a date range reads its days through the date index and sorts
// them. `planned` names these plans in a PLAN clause (the database has licenceReportPlanIndexes()).
// The orders by a column of a joined table sort only the record numbers with that column, and
// the rows are completed in that order afterwards.
Statement licenceReportQuery(const LicenceReportFilter& f, bool planned);

// The same rows for a read of the whole list (print, spreadsheet): only the holder is joined; the
// type, neighbourhood and street come as their codes ISKOD, MKOD, CKOD, for the reader to name
// from the few rows of those tables (LicenceReportRows). Joining those small tables for each of
// hundreds of thousands of licences costs the database twice the rest of the read.
Statement licenceReportCodesQuery(const LicenceReportFilter& f, bool planned);

// The indexes licenceReportQuery names.
QStringList licenceReportPlanIndexes();
// Whether the database has licenceReportPlanIndexes(), active (an upgraded database may lack some).
bool hasReportPlanIndexes(const db::Connection& c);

// The licences a print of selected rows shows: those of the selection statement (the report's
// head with "WHERE I.KAYNO=" and one " OR I.KAYNO=" per further row, no order line). A statement
// that grows by one condition per row reaches the engine's limits at a few thousand rows, so the
// selection is read in parts of at most kSelectionPart licences, each "WHERE I.KAYNO IN (...)"
// with the numbers ascending, the parts in ascending order: every selected licence once, in the
// order of their record numbers.
QVector<Statement> licenceSelectionStatements(QVector<int> kaynos);
constexpr int kSelectionPart = 1000;

} // namespace reports
