#pragma once

#include "licence_report_statement.h"
#include "licence_summary_statement.h"

#include <spreadsheet/sheet_writer.h>

namespace db {
class Connection;
}

namespace reports {

// The spreadsheet of the licence report: the headings and the fields of the report statement
// they take, in column order.
const spreadsheet::Sheet& licenceReportSheet();
const QStringList& licenceReportSheetFields();

// Writes the report of `f` as TQRISACRAP to a PDF file, page by page; true when written, else
// `error` says why.
bool writeLicenceReportPdf(const db::Connection& c, const LicenceReportFilter& f, const QString& path,
                           QString* error);
// Writes the report's rows to an .xlsx file.
bool writeLicenceReportSheet(const db::Connection& c, const LicenceReportFilter& f, const QString& path,
                             QString* error);

// Writes the summary of `filter` as TQRISACICM to a PDF file.
bool writeLicenceSummaryPdf(const db::Connection& c, SummaryFilter filter, const QString& path,
                            QString* error);

} // namespace reports
