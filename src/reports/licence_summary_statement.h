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
Statement summaryStatement(SummaryFilter filter);

// The type list read one type at a time, as the counts were first made: the distinct types of
// the licences, and per type and class n the count "SELECT COUNT(S.ISKOD) SAY FROM ISACMA S"
// with the condition on class, category and type (:I). For checking the grouped statement.
Statement summaryTypeListStatement();
Statement summaryCountStatement(SummaryFilter filter, int classNumber);

} // namespace reports
