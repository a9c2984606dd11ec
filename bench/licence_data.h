#pragma once

class QString;

namespace db {
class Connection;
}

namespace bench {

// Fills a new database with 40 neighbourhoods of 10 streets, 60 workplace types, `holders`
// holders and `licences` licences spread over ten years from 2017, then recomputes the index
// statistics as maintenance would (unless DERIVO_BENCH_STALE_STATISTICS is set).
void fillLicences(db::Connection& c, int holders, int licences);

// Opens the database of a benchmark: the file DERIVO_BENCH_DB when it exists (kept from an earlier
// run), else a new one there or in `folder`, filled with `licences` licences of `licences`/2
// holders (the time it took printed).
void openLicenceDatabase(db::Connection& c, const QString& folder, int licences);

// Adds `holidays` holiday licences of the `licences` licences made above, numbered in the order of
// their dates over the same ten years (serial numbers per year), one in fifty of a licence that
// no longer exists, then recomputes the statistics of TATIL's indexes.
void fillHolidays(db::Connection& c, int holidays, int licences);

} // namespace bench
