#pragma once

#include <db/institution_settings.h>
#include <db/workstation_settings.h>
#include <ui/rights.h>

#include <QDate>
#include <QPixmap>
#include <functional>

namespace db {
class Connection;
}

namespace ui {

class MessageService;

// The current and chosen holder and licence. Windows answer their openers through typed results
// (`pick()`, `openNew()`/`openChange()`); these values only remember what was last worked on.
struct HandOff {
    int currentSicil = 0;    // current sicil number
    int selectedSicil = 0;   // sicil number chosen in the search
    int currentLicence = 0;  // current licence record number (KAYNO)
};

// What every window of the program shares: the connection, the workstation and institution
// settings, the signed-in user, the hand-off values, the institution pictures and the message
// service. Owned by the program entry and passed to each window's constructor.
struct AppContext {
    AppContext(db::Connection& c, db::RegistryKey& r, MessageService& m) : connection(c), registry(r), messages(m) {}

    db::Connection& connection;
    db::RegistryKey& registry;
    MessageService& messages;

    db::WorkstationSettings settings;
    db::InstitutionSettings institution;
    QString userName = QStringLiteral("TEZU"); // the text the main window shows in LUSR
    QString userFullName;
    int userNumber = 0;     // USERS.HNO of the signed-in user
    RightsTable rights;     // the signed-in user's rights lookup
    Rights lastRights;      // the last lookup's result
    HandOff handOff;
    QString lastOpenError;  // why the database did not open at start, for the first-run dialog
    QPixmap logo;   // institution emblem for the certificates
    QPixmap border; // document border for the certificates

    // Seams for tests: today's date and time, and the process's current directory.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    QString currentFolder;
};

} // namespace ui
