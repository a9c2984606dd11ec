#pragma once

#include <QString>

namespace db {
struct ConnectionParams;
}

namespace app {

// The outcome of a command-line action (`derivo --create-database`, `--backup`, `--restore`): the process's
// exit status and the line it prints (on standard output when the status is 0, else on standard error).
struct CommandResult {
    int status = 0;
    QString text;
};

// Exit statuses of the command-line actions.
enum CommandStatus {
    kDone = 0,
    kFailed = 1,       // the engine refused (the text names why)
    kWrongUsage = 2,   // options that do not go together
    kTargetExists = 3, // something already has the database's name (file, folder, link)
    kServerPath = 4,   // a path with ":", which the engine reads as host:path
};

// Creates a local database file at `path` and points this workstation's settings at it. Checks
// the target before anything is made; on any failure nothing is left behind (no file, no
// folder made for it).
CommandResult createDatabaseCommand(const QString& path, bool demo);

// `derivo --backup DOSYA` / `derivo --backup VERITABANI DOSYA`: the engine's backup of the
// database VERITABANI (a local path or host:path), by default the one this workstation's settings
// point at, into DOSYA (on a server: a path on the server). Refuses an existing local file; done
// only when the engine reported the backup complete and a local file holds it.
CommandResult backupCommand(const QString& file, const QString& database = {});

// `derivo --restore YEDEK HEDEF`: a new local database HEDEF from the backup YEDEK, by the rules
// of a creation (the same refusals of the target; nothing left behind). The workstation's
// settings are not changed.
CommandResult restoreCommand(const QString& backup, const QString& target);

// `derivo --create-indexes [VERITABANI]`: the program's own indexes the database VERITABANI (a local
// path or host:path; by default the one this workstation's settings point at) lacks are created,
// as "İndex Kontrol" of the file-check window does, for an administrator's script after an
// upgrade; then the tables the triggers keep are made where missing and filled anew
// (db::createKeptTables). The text lists each index and table made, left out or refused; the status
// is kDone only when every index and kept table of the program is present and filled afterwards.
CommandResult createIndexesCommand(const QString& database = {});

// The database a command names (a local path, made absolute, or host:path), else the one this
// workstation's settings point at, with the settings' user.
db::ConnectionParams commandDatabase(const QString& database);

} // namespace app
