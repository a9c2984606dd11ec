#pragma once

#include "licence_list_statement.h"

namespace db {
class Connection;
}

namespace reports {

// "Filtre" of the summary: every licence, or the licences of category 1 "Sıhhi Müessese" or
// 2 "Gayrısıhhi Müessese" (ISACMA.SNF, the RTUR code both licence windows store).
enum class SummaryFilter { All, Sanitary, NonSanitary };

// The summary in one grouped statement: one row per workplace type that occurs among the
// licences (ISKOD, ISTUR), whatever the filter, with the number of licences of the filter in each
// class and their total (1SNF, 2SNF, 3SNF, TOPLAM). The licence windows store the first class as
// "0", the second as "1" and the third as "2": class n counts SINIF n-1. Licences of any other
// class are in no column and not in the total. Rows in the order of the type code.
// Read in one snapshot (Statement::snapshot).
Statement summaryStatement(SummaryFilter filter);

// The kept table of the licence counts: per type, class and category, the changes the triggers of
// ISACMA wrote (db/kept_tables.h).
inline constexpr const char* kSummaryCounts = "ISACMASAY";

// The same rows from the kept counts, their changes summed in one snapshot: it reads a few rows
// per type instead of every licence.
Statement keptSummaryStatement(SummaryFilter filter);

// The summary's statement for this database: from the kept counts when the database has them
// (filled), else the grouped statement over the licences (a database upgraded but not yet
// through "İndex Kontrol").
Statement summaryStatement(const db::Connection& c, SummaryFilter filter);

// The type list read one type at a time, as the counts were first made: the distinct types of
// the licences, and per type and class n the count "SELECT COUNT(S.ISKOD) SAY FROM ISACMA S"
// with the condition on class, category and type (:I). For checking the grouped statement.
Statement summaryTypeListStatement();
Statement summaryCountStatement(SummaryFilter filter, int classNumber);

} // namespace reports
