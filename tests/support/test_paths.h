#pragma once

#include <QString>

namespace tests {

// A folder of this test program's own, removed when it ends.
QString scratchFolder();
// A new empty folder under the scratch folder.
QString newFolder(const QString& hint = QStringLiteral("t"));
// Points the per-user settings store at a new empty folder.
void freshSettingsStore();

QString helperProgram();
// The test-only program that runs an upgrade or a creation and kills itself at a chosen point.
QString killDriver();
QString sourceDir();

} // namespace tests
