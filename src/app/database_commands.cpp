/*
 * Implements the command-line database actions: create, back up, restore and add missing indexes.
 * Create and restore share refusedTarget and the makeFolders/removeFolders pair, so they refuse
 * the same targets and remove the folders they made when the engine throws. Backup and index
 * creation find their database through commandDatabase, which starts from the workstation's
 * settings and replaces only the database name. Every action catches db::DbError and turns it into
 * a CommandResult with one of the CommandStatus codes.
 */
#include "database_commands.h"

#include <db/backup_service.h>
#include <db/connection.h>
#include <db/db_error.h>
#include <db/ibaseac.h>
#include <db/maintenance.h>
#include <db/schema.h>
#include <db/workstation_settings.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace app {

namespace {

// Makes the missing folders of `folder`; returns the ones it made, outermost first.
QStringList makeFolders(const QString& folder) {
    QStringList missing;
    // Walks up while the path is missing. With only /a present, /a/b/c gives [/a/b, /a/b/c]. The
    // loop stops at a root, whose path() is itself.
    for (QString f = folder; !f.isEmpty() && !QFileInfo::exists(f); f = QFileInfo(f).path()) {
        missing.prepend(f);
        if (QFileInfo(f).path() == f) break;
    }
    QDir().mkpath(folder);
    return missing;
}

// Removes innermost first, because rmdir removes only empty folders.
void removeFolders(const QStringList& made) {
    for (auto i = made.crbegin(); i != made.crend(); ++i)
        QDir().rmdir(*i);
}

// The refusals of a new database's path, before anything is made; empty when it is free.
std::optional<CommandResult> refusedTarget(const QString& path, const QString& absolute) {
    // The engine reads any name with ":" as host:path and would reach for a server.
    if (absolute.contains(QLatin1Char(':')))
        return CommandResult{
            // This message quotes the path as given; the messages for existing objects quote the
            // absolute path.
            kServerPath,
            QStringLiteral("DİKKAT! Dosya yolunda \":\" işareti var: %1\nVeritabanı motoru böyle bir yolu "
                           "\"sunucu:yol\" olarak okur. Bu komut yalnız bu bilgisayarda bir dosya oluşturur; "
                           "\":\" içermeyen bir yol veriniz. Hiçbir şey oluşturulmadı.")
                .arg(path)};
    switch (db::targetKind(absolute)) {
    case db::TargetKind::Free:
        return std::nullopt;
    case db::TargetKind::File:
        return CommandResult{
            kTargetExists,
            QStringLiteral("DİKKAT! Bu isimde bir dosya zaten var: %1\nVar olan dosyanın üzerine "
                           "yazılmaz. Hiçbir şey oluşturulmadı.")
                .arg(absolute)};
    case db::TargetKind::Folder:
        return CommandResult{
            kTargetExists, QStringLiteral("DİKKAT! Bu isimde bir klasör var: %1\nVeritabanı dosyasının adını "
                                          "(örneğin %1/DERIVO.GDB) veriniz. Hiçbir şey oluşturulmadı.")
                               .arg(absolute)};
    case db::TargetKind::Link:
        return CommandResult{
            kTargetExists,
            QStringLiteral("DİKKAT! Bu isimde bir bağlantı (link) var: %1\nBağlantının gösterdiği "
                           "yere veritabanı oluşturulmaz. Hiçbir şey oluşturulmadı.")
                .arg(absolute)};
    case db::TargetKind::Other:
        return CommandResult{kTargetExists,
                             QStringLiteral("DİKKAT! Bu isimde dosya olmayan bir nesne var: %1\nHiçbir şey "
                                            "oluşturulmadı.")
                                 .arg(absolute)};
    }
    // Reached when targetKind returns a kind the switch does not name; the path then counts as
    // free.
    return std::nullopt;
}

} // namespace

CommandResult createDatabaseCommand(const QString& path, bool demo) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // A refusal returns before any folder or file is made.
    if (const auto refused = refusedTarget(path, absolute)) return *refused;
    QString note;
    if (QFileInfo(absolute).fileName() != QLatin1String("DERIVO.GDB"))
        note = QStringLiteral(
            "\nNot: program kendi veritabanını DERIVO.GDB adıyla açar; bu dosya kendiliğinden açılmaz.");
    // The folders are recorded before the engine runs so that a failure removes exactly these.
    const QStringList made = makeFolders(QFileInfo(absolute).absolutePath());
    try {
        db::CreateOptions o;
        o.demo = demo;
        db::createDatabase(absolute, o);
    } catch (const db::DbError& e) {
        removeFolders(made);
        return CommandResult{kFailed, QStringLiteral("Veritabanı oluşturulamadı: ") + e.text()};
    }
    // The registry is written only after success; YOL holds the folder, not the file.
    db::RegistryKey key;
    key.write(QStringLiteral("VT"), QStringLiteral("1"));
    key.write(QStringLiteral("SRV"), QString());
    key.write(QStringLiteral("YOL"), QDir::toNativeSeparators(QFileInfo(absolute).absolutePath()));
    key.sync();
    return CommandResult{kDone, QStringLiteral("Veritabanı oluşturuldu: ") + absolute + note};
}

// Reads the settings with today's date and the DATA folder under the current directory, then
// replaces only the database name when one is given. A local name is made absolute against the
// current directory, so x.gdb run from /home/u becomes /home/u/x.gdb. A host:path name is kept as
// written.
db::ConnectionParams commandDatabase(const QString& database) {
    const db::RegistryKey key;
    const db::WorkstationSettings settings =
        db::readWorkstationSettings(key, QDate::currentDate(), QDir::currentPath() + QStringLiteral("/DATA"));
    db::ConnectionParams params = db::connectionParams(settings);
    if (!database.isEmpty())
        params.databaseName =
            db::BackupService::isLocal(database) ? QFileInfo(database).absoluteFilePath() : database;
    return params;
}

// Whether the backup is local depends on the database, not on the file. For a server database the
// file names a place on the server, so it is neither made absolute nor checked here.
CommandResult backupCommand(const QString& file, const QString& database) {
    const db::ConnectionParams params = commandDatabase(database);
    const bool local = db::BackupService::isLocal(params.databaseName);
    const QString target = local ? QFileInfo(file).absoluteFilePath() : file;
    // Refuses any existing object with the target's name, not only a file.
    if (local && db::targetKind(target) != db::TargetKind::Free)
        return CommandResult{
            kTargetExists, QStringLiteral("DİKKAT! Bu isimde bir dosya, klasör ya da bağlantı zaten var: %1\n"
                                          "Yedek var olanın üzerine yazılmaz. Hiçbir şey yapılmadı.")
                               .arg(target)};
    try {
        db::BackupService(params).backup(target);
    } catch (const db::DbError& e) {
        // Removes a partial local file so that a failure leaves nothing behind.
        if (local) QFile::remove(target);
        return CommandResult{kFailed,
                             QStringLiteral("Yedek alınamadı (%1): %2").arg(params.databaseName, e.text())};
    }
    // A backup reported complete still fails if the local file is missing or empty; size() gives 0
    // for a missing file, which counts as empty. The empty file is removed.
    if (local && QFileInfo(target).size() <= 0) {
        QFile::remove(target);
        return CommandResult{kFailed, QStringLiteral("Yedek alınamadı (%1): yedek dosyası boş ya da yok: %2")
                                          .arg(params.databaseName, target)};
    }
    return CommandResult{kDone, QStringLiteral("Veritabanının yedeği alındı: %1\nYedek dosyası: %2")
                                    .arg(params.databaseName, target)};
}

// The target is checked before the source, so an occupied target is reported even when the backup
// is also missing. The workstation settings are never written here.
CommandResult restoreCommand(const QString& backup, const QString& target) {
    const QString absolute = QFileInfo(target).absoluteFilePath();
    if (const auto refused = refusedTarget(target, absolute)) return *refused;
    const QString source = QFileInfo(backup).absoluteFilePath();
    // The backup must be a plain file; a folder, link or missing path is refused with kFailed.
    if (db::targetKind(source) != db::TargetKind::File)
        return CommandResult{
            kFailed,
            QStringLiteral("DİKKAT! Yedek dosyası bulunamadı: %1\nHiçbir şey oluşturulmadı.").arg(source)};
    const QStringList made = makeFolders(QFileInfo(absolute).absolutePath());
    try {
        db::restoreDatabase(source, absolute);
    } catch (const db::DbError& e) {
        removeFolders(made);
        return CommandResult{kFailed, QStringLiteral("Yedekten geri yüklenemedi: ") + e.text()};
    }
    return CommandResult{kDone, QStringLiteral("Yedekten geri yüklendi: ") + absolute};
}

CommandResult createIndexesCommand(const QString& database) {
    const db::ConnectionParams params = commandDatabase(database);
    // A local database that is not an existing file is refused before any connection. A host:path
    // name goes straight to the engine.
    if (db::BackupService::isLocal(params.databaseName) &&
        db::targetKind(params.databaseName) != db::TargetKind::File)
        return CommandResult{
            kFailed,
            QStringLiteral("Veritabanı bulunamadı: %1. Hiçbir şey yapılmadı.").arg(params.databaseName)};
    // The first line of every outcome names the database.
    QStringList lines{QStringLiteral("Veritabanı: ") + params.databaseName};
    db::MissingIndexes r;
    db::KeptTablesResult kept;
    try {
        // The connection is destroyed at the end of the try block, before the result is built.
        db::Connection c(QStringLiteral("DERIVO-INDEXES"));
        c.open(params);
        // Both steps append their progress lines to the same list, in the order they report them.
        const auto add = [&lines](const QString& l) { lines << l; };
        r = db::createMissingIndexes(c, add);
        // Runs after the indexes; if createMissingIndexes throws, no kept table is attempted.
        kept = db::createKeptTables(c, add);
    } catch (const db::DbError& e) {
        // simplified folds the engine's multi-line error text into one line.
        lines << QStringLiteral("İndeksler denetlenemedi: ") + e.text().simplified();
        return CommandResult{kFailed, lines.join(QLatin1Char('\n'))};
    }
    // One hint is added however many entries were skipped, in either step.
    if (!r.skipped.isEmpty() || !kept.skipped.isEmpty())
        lines << QStringLiteral("DİKKAT! Veritabanı programın sürümünde değil: programı bir kez başlatıp "
                                "güncellemeyi yaptırın, sonra komutu yeniden çalıştırın.");
    // Complete only when nothing failed or was skipped in either step. One skipped index gives
    // kFailed even though every other index was made.
    const bool complete =
        r.failed.isEmpty() && r.skipped.isEmpty() && kept.failed.isEmpty() && kept.skipped.isEmpty();
    return CommandResult{complete ? kDone : kFailed, lines.join(QLatin1Char('\n'))};
}

} // namespace app
