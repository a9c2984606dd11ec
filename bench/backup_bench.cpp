// Times the program's backup and restore (`derivo --backup DATABASE FILE` and `derivo --restore
// FILE NEWDATABASE`, the engine's services as the file-check window also runs them) next to the
// engine's own command-line tool gbak on the same file, each as a process of its own (an embedded
// engine holds a database for its process alone): a register of 200,000 holders and 400,000 licences (or the
// counts given: holders licences). Each figure is the best of three runs. Prints figures; asserts nothing.
//
// DERIVO_BENCH_DB=/folder/name.gdb keeps the database: made and filled when missing, reused
// otherwise. Without it it lives in a temporary folder for the run.
#include "licence_data.h"

#include <db/connection.h>
#include <db/firebird_environment.h>
#include <db/schema.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

double best(const std::function<void()>& before, const std::function<void()>& run) {
    double fastest = 1e9;
    for (int i = 0; i < 3; ++i) {
        before();
        QElapsedTimer t;
        t.start();
        run();
        fastest = std::min(fastest, t.elapsed() / 1000.0);
    }
    return fastest;
}

void runProcess(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(-1) || p.exitCode() != 0)
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
}

void gbak(const QStringList& arguments) {
    runProcess(QStringLiteral("gbak"),
               arguments + QStringList{QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                       QStringLiteral("-password"), QStringLiteral("MERV")});
}

void derivo(const QStringList& arguments) {
    runProcess(QStringLiteral(DERIVO_PROGRAM), arguments);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int holders = argc > 1 ? QByteArray(argv[1]).toInt() : 200000;
    const int licences = argc > 2 ? QByteArray(argv[2]).toInt() : 400000;
    db::prepareFirebirdEnvironment(); // the same lock folder for gbak, which inherits it

    if (argc > 4 && QByteArray(argv[3]) == "--fill") {
        const QString path = QString::fromLocal8Bit(argv[4]);
        db::createDatabase(path);
        db::Connection c;
        c.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
        bench::fillLicences(c, holders, licences);
        return 0;
    }
    QTemporaryDir folder;
    const QString kept = qEnvironmentVariable("DERIVO_BENCH_DB");
    const QString path = kept.isEmpty() ? folder.path() + QStringLiteral("/DERIVO.GDB") : kept;
    if (kept.isEmpty() || !QFileInfo::exists(kept)) {
        QElapsedTimer t;
        t.start();
        runProcess(QCoreApplication::applicationFilePath(),
                   {QString::number(holders), QString::number(licences), QStringLiteral("--fill"), path});
        std::printf("generated %d holders, %d licences: %.1f s\n", holders, licences, t.elapsed() / 1000.0);
    }
    std::printf("database %s: %.1f MB\n", qPrintable(path), QFileInfo(path).size() / 1048576.0);

    const QString programBackup = folder.filePath(QStringLiteral("program.fbk"));
    const QString toolBackup = folder.filePath(QStringLiteral("gbak.fbk"));
    const QString programRestored = folder.filePath(QStringLiteral("program.gdb"));
    const QString toolRestored = folder.filePath(QStringLiteral("gbak.gdb"));

    const double backup = best([&] { QFile::remove(programBackup); },
                               [&] {
                                   derivo({QStringLiteral("--backup"), path, programBackup});
                               });
    const double toolBackupTime = best([&] { QFile::remove(toolBackup); },
                                       [&] {
                                           gbak({QStringLiteral("-b"), path, toolBackup});
                                       });
    std::printf("backup : program %6.2f s   gbak %6.2f s   ratio %.2f   (%.1f MB / %.1f MB)\n", backup,
                toolBackupTime, backup / toolBackupTime, QFileInfo(programBackup).size() / 1048576.0,
                QFileInfo(toolBackup).size() / 1048576.0);

    const double restore = best([&] { QFile::remove(programRestored); },
                                [&] {
                                    derivo({QStringLiteral("--restore"), programBackup, programRestored});
                                });
    const double toolRestoreTime = best([&] { QFile::remove(toolRestored); },
                                        [&] {
                                            gbak({QStringLiteral("-c"), toolBackup, toolRestored});
                                        });
    std::printf("restore: program %6.2f s   gbak %6.2f s   ratio %.2f\n", restore, toolRestoreTime,
                restore / toolRestoreTime);
    return 0;
}
