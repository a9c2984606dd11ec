#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class RegistryKey;
}
namespace ui {
class MessageService;
}

namespace app {

// The maker's two endpoints: the web server that holds the updater and the version server
// that answers with release notes. Installation settings (values "GUNWEB" and "GUNVER" of the
// workstation's settings store, "host" or "host:port"), with the maker's hosts as defaults.
struct UpdateEndpoints {
    QString webHost = QStringLiteral("www.tezu.com.tr");
    quint16 webPort = 80;
    QString versionHost = QStringLiteral("versiyon.tezu.com.tr");
    quint16 versionPort = 1965;
};
UpdateEndpoints readUpdateEndpoints(const db::RegistryKey& key);

// The program update PRGGUNCELLE: asks, fetches the updater REDIDER.EXE into the TEMP folder
// when it is not there, starts it without waiting and ends the program.
class ProgramUpdate {
  public:
    ProgramUpdate(ui::MessageService& messages, UpdateEndpoints endpoints);

    void PRGGUNCELLE();

    // "M" once the user asked for the update in the version window; never cleared.
    QString manualMark;
    // TEMP, or the platform's temporary folder when TEMP is not set.
    QString tempFolder;
    // The running program's executable.
    QString executablePath;
    // Starts a program without waiting for it; the default is QProcess::startDetached.
    std::function<bool(const QString& program, const QStringList& arguments)> startDetached;
    // Ends the program through the main window's close step.
    std::function<void()> endProgram;
    int downloadTimeoutMs = 60000;

    QString updaterPath() const;
    // The updater path, " VLKS " and the executable's path, as one text.
    QString commandLine() const;
    // Fetches the updater to its path; false (and no file) when that fails.
    bool download();

  private:
    ui::MessageService& messages_;
    UpdateEndpoints endpoints_;
};

} // namespace app
