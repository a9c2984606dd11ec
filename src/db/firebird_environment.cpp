/*
 * Readies the process for the Firebird client. The first call runs once through prepared: it
 * points FIREBIRD_LOCK at a folder of this user's own unless the variable is already set, and it
 * saves the current SIGINT and SIGTERM handlers in savedInt and savedTerm. restoreSignalHandling()
 * puts those handlers back after client calls. engineStatusText() turns a status vector into the
 * engine's text.
 */
#include "firebird_environment.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <csignal>
#include <ibase.h>
#include <mutex>
#include <unistd.h>

namespace db {

namespace {
struct sigaction savedInt;
struct sigaction savedTerm;
std::once_flag prepared;

QString lockFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(QString::fromLocal8Bit(runtime)).exists())
        return QString::fromLocal8Bit(runtime) + QStringLiteral("/derivo-firebird");
    // Without a runtime folder the user id keeps users apart, for example
    // /tmp/derivo-firebird-1000 for uid 1000.
    return QDir::tempPath() + QStringLiteral("/derivo-firebird-") + QString::number(getuid());
}
} // namespace

void prepareFirebirdEnvironment() {
    std::call_once(prepared, [] {
        if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
            const QString folder = lockFolder();
            QDir().mkpath(folder);
            qputenv("FIREBIRD_LOCK", QFile::encodeName(folder));
        }
        sigaction(SIGINT, nullptr, &savedInt);
        sigaction(SIGTERM, nullptr, &savedTerm);
    });
}

void restoreSignalHandling() {
    sigaction(SIGINT, &savedInt, nullptr);
    sigaction(SIGTERM, &savedTerm, nullptr);
}

QString engineStatusText(const std::intptr_t* status) {
    QStringList parts;
    char buffer[1024];
    const ISC_STATUS* p = status;
    // fb_interpret moves p past each message and returns 0 at the vector's end.
    while (fb_interpret(buffer, sizeof buffer, &p) > 0)
        parts << QString::fromLocal8Bit(buffer);
    return parts.join(QLatin1String(" - "));
}

} // namespace db
