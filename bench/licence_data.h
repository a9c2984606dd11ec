#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace bench {

// Fills a new database with 40 neighbourhoods of 10 streets, 60 workplace types, `holders`
// holders and `licences` licences spread over ten years from 2017, then recomputes the index
// statistics as maintenance would (unless DERIVO_BENCH_STALE_STATISTICS is set).
void fillLicences(db::Connection& c, int holders, int licences);

// Adds `holidays` holiday licences of the `licences` licences made above, numbered in the order of
// their dates over the same ten years (serial numbers per year), one in fifty of a licence that
// no longer exists, then recomputes the statistics of TATIL's indexes.
void fillHolidays(db::Connection& c, int holidays, int licences);

// Opens the database of a benchmark: `path`, or with DERIVO_BENCH_DB=/folder/name.gdb the kept
// file /folder/name-<kept>.gdb. A missing file is created first; true when it was created now and
// still has to be filled.
bool openBenchDatabase(db::Connection& c, const QString& path, const QString& kept);

} // namespace bench
