#pragma once

class QCoreApplication;
class QTranslator;

namespace ui {

// Loads Qt's own Turkish translations (Debian's qt6-translations-l10n) into `application`, so that
// the standard dialogs and buttons (file and folder pickers, the print dialog, "OK", "Cancel")
// speak Turkish like the rest of the program. The installed translator (owned by `application`),
// or nullptr when the translations are not installed.
QTranslator* installQtTurkish(QCoreApplication& application);

} // namespace ui
