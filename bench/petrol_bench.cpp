// Times the petrol-station licence window on a register of 400,000 licences (or the count given)
// where every twentieth licence is a petrol station with three depots: opening a petrol licence
// for change with its depots, saving it with three changed depots, and the certificate's first
// page (save, fill, lay out and draw the page as the preview shows it). Each figure is the median
// of five runs on different licences after a warm-up run. Prints figures; asserts nothing.
//
// DERIVO_BENCH_DB=/folder/name.gdb keeps the database (see bench::openLicenceDatabase); its petrol
// stations and depots are added when it has no depots yet.
#include "licence_data.h"
#include "list_timing.h"
#include "silent_messages.h"

#include <db/connection.h>
#include <db/statements.h>
#include <licences/depot_grid.h>
#include <licences/petrol_form.h>
#include <reports/engine/layout.h>
#include <reports/engine/prepare.h>
#include <reports/engine/report_output.h>
#include <ui/app_context.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Every twentieth licence becomes a petrol station with three depots.
void addPetrolStations(db::Connection& c, int licences) {
    db::UpdateTransaction t(c);
    db::run(c, QStringLiteral("UPDATE ISACMA SET TUR='2' WHERE MOD(KAYNO,20)=0"));
    QSqlQuery d = db::prepare(
        c, QStringLiteral("INSERT INTO DEPO (DKOD,KAYNO,DNO,DADI,HACIM,BRM) VALUES (?,?,?,?,?,'Lt.')"));
    int key = 0;
    for (int kayno = 20; kayno <= licences; kayno += 20)
        for (int n = 1; n <= 3; ++n)
            db::exec(d, {++key, kayno, n,
                         n == 1 ? QStringLiteral("BENZİN") : QStringLiteral("MOTORİN %1").arg(n),
                         QString::number(10000 * n)});
    t.commit();
    for (const char* index : {"IX_DEPO_KAYNO_DNO", "IX_DEPO_DKOD_DESC", "PK_DEPO"})
        db::run(c, QStringLiteral("SET STATISTICS INDEX ") + QLatin1String(index));
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless a platform is asked for (xvfb-run with QT_QPA_PLATFORM=xcb shows it).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int licences = argc > 1 ? std::atoi(argv[1]) : 400000;
    QTemporaryDir folder;
    db::Connection connection(QStringLiteral("petrol"));
    bench::openLicenceDatabase(connection, folder.path(), licences);
    QSqlQuery depots = db::run(connection, QStringLiteral("SELECT COUNT(*) FROM DEPO"));
    if (depots.next() && depots.value(0).toInt() == 0) {
        QElapsedTimer t;
        t.start();
        addPetrolStations(connection, licences);
        std::printf("made every twentieth licence a petrol station with 3 depots in %.1f s\n",
                    t.nsecsElapsed() / 1e9);
    }
    db::RegistryKey registry;
    bench::SilentMessages messages;
    ui::AppContext context(connection, registry, messages);
    context.settings.YIL = QStringLiteral("2026");
    double firstPage = 0;
    licences::LicenceFormSteps steps;
    double draw = 0;
    int depotLines = 0;
    steps.showReport = [&](reports::engine::Layout& l) {
        QElapsedTimer e;
        e.start();
        const reports::engine::RenderedReport r = reports::engine::prepare(l);
        const QImage page = reports::engine::renderPage(r, 0, 96);
        draw = e.nsecsElapsed() / 1e6;
        depotLines = 0;
        for (int n = 1; n <= 8; ++n)
            depotLines += l.item(QStringLiteral("DNO%1").arg(n)).visible ? 1 : 0;
        if (page.isNull()) std::fprintf(stderr, "no page drawn\n");
    };
    licences::TFRMISACBIL1 form(context, steps);
    form.resize(1000, 760);
    // Petrol licences spread over the register.
    const auto licence = [&](int run) { return 20 * (1 + (licences / 20 - 1) * (run + 1) / 7); };

    const double open = bench::medianMs(5, [&](int run) { form.openChange(licence(run)); });
    const double save = bench::medianMs(5, [&](int run) {
        form.openChange(licence(run));
        licences::DepotGrid* grid = form.depots();
        for (int row = 0; row < 3; ++row)
            grid->item(row, 1)->setText(QStringLiteral("DEPO %1-%2").arg(run).arg(row));
        form.KAYIT();
    });
    // The save alone: the same step timed without the opening.
    const double saveAlone = bench::medianMs(
        5, [&](int) { form.KAYIT(); },
        [&](int run) {
            form.openChange(licence(run));
            licences::DepotGrid* grid = form.depots();
            for (int row = 0; row < 3; ++row)
                grid->item(row, 1)->setText(QStringLiteral("DEPO %1+%2").arg(run).arg(row));
        });
    firstPage = bench::medianMs(5, [&](int run) {
        form.openChange(licence(run));
        form.printLicence();
    });
    // The print alone.
    const double printAlone = bench::medianMs(
        5, [&](int) { form.printLicence(); }, [&](int run) { form.openChange(licence(run)); });
    std::printf("licences %d, petrol stations %d, depots %d\n", licences, licences / 20, 3 * (licences / 20));
    std::printf("open a petrol licence for change with its depots: %.1f ms (goal < 150)\n", open);
    std::printf("save it with three changed depots:                %.1f ms (goal < 100)\n", saveAlone);
    std::printf("certificate, save to first page drawn:            %.1f ms (goal < 500)\n", printAlone);
    std::printf("  of which laying out and drawing the page:      %.1f ms (%d depot lines)\n", draw,
                depotLines);
    std::printf("(open + save %.1f ms, open + certificate %.1f ms)\n", save, firstPage);
    return 0;
}
