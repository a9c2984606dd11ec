// Times the licence list, the licence picker and the certificate on two registers side by side:
// 1,000,000 licences with 400,000 holders and a tenth of that (or the counts given, and their
// tenth). Every figure is printed for both sizes with their ratio: a flat figure stays near 1, one
// that grows with the register near 10. The list's figures run on the newest year as the window
// opens on it (each filter, each sort, searches of two to four letters), then over all years.
// Each figure is the median of five runs after a warm-up run, up to the first screen of rows.
// Prints figures; asserts nothing.
//
// DERIVO_BENCH_DB=/folder/name.gdb keeps the databases as /folder/name-<licences>.gdb: made and
// filled when missing, reused otherwise. Without it they live in a temporary folder for the run.
#include "licence_data.h"
#include "list_timing.h"
#include "silent_messages.h"

#include <db/connection.h>
#include <db/schema.h>
#include <db/statements.h>
#include <licences/certificates.h>
#include <licences/licence_store.h>
#include <reports/engine/prepare.h>
#include <reports/licence_list.h>
#include <reports/licence_list_model.h>
#include <reports/licence_picker.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using bench::SilentMessages;

// Converts nanoseconds to fractional milliseconds, as in the holiday bench.
double ms(QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// One register: its database, connection, context and the two windows.
struct Register {
    // Kept for the header line and to choose the licence read for the certificate.
    int licences = 0;
    // Each register passes its own name, "small" or "large", so the two registers keep separate
    // connections.
    db::Connection connection;
    db::RegistryKey registry;
    SilentMessages messages;
    // Built in the constructor body, after the connection is open. Declared after the connection,
    // they are destroyed before it: picker, list, then context.
    std::unique_ptr<ui::AppContext> context;
    std::unique_ptr<reports::TFRMISACLST> list;
    std::unique_ptr<reports::TFRMISACLST1> picker;

    Register(const QString& name, int licences_, int holders, const QString& folder)
        : licences(licences_), connection(name) {
        const QString kept = qEnvironmentVariable("DERIVO_BENCH_DB");
        // Without the variable the file is small.GDB or large.GDB in the run's temporary folder.
        QString path = folder + QStringLiteral("/%1.GDB").arg(name);
        if (!kept.isEmpty()) {
            const QFileInfo info(kept);
            // For /data/derivo.gdb, the large default gives /data/derivo-1000000.gdb and the small
            // one /data/derivo-100000.gdb.
            path = info.path() + QLatin1Char('/') + info.completeBaseName() +
                   QStringLiteral("-%1.").arg(licences) + info.suffix();
        }
        // Reused only under the variable; a temporary-folder database is always made and filled.
        const bool reuse = !kept.isEmpty() && QFileInfo::exists(path);
        if (!reuse) db::createDatabase(path);
        connection.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
        if (!reuse) {
            QElapsedTimer t;
            t.start();
            bench::fillLicences(connection, holders, licences);
            std::printf("generated %d licences, %d holders in %s: %.1f s\n", licences, holders,
                        qPrintable(path), ms(t) / 1000);
        } else {
            std::printf("reused %s\n", qPrintable(path));
        }
        context = std::make_unique<ui::AppContext>(connection, registry, messages);
        // Both registers get the settings year 2026, the year also used for the next-number
        // figure.
        context->settings.YIL = QStringLiteral("2026");
        list = std::make_unique<reports::TFRMISACLST>(*context);
        list->resize(1000, 640);
        picker = std::make_unique<reports::TFRMISACLST1>(*context);
        picker->resize(900, 560);
    }
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // A non-numeric argument becomes 0 through atoi.
    const int licences = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int holders = argc > 2 ? std::atoi(argv[2]) : 400000;
    QTemporaryDir folder;
    // The small register takes a tenth by integer division: the defaults give 100,000 licences and
    // 40,000 holders.
    Register small(QStringLiteral("small"), licences / 10, holders / 10, folder.path());
    Register large(QStringLiteral("large"), licences, holders, folder.path());
    // Small first and large second; the figures print in this order and the ratio divides large by
    // small.
    Register* const both[] = {&small, &large};

    // DERIVO_BENCH_SHOW=/folder/prefix: shows the list of the full register on the screen (run
    // under xvfb-run for a real window), times each step until painted and saves each screen as
    // prefix-<step>.png, then ends without the figures.
    if (const QString show = qEnvironmentVariable("DERIVO_BENCH_SHOW"); !show.isEmpty()) {
        // Show mode uses only the large register and ends before any figure.
        reports::TFRMISACLST& list = *large.list;
        // Repaints and processes events, so each time runs until the change is on screen. It then
        // saves the window as prefix-name.png.
        const auto step = [&](const char* name, const std::function<void()>& change) {
            QElapsedTimer e;
            e.start();
            change();
            list.repaint();
            QApplication::processEvents();
            std::printf("%-40s %8.1f ms until painted\n", name, ms(e));
            list.grab().save(show + QStringLiteral("-%1.png").arg(QLatin1String(name)));
        };
        step("open", [&] { list.show(); });
        // Index 4 is the workplace name sort.
        step("sort-workplace-name", [&] { list.sortBox()->setCurrentIndex(4); });
        step("search-MEHM", [&] {
            list.sortBox()->setCurrentIndex(0);
            list.searchText()->setText(QStringLiteral("MEHM"));
            list.SORGULA();
        });
        step("scroll-down", [&] {
            // Twenty scroll positions, 0, 30 and so on up to 570, taken one after another within
            // one timed step.
            for (int page = 0; page < 20; ++page)
                list.findChild<QTableView*>()->verticalScrollBar()->setValue(page * 30);
        });
        return 0;
    }

    std::printf("\n%-58s %10d %10d %7s\n", "figure (ms, median of 5; first screen)", small.licences,
                large.licences, "ratio");
    // A figure: `step` on each register after `reset`, the grid `shown` of the register.
    using Step = std::function<void(Register&)>;
    // picker chooses whether the picker's model or the list's is timed and counted. An empty reset
    // is passed as an empty std::function, so median gets no reset.
    const auto figure = [&](const char* what, const Step& step, const Step& reset, bool picker = false) {
        double t[2];
        int rows[2];
        for (int i = 0; i < 2; ++i) {
            Register& r = *both[i];
            const QAbstractItemModel* shown =
                picker ? static_cast<QAbstractItemModel*>(r.picker->model()) : r.list->model();
            // Only the wall time, .first, is kept; the processor time is dropped here.
            t[i] = bench::median([&] { step(r); },
                                 reset ? std::function<void()>([&] { reset(r); }) : std::function<void()>(),
                                 shown)
                       .first;
            rows[i] = shown->rowCount();
        }
        // The ratio is large over small: near 1 for a flat figure, near 10 for one that grows with
        // the register.
        std::printf("%-58s %10.1f %10.1f %6.2fx  (rows fetched %d / %d)\n", what, t[0], t[1], t[1] / t[0],
                    rows[0], rows[1]);
        // This bench sets no line buffering on stdout, so each line is flushed as soon as its
        // figure is done.
        std::fflush(stdout);
    };
    const auto text = [](QComboBox* box, const char* item) { box->setCurrentText(QString::fromUtf8(item)); };
    // Puts a box back between runs without querying: only the measured step queries.

    std::printf("-- licence list, on the newest year\n");
    figure("open on the newest year (activation, with the boxes)", [](Register& r) { r.list->activate(); },
           {});
    figure("year box alone",
           [](Register& r) {
               // A fresh box each run, so only filling it with years is timed.
               QComboBox box;
               reports::fillWithYears(&box, *r.context);
           },
           {});
    figure(
        "filter: neighbourhood MAHALLE 5",
        [&](Register& r) { text(r.list->neighbourhoodBox(), "MAHALLE 5"); },
        [](Register& r) { bench::quiet(r.list->neighbourhoodBox(), 0); });
    // Set on both registers directly, so the street figure runs inside MAHALLE 5.
    text(small.list->neighbourhoodBox(), "MAHALLE 5");
    text(large.list->neighbourhoodBox(), "MAHALLE 5");
    figure(
        "filter: street CADDE 5-5 (in MAHALLE 5)",
        [&](Register& r) { text(r.list->streetBox(), "CADDE 5-5"); },
        [](Register& r) { bench::quiet(r.list->streetBox(), 0); });
    // Neighbourhood cleared so later filters run over the whole register.
    for (Register* r : both)
        r->list->neighbourhoodBox()->setCurrentIndex(0);
    figure(
        "filter: workplace type", [&](Register& r) { text(r.list->typeBox(), "İŞYERİ TÜRÜ 5"); },
        [](Register& r) { bench::quiet(r.list->typeBox(), 0); });
    for (Register* r : both)
        r->list->typeBox()->setCurrentIndex(0);
    // Index 1 is "Açık" and index 2 is "Kapalı"; the reset returns each to 0.
    figure(
        "filter: status Açık", [](Register& r) { r.list->statusBox()->setCurrentIndex(1); },
        [](Register& r) { bench::quiet(r.list->statusBox(), 0); });
    figure(
        "filter: status Kapalı", [](Register& r) { r.list->statusBox()->setCurrentIndex(2); },
        [](Register& r) { bench::quiet(r.list->statusBox(), 0); });
    for (Register* r : both)
        r->list->statusBox()->setCurrentIndex(0);
    const char* const sorts[] = {"Ruhsat No", "İşyeri Türü", "Adı,Soyadı", "Mahalle", "İşyeri Ünvanı"};
    // As in the holiday bench, sort 0 resets to 1 and the others to 0, so every measured step
    // changes the box.
    for (int sort = 0; sort < 5; ++sort)
        figure(
            qPrintable(QStringLiteral("sort: %1").arg(QString::fromUtf8(sorts[sort]))),
            [sort](Register& r) { r.list->sortBox()->setCurrentIndex(sort); },
            [sort](Register& r) { bench::quiet(r.list->sortBox(), sort == 0 ? 1 : 0); });
    for (Register* r : both)
        r->list->sortBox()->setCurrentIndex(0);
    // by and typed are copied into the step, which sets the search field and runs SORGULA itself;
    // no reset is needed.
    const auto search = [&](const char* what, int by, const char* typed) {
        figure(what,
               [=](Register& r) {
                   r.list->searchByBox()->setCurrentIndex(by);
                   r.list->searchText()->setText(QString::fromUtf8(typed));
                   r.list->SORGULA();
               },
               {});
    };
    search("search: holder name \"ME\"", 0, "ME");
    search("search: holder name \"MEH\"", 0, "MEH");
    search("search: holder name \"MEHM\"", 0, "MEHM");
    search("search: workplace name \"KA\"", 1, "KA");
    search("search: workplace name \"KAY\"", 1, "KAY");
    search("search: workplace name \"KAYA\"", 1, "KAYA");
    search("search: workplace name \"%TİC\" (wildcard)", 1, "%TİC");
    for (Register* r : both)
        r->list->searchText()->clear();

    std::printf("-- licence list, all years (\"TÜMÜ\")\n");
    // Index 0 is all years; from here the figures read the whole register.
    for (Register* r : both)
        r->list->yearBox()->setCurrentIndex(0);
    // Only two sorts over all years: by number (0) and by workplace name (4).
    for (int sort : {0, 4})
        figure(
            qPrintable(QStringLiteral("sort: %1").arg(QString::fromUtf8(sorts[sort]))),
            [sort](Register& r) { r.list->sortBox()->setCurrentIndex(sort); },
            [sort](Register& r) { bench::quiet(r.list->sortBox(), sort == 0 ? 1 : 0); });
    for (Register* r : both)
        r->list->sortBox()->setCurrentIndex(0);
    // Longer search texts than in the newest-year block.
    search("search: holder name \"MEHM\"", 0, "MEHM");
    search("search: holder name \"MEHMET1\"", 0, "MEHMET1");
    search("search: workplace name \"KAYA\"", 1, "KAYA");
    search("search: workplace name \"KAYA TİCARET 1\"", 1, "KAYA TİCARET 1");
    for (Register* r : both)
        r->list->searchText()->clear();

    std::printf("-- licence picker\n");
    // The trailing true makes figure time and count the picker's model.
    figure(
        "open on the newest year (activation, with the boxes)", [](Register& r) { r.picker->activate(); }, {},
        true);
    // Its resets call setCurrentIndex directly rather than bench::quiet.
    figure(
        "year: newest", [](Register& r) { r.picker->yearBox()->setCurrentIndex(1); },
        [](Register& r) { r.picker->yearBox()->setCurrentIndex(0); }, true);
    figure(
        "workplace type", [&](Register& r) { text(r.picker->typeBox(), "İŞYERİ TÜRÜ 5"); },
        [](Register& r) { r.picker->typeBox()->setCurrentIndex(0); }, true);
    for (Register* r : both)
        r->picker->typeBox()->setCurrentIndex(0);
    // Picks the middle item: a box of 40,001 items gives index 20,000.
    figure(
        "holder name (a holder of the middle of the box)",
        [](Register& r) { r.picker->holderBox()->setCurrentIndex(r.picker->holderBox()->count() / 2); },
        [](Register& r) { r.picker->holderBox()->setCurrentIndex(0); }, true);

    std::printf("-- licence\n");
    // Times proposeNumber for 2026, the settings year set on both registers.
    figure("next number of the newest year",
           [](Register& r) { licences::proposeNumber(r.connection, QStringLiteral("2026")); }, {});
    figure("certificate read and prepared for preview",
           [](Register& r) {
               licences::CertificateInput in;
               // Reads the licence numbered half the register: 50,000 in the small one and 500,000
               // in the large one with the defaults. The holder is read through its TEKSICNO.
               in.licence = licences::readLicence(r.connection, r.licences / 2);
               in.holder = licences::readPerson(r.connection, in.licence.number(QStringLiteral("TEKSICNO")));
               in.institutionName = QStringLiteral("ÖRNEKKÖY BELEDİYESİ");
               in.workingYear = QStringLiteral("2026");
               in.address = QStringLiteral("MAHALLE 1, CADDE 1-1  ÇANKAYA/ANKARA");
               reports::engine::Layout layout = licences::licenceCertificate(in);
               // The prepared result is not used; only the time of reading and preparing is
               // measured.
               const auto prepared = reports::engine::prepare(layout);
           },
           {});
    return 0;
}
