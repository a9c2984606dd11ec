// Several workstations on one Firebird server under load. Starts a private server (the tests'
// one), fills a database with 200,000 holders and 400,000 licences (or the counts given), then
// runs ten workstation processes (or the number given) for 60 seconds each (or the seconds
// given), each repeating a clerk's mix: a holder search keystroke (the statement read 30 rows
// far, and as the search window's rows model runs it), opening and saving a licence,
// proposing a number and storing a new licence with it, opening the licence list. Prints
// operations per second, the 50th/95th/99th percentile of each operation, and the final check:
// licence rows equal the stored ones, no duplicate numbers, no row naming a missing holder, the
// engine's validation clean. Asserts nothing.
//   load_bench [seconds] [workstations] [holders] [licences]
// DERIVO_BENCH_DB names a filled database file to keep and reuse (as in licence_bench).
#include "licence_data.h"
#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>
#include <licences/licence_store.h>
#include <registry/search_statement.h>
#include <registry/sicil_rows_model.h>
#include <reports/licence_list_statement.h>
#include <support/firebird_server.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The surnames of the holders the shared fill makes (licence_data.cpp): the searches type them.
const QStringList kLast = {"YILMAZ", "ÖZTÜRK", "ÇAĞLAR", "GÜNDOĞDU", "IŞIK",
                           "KOÇ",    "KAYA",   "DEMİR",  "ŞAHİN",    "ÇELİK"};

double ms(const QElapsedTimer& t) {
    return t.nsecsElapsed() / 1e6;
}

// One workstation: prints "op milliseconds" per finished operation and "stored N" at the end.
int workstation(const QString& name, int seconds, int licences) {
    db::Connection c(QStringLiteral("LOAD"));
    c.open({name, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
    QRandomGenerator random(quint32(QCoreApplication::applicationPid()));
    int stored = 0, failures = 0;
    QElapsedTimer run;
    run.start();
    const auto timed = [&](const char* op, const std::function<void()>& step) {
        QElapsedTimer t;
        t.start();
        try {
            step();
            std::printf("%s %.3f\n", op, ms(t));
        } catch (const db::DbError& e) {
            ++failures;
            std::fprintf(stderr, "%s: %s\n", op, qPrintable(e.text()));
        }
    };
    registry::SicilRowsModel shown(
        {registry::SicilRowsModel::Column::Number, registry::SicilRowsModel::Column::Description},
        QStringLiteral("Adı Soyadı"));
    while (run.elapsed() < seconds * 1000) {
        // A search keystroke: the surname typed so far.
        const QString surname = kLast[random.bounded(10)];
        const QString typed = surname.left(1 + random.bounded(surname.size()));
        timed("search", [&] {
            const auto s = registry::searchStatement(registry::BySurname, typed);
            QSqlQuery q = db::run(c, s->sql, s->params);
            for (int r = 0; r < 30 && q.next(); ++r) {
            }
        });
        // The same keystroke as the search window runs it: its rows model replaces the rows of
        // the keystroke before.
        timed("keystroke", [&] {
            const auto s = registry::searchStatement(registry::BySurname, typed);
            shown.run(c, s->sql, s->params);
        });
        // Open a licence and save it with a change.
        const int kayno = 1 + random.bounded(licences);
        timed("save", [&] {
            const licences::Licence read = licences::readLicence(c, kayno);
            licences::Licence l = read;
            l.set(QStringLiteral("ACIK"), QStringLiteral("YÜK %1").arg(random.bounded(100000)));
            licences::updateLicence(c, l, &read, true);
        });
        // Propose the year's next number and store a new licence with it.
        timed("propose", [&] { licences::proposeNumber(c, QStringLiteral("2026")); });
        timed("new", [&] {
            for (int attempt = 0; attempt < 10; ++attempt) {
                licences::Licence l;
                l.set(QStringLiteral("TUR"), QStringLiteral("1"));
                l.set(QStringLiteral("DURUM"), QStringLiteral("A"));
                l.set(QStringLiteral("YIL"), QStringLiteral("2026"));
                l.set(QStringLiteral("SNO"), licences::proposeNumber(c, QStringLiteral("2026")));
                l.set(QStringLiteral("TEKSICNO"), 1 + random.bounded(1000));
                l.set(QStringLiteral("ISKOD"), 1);
                l.set(QStringLiteral("UNVANI"), QStringLiteral("YÜK TİCARET"));
                if (licences::insertLicence(c, l) == licences::SaveOutcome::Saved) {
                    ++stored;
                    return;
                }
            }
        });
        // Open the licence list on the working year: the first screen of rows, read with the
        // statement the list window runs (the index walk named in its plan).
        timed("list", [&] {
            reports::LicenceListFilter f;
            f.year = QStringLiteral("2026");
            const reports::Statement s = reports::licenceListQuery(f, true);
            QSqlQuery q = db::run(c, s.text, s.values);
            for (int r = 0; r < 30 && q.next(); ++r) {
            }
        });
    }
    std::printf("stored %d\nfailed %d\n", stored, failures);
    std::fflush(stdout);
    return 0;
}

double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p / 100.0 * double(v.size())))];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 5 && QByteArray(argv[1]) == "--workstation")
        return workstation(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const int stations = argc > 2 ? std::atoi(argv[2]) : 10;
    const int holders = argc > 3 ? std::atoi(argv[3]) : 200000;
    const int licenceCount = argc > 4 ? std::atoi(argv[4]) : 400000;

    tests::FirebirdServer& server = tests::FirebirdServer::shared();
    const QString kept = qEnvironmentVariable("DERIVO_BENCH_DB");
    QString name = server.freshDatabase();
    const QString path = name.mid(name.indexOf(QLatin1Char(':')) + 1);
    if (!kept.isEmpty() && QFileInfo::exists(kept)) {
        QFile::remove(path);
        QFile::copy(kept, path);
    } else {
        // Filled through the server; kept for the next run when asked.
        QElapsedTimer t;
        t.start();
        db::Connection c(QStringLiteral("FILL"));
        c.open(server.params(name));
        bench::fillLicences(c, holders, licenceCount);
        db::setGenerator(c, QStringLiteral("GEN_TEKSICNO"), holders);
        c.close();
        std::printf("generated %d holders, %d licences: %.1f s\n", holders, licenceCount, ms(t) / 1000);
        if (!kept.isEmpty()) {
            server.stop();
            QFile::copy(path, kept);
            server.start();
        }
    }
    db::Connection check(QStringLiteral("CHECK"));
    check.open(server.params(name));
    const auto scalar = [&](const QString& sql) {
        QSqlQuery q = db::run(check, sql);
        return q.next() ? q.value(0).toLongLong() : -1;
    };
    const qint64 before = scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMA"));
    const qint64 maxKayno = scalar(QStringLiteral("SELECT MAX(KAYNO) FROM ISACMA"));
    check.close();

    std::vector<std::unique_ptr<QProcess>> procs;
    for (int i = 0; i < stations; ++i) {
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--workstation"), name, QString::number(seconds), QString::number(maxKayno)});
        procs.push_back(std::move(p));
    }
    QMap<QString, std::vector<double>> times;
    qint64 stored = 0, failed = 0;
    for (auto& p : procs) {
        p->waitForFinished(seconds * 1000 + 120000);
        for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() != 2) continue;
            if (f[0] == "stored")
                stored += f[1].toLongLong();
            else if (f[0] == "failed")
                failed += f[1].toLongLong();
            else
                times[QString::fromLatin1(f[0])].push_back(f[1].toDouble());
        }
    }
    std::printf("%d workstations, %d s, %d holders, %lld licences at the start\n", stations, seconds, holders,
                before);
    qint64 total = 0;
    for (auto it = times.begin(); it != times.end(); ++it) {
        std::vector<double>& v = it.value();
        total += qint64(v.size());
        std::printf("%-8s %8zu ops %7.1f/s   p50 %7.1f ms   p95 %7.1f ms   p99 %7.1f ms\n",
                    qPrintable(it.key()), v.size(), double(v.size()) / seconds, percentile(v, 50),
                    percentile(v, 95), percentile(v, 99));
    }
    std::printf("all      %8lld ops %7.1f/s, %lld failed\n", total, double(total) / seconds, failed);

    check.open(server.params(name));
    const qint64 after = scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMA"));
    const qint64 duplicates = scalar(QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT SNO,YIL FROM ISACMA GROUP BY SNO,YIL HAVING COUNT(*)>1)"));
    const qint64 orphans = scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMA I WHERE NOT EXISTS (SELECT 1 "
                                                 "FROM SICIL S WHERE S.TEKSICNO=I.TEKSICNO)"));
    check.close();
    std::printf(
        "check: licences %lld = %lld at the start + %lld stored: %s; duplicate numbers %lld; orphans %lld\n",
        after, before, stored, after == before + stored ? "yes" : "NO", duplicates, orphans);
    QProcess gfix;
    gfix.setProcessChannelMode(QProcess::MergedChannels);
    gfix.start(QStringLiteral("gfix"),
               {QStringLiteral("-v"), QStringLiteral("-full"), QStringLiteral("-n"), QStringLiteral("-user"),
                QStringLiteral("SYSDBA"), QStringLiteral("-password"), QStringLiteral("MERV"), name});
    gfix.waitForFinished(600000);
    const QByteArray out = gfix.readAll().trimmed();
    std::printf("validation (gfix -v -full): exit %d%s%s\n", gfix.exitCode(),
                out.isEmpty() ? ", nothing reported" : ": ", out.constData());
    return 0;
}
