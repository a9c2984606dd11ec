/*
 * Runs a licence report from the command line. It checks the request, turns it into the report
 * window's filter or a summary filter, opens the database and writes a PDF or spreadsheet.
 * reportCommand validates the kind first, then the option rules for that kind, with listFilter
 * covering "liste". It then resolves an absolute output path, opens a connection and calls one of
 * three writers. Wrong requests return kWrongUsage with the "Dosya yazılmadı" ending, failures
 * return kFailed, and success returns kDone with the file path.
 */
#include "report_commands.h"

#include "database_commands.h"

#include <db/backup_service.h>
#include <db/connection.h>
#include <db/db_error.h>
#include <reports/licence_report_output.h>

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>
#include <variant>

namespace app {

namespace {

// Every refusal shares one prefix and one ending, so callers get a single line of text.
CommandResult wrong(const QString& text) {
    return {kWrongUsage, QStringLiteral("DİKKAT! ") + text + QStringLiteral(" Dosya yazılmadı.")};
}

// The pattern enforces exactly two digits for the day and month and four for the year; QDate then
// rejects shapes that fit but name no real day, such as 31.02.2026.
std::optional<QDate> dayMonthYear(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    if (!form.match(text).hasMatch()) return std::nullopt;
    const QDate d = QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

// The request as the report window's filters, or the refusal.
std::variant<reports::LicenceReportFilter, CommandResult> listFilter(const ReportRequest& r) {
    reports::LicenceReportFilter f;
    // Only four digits pass, so "26" or "2026a" is refused.
    if (!r.year.isEmpty()) {
        static const QRegularExpression year(QStringLiteral("^\\d{4}$"));
        if (!year.match(r.year).hasMatch())
            return wrong(
                QStringLiteral("--year dört haneli bir yıl olmalıdır (örneğin 2026): \"%1\".").arg(r.year));
        f.year = r.year;
    }
    if (!r.month.isEmpty()) {
        bool ok = false;
        // Values that are not numbers or fall outside 1..12, such as "13", are refused.
        f.month = r.month.toInt(&ok);
        if (!ok || f.month < 1 || f.month > 12)
            return wrong(QStringLiteral("--month 1 ile 12 arasında bir ay olmalıdır: \"%1\".").arg(r.month));
    }
    // --to without --from is refused before any date is parsed.
    if (!r.to.isEmpty() && r.from.isEmpty()) return wrong(QStringLiteral("--to yalnız --from ile verilir."));
    if (!r.from.isEmpty()) {
        // A date range replaces year and month, so mixing them is refused.
        if (!r.year.isEmpty() || !r.month.isEmpty())
            return wrong(
                QStringLiteral("--from/--to tarih aralığı --year ve --month ile birlikte verilmez."));
        const auto from = dayMonthYear(r.from);
        if (!from)
            return wrong(QStringLiteral("--from GG.AA.YYYY biçiminde geçerli bir tarih olmalıdır: \"%1\".")
                             .arg(r.from));
        // Without --to, A2 keeps the filter's default and only the start date is set.
        f.range = true;
        f.A1 = *from;
        if (!r.to.isEmpty()) {
            const auto to = dayMonthYear(r.to);
            if (!to)
                return wrong(QStringLiteral("--to GG.AA.YYYY biçiminde geçerli bir tarih olmalıdır: \"%1\".")
                                 .arg(r.to));
            f.A2 = *to;
        }
    }
    // Only the single letters A or K are accepted.
    if (!r.status.isEmpty()) {
        if (r.status != QLatin1String("A") && r.status != QLatin1String("K"))
            return wrong(
                QStringLiteral("--status A (açık) ya da K (kapalı) olmalıdır: \"%1\".").arg(r.status));
        f.DD = r.status;
    }
    return f;
}

} // namespace

CommandResult reportCommand(const ReportRequest& r) {
    const bool list = r.kind == QLatin1String("liste");
    if (!list && r.kind != QLatin1String("icmal"))
        return wrong(QStringLiteral("--report liste ya da icmal olmalıdır: \"%1\".").arg(r.kind));
    reports::LicenceReportFilter f;
    reports::SummaryFilter summary = reports::SummaryFilter::All;
    if (list) {
        if (!r.filter.isEmpty()) return wrong(QStringLiteral("--filter yalnız --report icmal ile verilir."));
        // The two sides are equal when both files or neither is given, and either case is refused.
        if (r.pdf.isEmpty() == r.xlsx.isEmpty())
            return wrong(QStringLiteral("--report liste ile --pdf DOSYA ya da --xlsx DOSYA verilir (biri)."));
        auto checked = listFilter(r);
        if (auto* refused = std::get_if<CommandResult>(&checked)) return *refused;
        f = std::get<reports::LicenceReportFilter>(checked);
    } else {
        // A summary takes none of the list's filters.
        if (!r.year.isEmpty() || !r.month.isEmpty() || !r.from.isEmpty() || !r.to.isEmpty() ||
            !r.status.isEmpty())
            return wrong(QStringLiteral(
                "--year, --month, --from, --to ve --status yalnız --report liste ile verilir."));
        if (!r.xlsx.isEmpty()) return wrong(QStringLiteral("--report icmal yalnız --pdf DOSYA ile yazılır."));
        if (r.pdf.isEmpty()) return wrong(QStringLiteral("--report icmal ile --pdf DOSYA verilir."));
        // An empty filter or "tumu" keeps SummaryFilter::All.
        if (r.filter == QLatin1String("sihhi"))
            summary = reports::SummaryFilter::Sanitary;
        else if (r.filter == QLatin1String("gayrisihhi"))
            summary = reports::SummaryFilter::NonSanitary;
        else if (!r.filter.isEmpty() && r.filter != QLatin1String("tumu"))
            return wrong(
                QStringLiteral("--filter tumu, sihhi ya da gayrisihhi olmalıdır: \"%1\".").arg(r.filter));
    }
    // The output path becomes absolute from whichever file option was given.
    const QString file = QFileInfo(r.pdf.isEmpty() ? r.xlsx : r.pdf).absoluteFilePath();
    // An existing folder with that name is refused before the database is opened.
    if (QFileInfo(file).isDir()) return wrong(QStringLiteral("Bu isimde bir klasör var: %1.").arg(file));

    const db::ConnectionParams params = commandDatabase(r.database);
    const bool local = db::BackupService::isLocal(params.databaseName);
    // A local database path named explicitly must exist as a file; the default database skips this
    // check.
    if (!r.database.isEmpty() && local && !QFileInfo(params.databaseName).isFile())
        return {kFailed,
                QStringLiteral("Veritabanı bulunamadı: %1. Dosya yazılmadı.").arg(params.databaseName)};
    QString error;
    bool written = false;
    // Database errors become the error text instead of escaping reportCommand.
    try {
        db::Connection c;
        c.open(params);
        written = list ? (r.pdf.isEmpty() ? reports::writeLicenceReportSheet(c, f, file, &error)
                                          : reports::writeLicenceReportPdf(c, f, file, &error))
                       : reports::writeLicenceSummaryPdf(c, summary, file, &error);
    } catch (const db::DbError& e) {
        error = e.text();
    }
    // Success needs the writer to report true and the file to exist afterwards.
    if (!written || !QFileInfo(file).isFile())
        return {kFailed,
                QStringLiteral("Rapor yazılamadı (%1): %2").arg(params.databaseName, error.simplified())};
    return {kDone, QStringLiteral("Rapor yazıldı: ") + file};
}

} // namespace app
