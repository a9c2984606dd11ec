#include "test_paths.h"

#include <QApplication>
#include <QFile>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Widgets are tested without a display; the environment may say otherwise for a look.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("TEZU"));
    QApplication::setApplicationName(QStringLiteral("DERIVO"));
    // The embedded engine's locks and the settings store stay inside this run's own folder.
    qputenv("FIREBIRD_LOCK", QFile::encodeName(tests::newFolder(QStringLiteral("fblock"))));
    tests::freshSettingsStore();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
