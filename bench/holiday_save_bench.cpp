// Times saving a holiday working licence on a register of 400,000 workplace licences and 100,000
// holiday licences spread over ten calendar years (or the counts given): the store's save with
// both numbers automatic, the same with a typed serial number, a change of a stored row, and the
// holiday licence window's whole save step. Each figure is the median of 21 saves after a warm-up.
// Prints figures; asserts nothing.
#include "licence_data.h"
#include "list_timing.h"
#include "silent_messages.h"

#include <db/connection.h>
#include <db/schema.h>
#include <db/statements.h>
#include <holiday/holiday_form.h>
#include <holiday/holiday_store.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

using bench::SilentMessages;

constexpr int kYear = 2026;

double median(const std::function<void()>& step) {
    return bench::medianMs(21, [&](int) { step(); });
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int licences = argc > 1 ? std::atoi(argv[1]) : 400000;
    const int holidays = argc > 2 ? std::atoi(argv[2]) : 100000;
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/DERIVO.GDB");
    db::createDatabase(path);
    db::Connection connection(QStringLiteral("bench"));
    connection.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
    QElapsedTimer t;
    t.start();
    bench::fillLicences(connection, licences * 2 / 5, licences);
    bench::fillHolidays(connection, holidays, licences);
    std::printf("generated %d licences and %d holiday licences: %.1f s\n", licences, holidays,
                t.nsecsElapsed() / 1e9);

    int kayno = 1;
    const double automatic = median([&] {
        holiday::HolidayLicence h;
        h.KAYNO = ++kayno;
        h.TARIH = QDate(kYear, 6, 15);
        holiday::saveHolidayLicence(connection, h, kYear);
    });
    const double typed = median([&] {
        holiday::HolidayLicence h;
        h.KAYNO = ++kayno;
        h.SNO = 7;
        h.TARIH = QDate(kYear, 6, 15);
        holiday::saveHolidayLicence(connection, h, kYear);
    });
    // A holiday licence whose licence exists: an odd number (the fill leaves every fiftieth without one).
    holiday::HolidayLicence changed = *holiday::readHolidayLicence(connection, (holidays / 2) | 1);
    int receipt = 0;
    const double change = median([&] {
        changed.MAKNO = QString::number(++receipt);
        holiday::saveHolidayLicence(connection, changed, kYear);
    });

    db::RegistryKey registry;
    SilentMessages messages;
    ui::AppContext context(connection, registry, messages);
    holiday::HolidayFormSteps steps;
    steps.calendarYear = [] { return kYear; };
    holiday::TFRMTATILBIL form(context, steps);
    const double window = median([&] {
        form.startNew(++kayno);
        form.setFieldText(QStringLiteral("SNO"), QStringLiteral("0"));
        form.saveStep();
    });
    QSqlQuery count = db::run(connection, QStringLiteral("SELECT COUNT(*) FROM TATIL"));
    std::printf("holiday licences now %d\n", count.next() ? count.value(0).toInt() : 0);
    std::printf("save, numbers automatic:        %7.2f ms\n", automatic);
    std::printf("save, serial number typed:      %7.2f ms\n", typed);
    std::printf("save of a changed row:          %7.2f ms\n", change);
    std::printf("window: open new and save step: %7.2f ms\n", window);
    return 0;
}
