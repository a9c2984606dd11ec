// A second process for the tests:
//   derivo_test_helper lock FOLDER   holds the program's single-instance lock in FOLDER
//   derivo_test_helper open PATH     holds the database file PATH open through the embedded engine
// It prints "held" or "busy"/"failed: <text>", then waits until its standard input closes.
#include <app/single_instance.h>
#include <db/connection.h>
#include <db/db_error.h>

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) return 2;
    const std::string mode = argv[1];
    const QString arg = QString::fromLocal8Bit(argv[2]);
    std::unique_ptr<app::SingleInstance> lock;
    db::Connection connection;
    if (mode == "lock") {
        lock = std::make_unique<app::SingleInstance>(QStringLiteral("DERIVO.EXE"), arg);
        std::puts(lock->acquire() ? "held" : "busy");
    } else if (mode == "open") {
        try {
            connection.open(
                {arg, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
            std::puts("held");
        } catch (const db::DbError& e) {
            std::printf("failed: %s\n", e.text().toLocal8Bit().constData());
        }
    } else {
        return 2;
    }
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
