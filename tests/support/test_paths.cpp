/*
 * Gives the test program one temporary root, created on first use and removed when the program
 * ends, hands out numbered subfolders under it, and points the settings store at such a folder.
 */
#include "test_paths.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>

namespace tests {

QString scratchFolder() {
    // The static QTemporaryDir is created once and removes its folder when the program's statics
    // are destroyed.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/derivo-test-XXXXXX"));
    return dir.path();
}

QString newFolder(const QString& hint) {
    // One counter serves every hint, so names stay unique across hints, as in "db1" and "legacy2".
    static std::atomic<int> counter{0};
    const QString path = scratchFolder() + QLatin1Char('/') + hint + QString::number(++counter);
    QDir().mkpath(path);
    return path;
}

void freshSettingsStore() {
    const QString folder = newFolder(QStringLiteral("settings"));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

QString helperProgram() { return QStringLiteral(DERIVO_TEST_HELPER); }
QString killDriver() { return QStringLiteral(DERIVO_KILL_DRIVER); }
QString sourceDir() { return QStringLiteral(DERIVO_SOURCE_DIR); }

} // namespace tests
