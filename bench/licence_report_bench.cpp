// Times the licence report and summary windows at 400,000 licences (or the count given): the report
// window's first screen on the newest year, every single filter change and sort from there (the
// month over all years included), the summary grid under each filter (over every licence, then from
// the kept counts, with their fill and a licence's save with and without their trigger), the real TQRISACRAP
// of the whole list in the preview (first page, memory), and the spreadsheet export of the whole list. Prints
// figures with the machine's load; asserts nothing. DERIVO_BENCH_DB keeps the generated database for the next
// run (the licences get a class and a category here when they have none).
#include "licence_data.h"
#include "list_timing.h"
#include "memory.h"

#include <db/connection.h>
#include <db/kept_tables.h>
#include <db/statements.h>
#include <licences/licence_store.h>
#include <reports/engine/paged_report.h>
#include <reports/engine/report_preview.h>
#include <reports/licence_report.h>
#include <reports/licence_report_layouts.h>
#include <reports/licence_report_model.h>
#include <reports/licence_report_output.h>
#include <reports/licence_report_rows.h>
#include <reports/licence_summary.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/messages.h>
#include <ui/spreadsheet_export.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Messages go to the terminal: a bench run has nobody to answer them.
class PrintedMessages : public ui::MessageService {
  public:
    void show(Kind, const QString& text, const QString&) override {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool ask(const QString&, const QString&) override { return false; }
};

QString load() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2)
                                       : QStringLiteral("?");
}

struct Took {
    double ms, cpuMs;
};

// Runs `change` and returns the time until the grid has painted its first screen, and the
// processor time spent (the embedded engine runs in this process).
Took timed(QWidget* grid, const std::function<void()>& change) {
    QElapsedTimer t;
    t.start();
    const double cpu = bench::cpuSeconds();
    change();
    grid->repaint();
    return {double(t.elapsed()), (bench::cpuSeconds() - cpu) * 1000};
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 400000;

    QTemporaryDir folder;
    db::Connection c;
    bench::openLicenceDatabase(c, folder.path(), count);
    bool classless = false;
    {
        QSqlQuery none = db::run(c, QStringLiteral("SELECT FIRST 1 KAYNO FROM ISACMA WHERE SINIF IS NULL"));
        classless = none.next();
    }
    if (classless) {
        db::UpdateTransaction t(c);
        db::run(c, QStringLiteral("UPDATE ISACMA SET SINIF=MOD(KAYNO,3), SNF=1+MOD(KAYNO/3,2)"));
        t.commit();
    }
    QSqlQuery total = db::run(c, QStringLiteral("SELECT COUNT(*) FROM ISACMA"));
    total.next();
    std::printf("%d licences; load average at start %s\n", total.value(0).toInt(), qPrintable(load()));

    PrintedMessages messages;
    db::RegistryKey registry;
    ui::AppContext context(c, registry, messages);

    reports::TFRMISACRAP w(context);
    w.resize(1040, 660);
    QElapsedTimer t;
    const Took opened = timed(w.grid()->viewport(), [&] { w.show(); });
    std::printf("%-52s %7.0f ms  processor %5.0f ms  (year %s, %d rows fetched)\n",
                "report window: first screen on opening", opened.ms, opened.cpuMs,
                qPrintable(w.yearBox()->currentText()), w.model()->rowCount());
    const auto line = [&](const char* what, Took took) {
        std::printf("%-52s %7.0f ms  processor %5.0f ms  (%d rows fetched)\n", what, took.ms, took.cpuMs,
                    w.model()->rowCount());
    };
    const int newest = w.yearBox()->currentIndex();
    for (int s = 1; s < 4; ++s) {
        const QString name = QStringLiteral("sort \"%1\"").arg(w.sortBox()->itemText(s));
        line(qPrintable(name), timed(w.grid()->viewport(), [&] { w.sortBox()->setCurrentIndex(s); }));
    }
    line("sort back to \"Ruhsat No\"", timed(w.grid()->viewport(), [&] { w.sortBox()->setCurrentIndex(0); }));
    line("month \"Mart\" in the newest year",
         timed(w.grid()->viewport(), [&] { w.monthBox()->setCurrentIndex(3); }));
    line("year \"TÜMÜ\": March of every year",
         timed(w.grid()->viewport(), [&] { w.yearBox()->setCurrentIndex(0); }));
    line("month back to \"Tümü\": every licence",
         timed(w.grid()->viewport(), [&] { w.monthBox()->setCurrentIndex(0); }));
    line("year back to the newest",
         timed(w.grid()->viewport(), [&] { w.yearBox()->setCurrentIndex(newest); }));
    line("neighbourhood chosen",
         timed(w.grid()->viewport(), [&] { w.neighbourhoodBox()->setCurrentIndex(5); }));
    line("street chosen", timed(w.grid()->viewport(), [&] { w.streetBox()->setCurrentIndex(3); }));
    line("neighbourhood back to \"TÜMÜ\"",
         timed(w.grid()->viewport(), [&] { w.neighbourhoodBox()->setCurrentIndex(0); }));
    line("workplace type chosen", timed(w.grid()->viewport(), [&] { w.typeBox()->setCurrentIndex(7); }));
    line("workplace type back to \"TÜMÜ\"",
         timed(w.grid()->viewport(), [&] { w.typeBox()->setCurrentIndex(0); }));
    line("category \"Sıhhi Müessese\"",
         timed(w.grid()->viewport(), [&] { w.categoryBox()->setCurrentIndex(2); }));
    line("category back to \"TÜMÜ\"",
         timed(w.grid()->viewport(), [&] { w.categoryBox()->setCurrentIndex(0); }));
    line("status \"Kapalı\"", timed(w.grid()->viewport(), [&] { w.statusBox()->setCurrentIndex(2); }));
    line("status back to \"Tümü\"", timed(w.grid()->viewport(), [&] { w.statusBox()->setCurrentIndex(0); }));
    line("name \"KAYA\" + Enter", timed(w.grid()->viewport(), [&] {
             w.nameText()->setText(QStringLiteral("KAYA"));
             w.SORGULA();
         }));
    line("name cleared + Enter", timed(w.grid()->viewport(), [&] {
             w.nameText()->clear();
             w.SORGULA();
         }));
    line("date range 01.03.2020-31.03.2020", timed(w.grid()->viewport(), [&] {
             w.rangeBox()->setChecked(true);
             w.date1()->setDate(QDate(2020, 3, 1));
             w.date2()->setDate(QDate(2020, 3, 31));
             w.SORGULA();
         }));
    line("date range from 01.06.2026 (Tarih2 empty)", timed(w.grid()->viewport(), [&] {
             w.date1()->setDate(QDate(2026, 6, 1));
             w.date2()->clearDate();
             w.SORGULA();
         }));
    w.rangeBox()->setChecked(false);
    line("date range off", timed(w.grid()->viewport(), [&] { w.SORGULA(); }));

    // The summary, first as a database without filled kept counts reads it (the grouped statement
    // over every licence: an upgraded database not yet through "İndex Kontrol"), then with them.
    const auto summaryFigures = [&](const char* how) {
        reports::TFRMISACICM summary(context);
        const Took opened = timed(summary.grid()->viewport(), [&] { summary.show(); });
        std::printf("%-52s %7.0f ms  processor %5.0f ms  (%d types)\n",
                    qPrintable(QStringLiteral("summary %1: grid on opening").arg(QLatin1String(how))),
                    opened.ms, opened.cpuMs, summary.model()->rowCount());
        const char* names[] = {"Tümü", "Sıhhi Müesseseler", "Gayrısıhhi Müesseseler"};
        for (auto f : {reports::SummaryFilter::Sanitary, reports::SummaryFilter::NonSanitary,
                       reports::SummaryFilter::All}) {
            const Took took = timed(summary.grid()->viewport(), [&] { summary.setFilter(f); });
            std::printf("%-52s %7.0f ms  processor %5.0f ms\n",
                        qPrintable(QStringLiteral("summary %1: filter \"%2\"")
                                       .arg(QLatin1String(how), QString::fromUtf8(names[int(f)]))),
                        took.ms, took.cpuMs);
        }
        t.restart();
        summary.CIKIS();
        std::printf("%-52s %7.0f ms\n",
                    qPrintable(QStringLiteral("summary %1: leaving").arg(QLatin1String(how))),
                    double(t.elapsed()));
    };
    const QString kept = QString::fromLatin1(reports::kSummaryCounts);
    if (db::hasKeptTable(c, kept)) db::run(c, QStringLiteral("COMMENT ON TABLE ISACMASAY IS NULL"));
    summaryFigures("grouped");
    {
        t.restart();
        const db::KeptTablesResult made = db::createKeptTables(c);
        QSqlQuery rows = db::run(c, QStringLiteral("SELECT COUNT(*) FROM ISACMASAY"));
        rows.next();
        std::printf("%-52s %7.0f ms  (%s, %d rows)\n", "kept counts: made/filled as \"İndex Kontrol\" does",
                    double(t.elapsed()), made.failed.isEmpty() ? "filled" : "FAILED", rows.value(0).toInt());
    }
    summaryFigures("kept");
    // A licence's saves with the trigger and without it: a new licence, a change of class (two rows
    // of counts) and a change of another column (none).
    {
        licences::Licence l = licences::readLicence(c, 1000);
        int number = 900000;
        const auto saves = [&](const char* how) {
            const double added = bench::medianMs(41, [&](int) {
                licences::Licence copy = l;
                copy.set(QStringLiteral("SNO"), ++number);
                copy.set(QStringLiteral("KAYNO"), number);
                licences::insertLicence(c, copy);
            });
            const double classChanged = bench::medianMs(41, [&](int run) {
                l.set(QStringLiteral("SINIF"), QString::number(run % 3));
                licences::updateLicence(c, l);
            });
            const double otherChanged = bench::medianMs(41, [&](int run) {
                l.set(QStringLiteral("FAALIYET"), QStringLiteral("FAALİYET %1").arg(run));
                licences::updateLicence(c, l);
            });
            std::printf("licence save %-20s new %6.2f ms, class changed %6.2f ms, other column %6.2f ms\n",
                        how, added, classChanged, otherChanged);
        };
        // Twice each way, one after the other, to show how far the figures vary by themselves.
        for (int round = 0; round < 2; ++round) {
            db::run(c, QStringLiteral("ALTER TRIGGER ISACMASAY_ISACMA INACTIVE"));
            saves("without the trigger:");
            db::run(c, QStringLiteral("ALTER TRIGGER ISACMASAY_ISACMA ACTIVE"));
            saves("with the trigger:");
        }
        // The trigger was off meanwhile: the counts made anew.
        db::createKeptTables(c);
    }
    // Many saves later: leaving the summary collapses the rows of the counts.
    {
        db::run(c,
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 5000) DO BEGIN "
                               "UPDATE ISACMA SET SINIF=IIF(SINIF='0','1','0') WHERE KAYNO=1000+MOD(:I,50); "
                               "I = I + 1; END END"));
        QSqlQuery rows = db::run(c, QStringLiteral("SELECT COUNT(*) FROM ISACMASAY"));
        rows.next();
        std::printf("kept counts after 5,000 changes of class: %d rows\n", rows.value(0).toInt());
        summaryFigures("after many saves");
        rows = db::run(c, QStringLiteral("SELECT COUNT(*) FROM ISACMASAY"));
        rows.next();
        std::printf("kept counts after the summary was left: %d rows\n", rows.value(0).toInt());
        summaryFigures("after folding");
    }

    // The whole list (every year) in the preview, as "Yazdır" without a selection shows it.
    w.yearBox()->setCurrentIndex(0);
    {
        reports::LicenceReportRows rows(c, w.filter(), reports::hasReportPlanIndexes(c));
        reports::engine::Layout layout = reports::TQRISACRAP(&rows);
        bench::resetPeak();
        const double before = bench::residentMb();
        t.restart();
        reports::engine::ReportPreview preview(std::make_unique<reports::engine::PagedReport>(layout),
                                               messages);
        preview.show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        preview.view()->grab();
        std::printf("%-52s %7.0f ms  (resident %.0f MB before, peak %.0f MB; %d pages laid out)\n",
                    "TQRISACRAP of every licence: preview first page", double(t.elapsed()), before,
                    bench::peakMb(), preview.pages().pagesLaidOut());
        if (qEnvironmentVariableIsSet("DERIVO_BENCH_ALL_PAGES")) {
            t.restart();
            while (preview.pages().prepareNext()) {
            }
            std::printf("%-52s %7.0f ms  (%d pages, %d in memory, peak %.0f MB)\n",
                        "  ...every page prepared", double(t.elapsed()), preview.pages().preparedPages(),
                        preview.pages().pagesInMemory(), bench::peakMb());
        }
    }

    // The export of the whole list, as the spreadsheet button writes it.
    {
        const QString file = folder.filePath(QStringLiteral("liste.xlsx"));
        reports::LicenceReportRows rows(c, w.filter(), reports::hasReportPlanIndexes(c),
                                        reports::licenceReportSheetFields());
        bench::resetPeak();
        const double before = bench::residentMb();
        const double cpu = bench::cpuSeconds();
        t.restart();
        const spreadsheet::WriteResult r = spreadsheet::writeSheet(file, reports::licenceReportSheet(), rows);
        std::printf("%-52s %7.2f s   (%lld rows, processor %.2f s, resident %.0f MB before, peak %.0f MB, "
                    "%.1f MB file)%s\n",
                    "spreadsheet export of every licence", t.elapsed() / 1000.0, r.rows,
                    bench::cpuSeconds() - cpu, before, bench::peakMb(), QFileInfo(file).size() / 1048576.0,
                    r.written() ? "" : qPrintable(QStringLiteral(" FAILED: ") + r.error));
    }
    std::printf("load average at end %s\n", qPrintable(load()));
    w.CIKIS();
    return 0;
}
