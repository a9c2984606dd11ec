#pragma once

#include "database_commands.h"

namespace app {

// `derivo --report liste|icmal ...`: the licence report or the licence summary written to a file
// without the interface, with the windows' statements and layouts.
struct ReportRequest {
    QString kind;     // "liste" or "icmal"
    QString year;     // --year YYYY
    QString month;    // --month 1..12
    QString from, to; // --from / --to DD.MM.YYYY: the date range in place of year and month
    QString status;   // --status A|K
    QString filter;   // --filter tumu|sihhi|gayrisihhi (icmal)
    QString pdf, xlsx;
    QString database; // --database PATH (or host:path); by default the workstation's database
};

// Checks the request, opens the database and writes the file. Status 0 only when the file was
// written; otherwise a one-line Turkish text (status 2 for a wrong request, 1 for a failure).
CommandResult reportCommand(const ReportRequest& request);

} // namespace app
