#include "licence_report_output.h"

#include "licence_report_layouts.h"
#include "licence_report_rows.h"
#include "statement_rows.h"

#include <reports/engine/paged_report.h>
#include <reports/engine/report_output.h>

namespace reports {

const spreadsheet::Sheet& licenceReportSheet() {
    static const spreadsheet::Sheet sheet{QStringLiteral("İşaçma Listesi"),
                                          {{QStringLiteral("Sıra No"), spreadsheet::CellKind::Number},
                                           {QStringLiteral("Teksicil No"), spreadsheet::CellKind::Number},
                                           {QStringLiteral("Ruhsat Tarihi"), spreadsheet::CellKind::Date},
                                           {QStringLiteral("İşyeri Ünvanı")},
                                           {QStringLiteral("Adı Soyadı")},
                                           {QStringLiteral("İşyeri Türü")},
                                           {QStringLiteral("Mahalle/Cadde")}}};
    return sheet;
}

const QStringList& licenceReportSheetFields() {
    static const QStringList fields{QStringLiteral("SNO"),    QStringLiteral("TEKSICNO"),
                                    QStringLiteral("VERTAR"), QStringLiteral("UNVANI"),
                                    QStringLiteral("ADSOY"),  QStringLiteral("ISTUR"),
                                    QStringLiteral("MAHCAD")};
    return fields;
}

namespace {

bool writePdf(engine::Layout& layout, const QString& path, QString* error) {
    engine::PagedReport pages(layout);
    return engine::writePdf(pages, path, error) == engine::OutputResult::Done;
}

} // namespace

bool writeLicenceReportPdf(const db::Connection& c, const LicenceReportFilter& f, const QString& path,
                           QString* error) {
    LicenceReportRows rows(c, f, hasReportPlanIndexes(c));
    engine::Layout layout = TQRISACRAP(&rows);
    return writePdf(layout, path, error);
}

bool writeLicenceSummaryPdf(const db::Connection& c, SummaryFilter filter, const QString& path,
                            QString* error) {
    StatementRows rows(c, {summaryStatement(filter)});
    engine::Layout layout = TQRISACICM(&rows);
    return writePdf(layout, path, error);
}

bool writeLicenceReportSheet(const db::Connection& c, const LicenceReportFilter& f, const QString& path,
                             QString* error) {
    LicenceReportRows rows(c, f, hasReportPlanIndexes(c), licenceReportSheetFields());
    const spreadsheet::WriteResult r = spreadsheet::writeSheet(path, licenceReportSheet(), rows);
    if (!r.written() && error) *error = r.error;
    return r.written();
}

} // namespace reports
