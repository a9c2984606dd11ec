// Times the holiday licence list and report at 400,000 workplace licences and 100,000 holiday
// licences (or the counts given: licences, holders, holiday licences): the list's opening and
// every filter, sort and search up to the first screen of rows (median of five runs after a
// warm-up run), then the report's export of every holiday licence to .xlsx with the resident
// memory before and at the peak, beside the export of half of them. Prints figures; asserts
// nothing. A reused database without the kept candidates of holiday licences without a licence
// gets the sorts over all years printed first as it stands, then the kept tables made and filled
// as "İndex Kontrol" does.
//
// DERIVO_BENCH_DB=/folder/name.gdb keeps the database as /folder/name-holiday-<licences>.gdb:
// made and filled when missing, reused otherwise.
#include "licence_data.h"
#include "list_timing.h"
#include "memory.h"
#include "silent_messages.h"

#include <db/connection.h>
#include <db/kept_tables.h>
#include <db/schema.h>
#include <db/statements.h>
#include <holiday/holiday_list.h>
#include <holiday/holiday_list_model.h>
#include <holiday/holiday_report.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/spreadsheet_export.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Converts the nanosecond reading to milliseconds with fractions: 1,500,000 ns gives 1.5.
double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    // Keeps a platform the caller has set; otherwise uses offscreen, so the windows can be built
    // without a display.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // atoi gives 0 for a non-numeric argument.
    const int licences = argc > 1 ? std::atoi(argv[1]) : 400000;
    // The default of 160,000 holders is two fifths of the default licence count.
    const int holders = argc > 2 ? std::atoi(argv[2]) : 160000;
    const int holidays = argc > 3 ? std::atoi(argv[3]) : 100000;

    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("DERIVO.GDB"));
    // Derives the kept name from the variable. For /data/x.gdb and 400,000 licences the path is
    // /data/x-holiday-400000.gdb, so each licence count keeps its own file.
    if (const QString kept = qEnvironmentVariable("DERIVO_BENCH_DB"); !kept.isEmpty()) {
        const QFileInfo info(kept);
        path = info.path() + QLatin1Char('/') + info.completeBaseName() +
               QStringLiteral("-holiday-%1.").arg(licences) + info.suffix();
    }
    // Without the variable the path lies in a fresh temporary folder, so it never exists and the
    // database is always made and filled.
    const bool reuse = QFileInfo::exists(path);
    if (!reuse) db::createDatabase(path);
    db::Connection connection;
    connection.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
    // Fills only a new database: licences first, then holiday licences, which are given the
    // licence count.
    if (!reuse) {
        QElapsedTimer t;
        t.start();
        bench::fillLicences(connection, holders, licences);
        bench::fillHolidays(connection, holidays, licences);
        std::printf("generated %d licences, %d holders, %d holiday licences: %.1f s\n", licences, holders,
                    holidays, ms(t) / 1000);
    } else {
        std::printf("reused %s\n", qPrintable(path));
    }
    db::RegistryKey registry;
    bench::SilentMessages messages;
    ui::AppContext context(connection, registry, messages);
    holiday::TFRMTATILLST list(context);
    list.resize(1000, 640);
    holiday::TFRMTATILRAP report(context);
    report.resize(1000, 640);
    // Replaces the exporter's opener with one that does nothing and returns true, so an export
    // ends without opening the file.
    report.exporter().setOpener([](const QString&) { return true; });

    std::printf("\n%-60s %9s %9s  %s\n", "figure (median of 5; up to the first screen)", "ms", "cpu ms",
                "rows fetched");
    // Prints the median wall and processor times from bench::median. The window's model row count
    // after the runs is printed as the rows fetched.
    const auto figure = [](const char* what, holiday::HolidayListWindow& w, const std::function<void()>& step,
                           const std::function<void()>& reset) {
        const auto [t, cpu] = bench::median(step, reset, w.model());
        std::printf("%-60s %9.1f %9.1f  %d\n", what, t, cpu, w.model()->rowCount());
    };
    // Picks an item by its text rather than its index.
    const auto text = [](QComboBox* box, const char* item) { box->setCurrentText(QString::fromUtf8(item)); };

    std::printf("-- holiday licence list, as it opens (newest year, open licences, by number)\n");
    // An empty reset means nothing is put back between runs.
    figure("open (activation: boxes and the first screen)", list, [&] { list.activate(); }, {});
    figure("year box alone", list,
           [&] {
               // A fresh box in each run, so only the filling of the years is timed, not the
               // window.
               QComboBox box;
               holiday::fillHolidayYears(&box, context);
           },
           {});
    figure(
        "filter: neighbourhood MAHALLE 5", list, [&] { text(list.neighbourhoodBox(), "MAHALLE 5"); },
        [&] { bench::quiet(list.neighbourhoodBox(), 0); });
    // Left selected so the street box holds MAHALLE 5's streets for the next figure.
    text(list.neighbourhoodBox(), "MAHALLE 5");
    figure(
        "filter: street CADDE 5-5 (in MAHALLE 5)", list, [&] { text(list.streetBox(), "CADDE 5-5"); },
        [&] { bench::quiet(list.streetBox(), 0); });
    // Cleared again, so the status figures run without a neighbourhood filter.
    list.neighbourhoodBox()->setCurrentIndex(0);
    // Index 2 is "Kapalı" and index 0 is "Tümü". The reset returns to index 1, the open licences
    // the window starts with.
    figure(
        "filter: status Kapalı", list, [&] { list.statusBox()->setCurrentIndex(2); },
        [&] { bench::quiet(list.statusBox(), 1); });
    figure(
        "filter: status Tümü", list, [&] { list.statusBox()->setCurrentIndex(0); },
        [&] { bench::quiet(list.statusBox(), 1); });
    list.statusBox()->setCurrentIndex(1);
    figure(
        "filter: year 2020", list, [&] { text(list.yearBox(), "2020"); },
        [&] { bench::quiet(list.yearBox(), 1); });
    figure(
        "filter: year TÜMÜ", list, [&] { list.yearBox()->setCurrentIndex(0); },
        [&] { bench::quiet(list.yearBox(), 1); });
    // Index 1 is the newest year and index 0 is "TÜMÜ". Returning to 1 puts the list back as it
    // opened.
    list.yearBox()->setCurrentIndex(1);
    // Labels for sort indices 0 to 4, in the box's order.
    const char* const sorts[] = {"Ruhsat No", "İşyeri Türü", "Adı,Soyadı", "Mahalle", "İşyeri Ünvanı"};
    // Each sort's reset moves the box away from the measured index, to 1 for sort 0 and to 0
    // otherwise. Otherwise setting the same index again would change nothing and time no query.
    const auto everySort = [&](holiday::HolidayListWindow& w) {
        for (int sort = 0; sort < 5; ++sort)
            figure(
                qPrintable(QStringLiteral("sort: %1").arg(QString::fromUtf8(sorts[sort]))), w,
                [&w, sort] { w.sortBox()->setCurrentIndex(sort); },
                [&w, sort] { bench::quiet(w.sortBox(), sort == 0 ? 1 : 0); });
        // Back to sort 0 for the searches that follow.
        w.sortBox()->setCurrentIndex(0);
    };
    everySort(list);
    // by 0 searches holder names and by 1 workplace names. SORGULA runs the query; no reset is
    // needed because each run sets the same text and queries again.
    const auto search = [&](holiday::HolidayListWindow& w, const char* what, int by, const char* typed) {
        figure(what, w,
               [&w, by, typed] {
                   w.searchByBox()->setCurrentIndex(by);
                   w.searchText()->setText(QString::fromUtf8(typed));
                   w.SORGULA();
               },
               {});
    };
    const auto everySearch = [&](holiday::HolidayListWindow& w) {
        search(w, "search: holder name \"ME\"", 0, "ME");
        search(w, "search: holder name \"MEHM\"", 0, "MEHM");
        search(w, "search: holder name \"MEHMET1\"", 0, "MEHMET1");
        search(w, "search: workplace name \"KA\"", 1, "KA");
        search(w, "search: workplace name \"KAYA TİCARET 1\"", 1, "KAYA TİCARET 1");
        // The leading % is passed as typed, as a wildcard before the text.
        search(w, "search: workplace name \"%TİC\" (wildcard)", 1, "%TİC");
        // Clears the search and queries once more, so later figures start from an unfiltered list.
        w.searchText()->clear();
        w.SORGULA();
    };
    everySearch(list);

    std::printf("-- holiday licence list, all years, every state\n");
    // All years and every state, so the sorts read the whole holiday register.
    list.yearBox()->setCurrentIndex(0);
    list.statusBox()->setCurrentIndex(0);
    const QString candidates = QLatin1String(db::kHolidayCandidates);
    // Taken only when the candidates table is missing. Once it has been made, a reused database
    // goes straight to the figures with the kept candidates.
    if (!db::hasKeptTable(connection, candidates)) {
        // A database made before the kept candidates: the sorts as they read it, then "İndex
        // Kontrol"'s making and filling of the kept tables.
        std::printf("   without the kept candidates (a probe per holiday licence)\n");
        everySort(list);
        QElapsedTimer t;
        t.start();
        // The time covers making and filling every kept table. Any entry in failed marks the line
        // FAILED.
        const db::KeptTablesResult kept = db::createKeptTables(connection);
        std::printf("kept tables made and filled as \"İndex Kontrol\" does: %.1f s%s\n", ms(t) / 1000,
                    kept.failed.isEmpty() ? "" : " FAILED");
    }
    {
        // RDB$DATABASE has a single row, so one row carries both counts: the candidates' rows, and
        // the holiday licences whose KAYNO has no licence in ISACMA.
        QSqlQuery q = db::run(
            connection,
            QStringLiteral("SELECT (SELECT COUNT(*) FROM %1), (SELECT COUNT(*) FROM TATIL T WHERE NOT EXISTS("
                           "SELECT 1 FROM ISACMA I WHERE I.KAYNO=T.KAYNO)) FROM RDB$DATABASE")
                .arg(candidates));
        // The result of next() is not checked; if there is no row, the values are invalid and
        // print as 0.
        q.next();
        std::printf("   with the kept candidates (%d rows; %d holiday licences without a licence)\n",
                    q.value(0).toInt(), q.value(1).toInt());
    }
    // The same sorts and searches again, now reading the kept candidates, to compare with the
    // figures printed without them.
    everySort(list);
    everySearch(list);

    std::printf("-- holiday licence report\n");
    // The report window is measured through the same figure helper as the list.
    figure("open (activation: boxes and the first screen)", report, [&] { report.activate(); }, {});
    report.rangeBox()->setChecked(true);
    // With the range checked and only a start date, the first range figure has an open end; date2
    // is set for the second.
    report.date1()->setDate(QDate(2024, 6, 1));
    figure("date range: from 01.06.2024", report, [&] { report.SORGULA(); }, {});
    report.date2()->setDate(QDate(2024, 6, 30));
    figure("date range: 01.06.2024 - 30.06.2024", report, [&] { report.SORGULA(); }, {});
    // Range off again, so the all-years sorts cover every date.
    report.rangeBox()->setChecked(false);
    std::printf("-- holiday licence report, all years, every state\n");
    report.yearBox()->setCurrentIndex(0);
    report.statusBox()->setCurrentIndex(0);
    // The report's own sort is saved and put back quietly after the five sorts, so no extra query
    // runs.
    const int reportSort = report.sortBox()->currentIndex();
    everySort(report);
    bench::quiet(report.sortBox(), reportSort);

    std::printf("-- export of the report to .xlsx\n");
    report.yearBox()->setCurrentIndex(0);
    report.rangeBox()->setChecked(true);
    // Only a start date remains, so each export takes every holiday licence from that date on.
    report.date2()->clearDate();
    // Two exports: from 2022, then from 1900 for the larger set.
    for (const QDate& from : {QDate(2022, 1, 1), QDate(1900, 1, 1)}) {
        report.date1()->setDate(from);
        // The report's query runs before the timer starts.
        report.SORGULA();
        // Names the file by start year: tatil-2022.xlsx and tatil-1900.xlsx.
        const QString file = folder.filePath(QStringLiteral("tatil-%1.xlsx").arg(from.year()));
        const bool peakReset = bench::resetPeak();
        const double before = bench::residentMb();
        const double cpu = bench::cpuSeconds();
        QElapsedTimer t;
        t.start();
        const bool written = report.exportTo(file);
        const double wall = ms(t) / 1000, processor = bench::cpuSeconds() - cpu, peak = bench::peakMb();
        // The rows exported: the statement's rows (it selects TNO twice, so it cannot be counted
        // as a derived table).
        qint64 rows = 0;
        // Counted after the timing by running the report's statement with its values again, so the
        // count adds nothing to the figure.
        for (QSqlQuery q = db::run(connection, report.statement().text, report.statement().values); q.next();)
            ++rows;
        std::printf("%7lld rows: export %6.2f s, processor %5.2f s, %.1f MB file; resident %.0f MB before, "
                    "peak %.0f MB%s%s\n",
                    rows, wall, processor, QFileInfo(file).size() / 1048576.0, before, peak,
                    peakReset ? "" : " (peak since start)", written ? "" : " FAILED");
    }
    return 0;
}
