/*
 * Writes the licence report and the type summary to PDF or .xlsx files without a window. Each
 * writer checks whether the plan indexes exist before reading the rows. The spreadsheet's headings
 * and field list are built once and shared with the window's export.
 */
#include "licence_report_output.h"

#include "licence_report_layouts.h"
#include "licence_report_rows.h"
#include "licence_sheet.h"
#include "statement_rows.h"

#include <reports/engine/paged_report.h>
#include <reports/engine/report_output.h>

namespace reports {

// A function static: built on the first call and shared by every later caller.
const spreadsheet::Sheet& licenceReportSheet() {
    static const spreadsheet::Sheet sheet = licenceSheet(QStringLiteral("İşaçma Listesi"));
    return sheet;
}

const QStringList& licenceReportSheetFields() {
    static const QStringList fields = licenceSheetFields(QStringLiteral("VERTAR"));
    return fields;
}

namespace {

// PagedReport splits the layout into pages. Only OutputResult::Done counts as written, and any
// other result leaves its message in error.
bool writePdf(engine::Layout& layout, const QString& path, QString* error) {
    engine::PagedReport pages(layout);
    return engine::writePdf(pages, path, error) == engine::OutputResult::Done;
}

} // namespace

bool writeLicenceReportPdf(const db::Connection& c, const LicenceReportFilter& f, const QString& path,
                           QString* error) {
    // rows is declared before layout and so outlives it; the layout keeps only a pointer to it.
    LicenceReportRows rows(c, f, hasReportPlanIndexes(c));
    engine::Layout layout = TQRISACRAP(&rows);
    return writePdf(layout, path, error);
}

bool writeLicenceSummaryPdf(const db::Connection& c, SummaryFilter filter, const QString& path,
                            QString* error) {
    StatementRows rows(c, {summaryStatement(c, filter)});
    engine::Layout layout = TQRISACICM(&rows);
    return writePdf(layout, path, error);
}

bool writeLicenceReportSheet(const db::Connection& c, const LicenceReportFilter& f, const QString& path,
                             QString* error) {
    LicenceReportRows rows(c, f, hasReportPlanIndexes(c), licenceReportSheetFields());
    const spreadsheet::WriteResult r = spreadsheet::writeSheet(path, licenceReportSheet(), rows);
    // error is filled only when the caller passes one.
    if (!r.written() && error) *error = r.error;
    return r.written();
}

} // namespace reports
