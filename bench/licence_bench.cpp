// Times the licence list and the certificate at 400,000 licences and 200,000 holders (or the
// counts given): opening the list on its newest year, a filter change, a sort change, a holder-name
// search, a workplace-name search, and preparing the certificate for the preview. Prints figures;
// asserts nothing. The generated database stays in a temporary folder for the run only.
#include "licence_data.h"

#include <db/connection.h>
#include <db/schema.h>
#include <db/statements.h>
#include <licences/certificates.h>
#include <licences/licence_store.h>
#include <reports/engine/prepare.h>
#include <reports/licence_list.h>
#include <reports/licence_list_model.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

class SilentMessages : public ui::MessageService {
public:
    void show(Kind, const QString& text, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    bool ask(const QString&, const QString&) override { return false; }
};

double ms(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int licences = argc > 1 ? std::atoi(argv[1]) : 400000;
    const int holders = argc > 2 ? std::atoi(argv[2]) : 200000;
    // DERIVO_BENCH_DB names a database file to keep: made and filled when missing, reused otherwise.
    QTemporaryDir folder;
    const QString kept = qEnvironmentVariable("DERIVO_BENCH_DB");
    const QString path = kept.isEmpty() ? folder.path() + QStringLiteral("/DERIVO.GDB") : kept;
    const bool reuse = !kept.isEmpty() && QFileInfo::exists(kept);
    if (!reuse) db::createDatabase(path);
    db::Connection c;
    c.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
    if (!reuse) {
        QElapsedTimer t;
        t.start();
        bench::fillLicences(c, holders, licences);
        std::printf("generated %d licences, %d holders: %.1f s\n", licences, holders, ms(t) / 1000);
    }

    db::RegistryKey registry;
    SilentMessages messages;
    ui::AppContext context(c, registry, messages);
    context.settings.YIL = QStringLiteral("2026");
    reports::TFRMISACLST list(context);
    list.resize(1000, 640);
    // Each figure is the best of three runs, the data cached by the first.
    const auto time = [&](const char* what, const std::function<void()>& step, const std::function<void()>& reset = {}) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            if (reset) reset();
            QElapsedTimer e;
            e.start();
            step();
            // The first screen: the grid's rows are read as the view paints them.
            for (int r = 0; r < std::min(30, list.model()->rowCount()); ++r)
                for (int col = 0; col < 7; ++col) list.model()->data(list.model()->index(r, col));
            best = std::min(best, ms(e));
        }
        std::printf("%-44s %8.1f ms  (%d rows in the first fetch)\n", what, best, list.model()->rowCount());
    };
    time("open on the newest year (activation)", [&] { list.activate(); });
    time("filter: workplace type", [&] { list.typeBox()->setCurrentIndex(5); }, [&] { list.typeBox()->setCurrentIndex(0); });
    list.typeBox()->setCurrentIndex(0);
    time("filter: status Kapalı", [&] { list.statusBox()->setCurrentIndex(2); }, [&] { list.statusBox()->setCurrentIndex(0); });
    list.statusBox()->setCurrentIndex(0);
    time("sort: İşyeri Ünvanı", [&] { list.sortBox()->setCurrentIndex(4); }, [&] { list.sortBox()->setCurrentIndex(0); });
    list.sortBox()->setCurrentIndex(0);
    list.yearBox()->setCurrentIndex(0);
    time("search: holder name \"MEHMET1\" (all years)", [&] {
        list.searchText()->setText(QStringLiteral("MEHMET1"));
        list.SORGULA();
    });
    list.searchByBox()->setCurrentIndex(1);
    time("search: workplace name \"KAYA TİCARET 1\" (all years)", [&] {
        list.searchText()->setText(QStringLiteral("KAYA TİCARET 1"));
        list.SORGULA();
    });
    QElapsedTimer y;
    y.start();
    QComboBox yearBox;
    reports::fillWithYears(&yearBox, context);
    std::printf("%-44s %8.1f ms  (%d items)\n", "of which the year box", ms(y), yearBox.count());
    QElapsedTimer d;
    d.start();
    QSqlQuery years = db::run(c, QStringLiteral("SELECT DISTINCT YIL FROM ISACMA ORDER BY YIL DESC"));
    while (years.next()) {
    }
    std::printf("%-44s %8.1f ms\n", "the same years by SELECT DISTINCT YIL", ms(d));
    QElapsedTimer n;
    n.start();
    const int next = licences::proposeNumber(c, QStringLiteral("2026"));
    std::printf("%-44s %8.1f ms  (%d)\n", "next number of the newest year", ms(n), next);

    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer e;
        e.start();
        licences::CertificateInput in;
        in.licence = licences::readLicence(c, licences / 2);
        in.holder = licences::readPerson(c, in.licence.number(QStringLiteral("TEKSICNO")));
        in.institutionName = QStringLiteral("ÖRNEKKÖY BELEDİYESİ");
        in.workingYear = QStringLiteral("2026");
        in.address = QStringLiteral("MAHALLE 1, CADDE 1-1  ÇANKAYA/ANKARA");
        reports::engine::Layout layout = licences::licenceCertificate(in);
        const auto prepared = reports::engine::prepare(layout);
        best = std::min(best, ms(e));
    }
    std::printf("%-44s %8.1f ms\n", "certificate read and prepared for preview", best);
    return 0;
}
