#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {

struct ConnectionParams;

// The engine's own backup, restore and validation, through the services manager of the client
// library: "service_mgr" of the embedded engine for a local file, "host:service_mgr" for a
// database on a server (the backup file is then a path on the server). Each call runs to its end
// and hands every line the engine reports to `progress`. Throws DbError with the engine's text.
class BackupService {
  public:
    using Progress = std::function<void(const QString& line)>;

    // `database`: how the program opens the database (path or host:path, user, password).
    explicit BackupService(const ConnectionParams& database);

    // Writes a backup of the database to `backupFile` (a path where the engine runs).
    void backup(const QString& backupFile, const Progress& progress = {}) const;

    // Restores `backupFile` into a new database `targetDatabase` (local path or host:path);
    // `replace` overwrites an existing database there.
    void restore(const QString& backupFile, const QString& targetDatabase, bool replace = false,
                 const Progress& progress = {}) const;

    // The engine's validation of the database's pages, records and indexes, while it stays in
    // use. Errors are damage; warnings are hints the engine keeps for itself that a cut-off
    // process can leave out of step (for example a pointer page's "swept" bit), harmless to the
    // data and put right by a validation that may write (gfix -v -full).
    struct Validation {
        QStringList errors;
        QStringList warnings;
    };
    Validation validate(const Progress& progress = {}) const;

    // The engine's sweep: removes the record versions that no transaction can see any more (an
    // upgrade leaves one for every row it changed; a cut-off run leaves its dead work).
    void sweep() const;

    // Whether every write reaches the disk before the engine goes on (the engine's "forced
    // writes"); off only for scratch copies whose loss in a power cut does not matter.
    void setForcedWrites(bool on) const;

    // "host:service_mgr" for "host:path", "service_mgr" for a local path.
    static QString serviceName(const QString& databaseName);
    // Whether the database name is a file of this computer (no "host:" before the path).
    static bool isLocal(const QString& databaseName);
    // The path part of a database name: "/data/DERIVO.GDB" of "srv:/data/DERIVO.GDB".
    static QString pathOnHost(const QString& databaseName);

  private:
    QStringList runService(const QByteArray& request, const Progress& progress) const;

    QString service_;
    QString path_;
    QString user_;
    QString password_;
};

} // namespace db
