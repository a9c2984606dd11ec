/*
 * Reads the update server addresses from the settings store, fetches the updater executable over
 * HTTP into a temporary folder and starts it detached before ending the program. PRGGUNCELLE first
 * asks the user. When manualMark is "M" it shows a confirmation with a backup reminder; otherwise
 * it asks a yes/no question. It downloads only when the updater file is missing, then calls the
 * startDetached and endProgram function members, which callers may replace. download writes
 * through QSaveFile, so the updater file only appears on a successful commit.
 */
#include "program_update.h"

#include "wait_until.h"

#include <db/workstation_settings.h>
#include <ui/messages.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSaveFile>
#include <QUrl>
#include <exception>

namespace app {

namespace {
// Splits at the last colon, and the text after it counts as a port only in 1..65535. So
// "host:8080" gives host "host" and port 8080, while "host:abc", "host:0" or ":80" keep the whole
// text as the host and leave the port unchanged. An empty value leaves both host and port
// untouched.
void readEndpoint(const db::RegistryKey& key, const char* name, QString& host, quint16& port) {
    const QString value = key.read(QLatin1String(name)).trimmed();
    if (value.isEmpty()) return;
    const int colon = value.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const uint p = colon > 0 ? value.mid(colon + 1).toUInt(&ok) : 0;
    if (ok && p > 0 && p < 65536) {
        host = value.left(colon);
        port = quint16(p);
    } else {
        host = value;
    }
}
} // namespace

UpdateEndpoints readUpdateEndpoints(const db::RegistryKey& key) {
    UpdateEndpoints e;
    readEndpoint(key, "GUNWEB", e.webHost, e.webPort);
    readEndpoint(key, "GUNVER", e.versionHost, e.versionPort);
    return e;
}

ProgramUpdate::ProgramUpdate(ui::MessageService& messages, UpdateEndpoints endpoints)
    : messages_(messages), endpoints_(std::move(endpoints)) {
    // TEMP wins over the platform's temporary path, so the updater lands where the environment
    // points.
    tempFolder = qEnvironmentVariable("TEMP");
    if (tempFolder.isEmpty()) tempFolder = QDir::tempPath();
    executablePath = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    startDetached = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
}

QString ProgramUpdate::updaterPath() const {
    return db::joinPath(tempFolder, QStringLiteral("REDIDER.EXE"));
}

QString ProgramUpdate::commandLine() const {
    return updaterPath() + QStringLiteral(" VLKS ") + executablePath;
}

bool ProgramUpdate::download() {
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(endpoints_.webHost);
    url.setPort(endpoints_.webPort);
    url.setPath(QStringLiteral("/ftproot/EXE/REDIDER.EXE"));

    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QSaveFile file(updaterPath());
    bool writing = file.open(QIODevice::WriteOnly);
    // Writes each chunk as it arrives. After one failed write, no further writes are attempted and
    // the download counts as failed.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (writing && file.write(reply->readAll()) < 0) writing = false;
    });
    // A reply still unfinished after downloadTimeoutMs is aborted, which sets an error so ok below
    // becomes false.
    if (!waitUntil([reply] { return reply->isFinished(); }, downloadTimeoutMs)) reply->abort();
    // Drains data that arrived after the last readyRead.
    if (writing && file.write(reply->readAll()) < 0) writing = false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = writing && reply->error() == QNetworkReply::NoError && status == 200;
    delete reply;
    // Only a complete answer replaces the file; a broken one never becomes the updater.
    if (!ok) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void ProgramUpdate::PRGGUNCELLE() {
    const bool go =
        manualMark == QLatin1String("M")
            ? messages_.confirm(QStringLiteral("Güncelleme yapılacak, yedek almayı unutmayınız.."))
            : messages_.ask(
                  QStringLiteral("Programınız için güncellemeler mevcut\nŞimdi güncellemek istermisiniz.."));
    if (!go) return;
    // An updater already in the folder is reused as is. A failed download ends the step without
    // starting anything.
    if (!QFileInfo::exists(updaterPath()) && !download()) return;
    // Exceptions from the launcher or the ending step are swallowed, so PRGGUNCELLE does not throw
    // them to its caller.
    try {
        if (startDetached) startDetached(updaterPath(), {QStringLiteral("VLKS"), executablePath});
        if (endProgram) endProgram();
    } catch (const std::exception&) {
    }
}

} // namespace app
