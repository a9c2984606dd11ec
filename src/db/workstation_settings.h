#pragma once

#include <QDate>
#include <QString>

namespace db {

// The per-workstation values kept in the current user's settings store under
// Software\TEZU\DERIVO (the registry on Windows, the per-user settings file elsewhere).
struct WorkstationSettings {
    QString VT;     // database kind: "2" revenue system's yearly database, anything else our own
    QString YIL;    // working year, four characters
    QString SRV;    // server host; empty for a local file
    QString YOL;    // folder of the database file
    QString BFORM;  // main window state: "1" maximised, "2" normal
    QString NVIYOL; // folder of the identity-query plug-in
    QString LCNNO;  // installation number
    QString TSIC;   // revenue database: "0" WQE, "1" MXV
    QString KPSVER; // identity-query plug-in version
    QString ARASIC; // sicil search default
    QString ARASEK; // second sicil search default
    QString USR;    // last user name
    // SYSDBA password of the own database's server when the installation set its own; empty: the
    // fixed one. Set by the installation in the settings store, never written by the program.
    QString VTSIFRE;
    // A stored working year that was not four digits ("abcd", "-999"); the default replaced it.
    QString refusedYIL;

    bool isRevenueDatabase() const { return VT == QLatin1String("2"); }
    // "DERIVO", "WQE", "MXV", or empty for an unknown TSIC with VT "2".
    QString baseName() const;
    // Folder with the server prefix ("host:folder") when a server is set.
    QString fullFolder() const;
    // The database name given to the client library.
    QString databaseName() const;
    // Password of SYSDBA: for our own database the installation's VTSIFRE or else the fixed one,
    // built from LCNNO for the revenue one.
    QString password() const;
    // Character set requested at connection; empty for the revenue database.
    QString characterSet() const;
};

// The settings store of one workstation. Values are strings; a missing value reads as empty.
class RegistryKey {
  public:
    RegistryKey();
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    QString read(const QString& name) const;
    void write(const QString& name, const QString& value);
    bool writable() const;
    void sync();

  private:
    struct Impl;
    Impl* d;
};

// Whether `text` is a working year: four digits.
bool isWorkingYear(const QString& text);
// The refusal of a working year that is not four digits.
QString workingYearRefusal();

// Reads every value, cuts them to their kept width and fills the defaults (the first steps of
// opening the database). `defaultFolder` is the process's current directory plus "DATA".
WorkstationSettings readWorkstationSettings(const RegistryKey& key, QDate today,
                                            const QString& defaultFolder);
void writeWorkstationSettings(RegistryKey& key, const WorkstationSettings& s);

// Joins a folder and a file name with the separator the folder already uses; a folder without
// one (or a server path in the "host:C:\..." form) keeps the platform's separator.
QString joinPath(const QString& folder, const QString& file);

} // namespace db
