// Test-only stand-in for a start of the program that is cut off like a power cut: it runs the
// version check (and with it the upgrade) on a database, or creates a new database, and ends
// itself with SIGKILL at the point that DERIVO_KILL_AT names.
//   kill_driver upgrade <database> [revenue]   DERIVO_KILL_AT=<step>:<n>, e.g. "18.002:5"
//   kill_driver create <database> [demo]       DERIVO_KILL_AT=create:<stage>
// DERIVO_KILL_AT=list prints every checkpoint instead.
// Exit status: 0 the database is current, 10 it was upgraded, 11 the program was refused,
// 12 the check failed, 13 no backup, 20 created, 1 an error (its text on standard error).
#include <db/connection.h>
#include <db/db_error.h>
#include <db/schema.h>
#include <db/schema_upgrade.h>

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

void killHere() {
    std::fflush(stdout);
    ::kill(::getpid(), SIGKILL);
}

class KillingObserver : public db::UpgradeObserver {
  public:
    explicit KillingObserver(QString at) : at_(std::move(at)) {}
    void inform(const QString& text) override { std::printf("%s\n", text.toUtf8().constData()); }
    void warn(const QString& text) override { std::printf("%s\n", text.toUtf8().constData()); }
    void checkpoint(const QString& version, int n) override {
        if (at_ == QLatin1String("list")) std::printf("checkpoint %s:%d\n", qPrintable(version), n);
        if (at_ == version + QLatin1Char(':') + QString::number(n)) killHere();
    }

  private:
    QString at_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: kill_driver upgrade|create <database> [revenue|demo]\n");
        return 1;
    }
    const QString at = qEnvironmentVariable("DERIVO_KILL_AT");
    const QString path = args.at(2);
    const QString extra = args.value(3);
    try {
        if (args.at(1) == QLatin1String("create")) {
            db::CreateOptions o;
            o.demo = extra == QLatin1String("demo");
            o.checkpoint = [&at](int stage) {
                if (at == QStringLiteral("create:") + QString::number(stage)) killHere();
            };
            db::createDatabase(path, o);
            return 20;
        }
        db::Connection c;
        c.open({path, QStringLiteral("SYSDBA"), QStringLiteral("MERV"), QStringLiteral("WIN1254")});
        KillingObserver observer(at);
        switch (db::VERKONT(c, extra == QLatin1String("revenue"), observer)) {
        case db::VersionCheck::GoOn:
            return 0;
        case db::VersionCheck::Upgraded:
            return 10;
        case db::VersionCheck::ProgramTooOld:
            return 11;
        case db::VersionCheck::Failed:
            return 12;
        case db::VersionCheck::NoBackup:
            return 13;
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.text().toUtf8().constData());
    }
    return 1;
}
