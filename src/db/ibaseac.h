#pragma once

#include "workstation_settings.h"

#include <QDate>
#include <QString>

namespace db {

class Connection;

struct OpenResult {
    WorkstationSettings settings;
    bool failed = false; // the database-open failure mark
    QString errorText;   // the refusal's text, for the system-definitions dialog and logs
};

// Opens the database from the workstation settings: reads and normalises the values, writes them
// back, derives the database name and password, and connects. A refused connection sets the
// failure mark instead of raising. `currentFolder` is the process's current directory.
OpenResult IBASEAC(RegistryKey& key, Connection& c, QDate today, const QString& currentFolder);

// The connection parameters that the settings stand for.
struct ConnectionParams;
ConnectionParams connectionParams(const WorkstationSettings& s);

} // namespace db
