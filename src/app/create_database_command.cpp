/*
 * Creates a new local database file for the command line and points this workstation's registry
 * settings at its folder. Before anything touches the disk, a path containing ":" is refused, and
 * so is any existing file, folder, link or other object with the target's name. Next the missing
 * parent folders are made and the database is created; if the engine throws, the folders made are
 * removed again. The registry values are written only after a successful creation, so a failed run
 * leaves the settings as they were.
 */
#include "create_database_command.h"

#include <db/db_error.h>
#include <db/schema.h>
#include <db/workstation_settings.h>

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// Makes the missing folders of `folder`; returns the ones it made, outermost first.
QStringList makeFolders(const QString& folder) {
    QStringList missing;
    // Walks up from folder while the path does not exist. With only /a present, /a/b/c gives
    // [/a/b, /a/b/c]. The loop stops at a root, where path() returns the same string.
    for (QString f = folder; !f.isEmpty() && !QFileInfo::exists(f); f = QFileInfo(f).path()) {
        missing.prepend(f);
        if (QFileInfo(f).path() == f) break;
    }
    // Makes every missing level at once; the list above is built first so that only folders this
    // call made are ever removed.
    QDir().mkpath(folder);
    return missing;
}

// Goes innermost first because rmdir removes only empty folders. A folder that has come to hold
// something stays.
void removeFolders(const QStringList& made) {
    for (auto i = made.crbegin(); i != made.crend(); ++i)
        QDir().rmdir(*i);
}

} // namespace

CommandResult createDatabaseCommand(const QString& path, bool demo) {
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The engine reads any name with ":" as host:path and would reach for a server.
    if (absolute.contains(QLatin1Char(':')))
        return {
            // This message quotes the path as given, whereas the messages below quote the absolute
            // path.
            kServerPath,
            QStringLiteral("DİKKAT! Dosya yolunda \":\" işareti var: %1\nVeritabanı motoru böyle bir yolu "
                           "\"sunucu:yol\" olarak okur. Bu komut yalnız bu bilgisayarda bir dosya oluşturur; "
                           "\":\" içermeyen bir yol veriniz. Hiçbir şey oluşturulmadı.")
                .arg(path)};
    // Each kind other than Free returns at once, before any folder or file is made.
    switch (db::targetKind(absolute)) {
    case db::TargetKind::Free:
        break;
    case db::TargetKind::File:
        return {kTargetExists,
                QStringLiteral("DİKKAT! Bu isimde bir dosya zaten var: %1\nVar olan dosyanın üzerine "
                               "yazılmaz. Hiçbir şey oluşturulmadı.")
                    .arg(absolute)};
    case db::TargetKind::Folder:
        return {kTargetExists,
                QStringLiteral("DİKKAT! Bu isimde bir klasör var: %1\nVeritabanı dosyasının adını "
                               "(örneğin %1/DERIVO.GDB) veriniz. Hiçbir şey oluşturulmadı.")
                    .arg(absolute)};
    case db::TargetKind::Link:
        return {kTargetExists,
                QStringLiteral("DİKKAT! Bu isimde bir bağlantı (link) var: %1\nBağlantının gösterdiği "
                               "yere veritabanı oluşturulmaz. Hiçbir şey oluşturulmadı.")
                    .arg(absolute)};
    case db::TargetKind::Other:
        return {kTargetExists, QStringLiteral("DİKKAT! Bu isimde dosya olmayan bir nesne var: %1\nHiçbir şey "
                                              "oluşturulmadı.")
                                   .arg(absolute)};
    }
    QString note;
    // A different file name is still created; the result text only gains a note.
    if (QFileInfo(absolute).fileName() != QLatin1String("DERIVO.GDB"))
        note = QStringLiteral(
            "\nNot: program kendi veritabanını DERIVO.GDB adıyla açar; bu dosya kendiliğinden açılmaz.");
    // The folders are recorded before creation so the catch below can undo exactly them.
    const QStringList made = makeFolders(QFileInfo(absolute).absolutePath());
    try {
        db::CreateOptions o;
        o.demo = demo;
        db::createDatabase(absolute, o);
    } catch (const db::DbError& e) {
        removeFolders(made);
        return {kFailed, QStringLiteral("Veritabanı oluşturulamadı: ") + e.text()};
    }
    // Reached only after a successful creation.
    db::RegistryKey key;
    key.write(QStringLiteral("VT"), QStringLiteral("1"));
    key.write(QStringLiteral("SRV"), QString());
    // YOL holds the folder, not the file: /data/x/DERIVO.GDB is written as /data/x, in the
    // platform's separators.
    key.write(QStringLiteral("YOL"), QDir::toNativeSeparators(QFileInfo(absolute).absolutePath()));
    key.sync();
    return {kDone, QStringLiteral("Veritabanı oluşturuldu: ") + absolute + note};
}

} // namespace app
