#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace ui {

// The captions through which the main window opens work windows: its side-bar commands and the
// entries of its hidden menu. Subsystems register their windows under these names.
namespace captions {
inline const QString kExit = QStringLiteral("ÇIKIŞ");
inline const QString kDefinitions = QStringLiteral("TANIMLAR");
inline const QString kReports = QStringLiteral("RAPORLAR");
inline const QString kWork = QStringLiteral("DERIVO İŞLEMLERİ");

inline const QString kGeneralDefinitions = QStringLiteral("Genel Tanımlar");
inline const QString kNeighbourhoods = QStringLiteral("Mahalle Cadde Tanımları");
inline const QString kWorkplaceTypes = QStringLiteral("İşyeri Tanımları");
inline const QString kChangePassword = QStringLiteral("Şifre Değiş");
inline const QString kUsers = QStringLiteral("Kullanıcı Tanımları");
inline const QString kDepots = QStringLiteral("Depo Tanımları");
inline const QString kHolidayReport = QStringLiteral("Tatil Günleri Çalışma Listesi");
inline const QString kLicenceReport = QStringLiteral("İşaçma Listesi");
inline const QString kLicenceSummary = QStringLiteral("İşaçma İcmali");
inline const QString kLicences = QStringLiteral("İşyeri Açma ve Çalışma Ruhsatı");
inline const QString kHolidayLicences = QStringLiteral("Tatil Günleri Çalışma Ruhsatı");
inline const QString kSicilList = QStringLiteral("Sicil Kayıtları");

// Hidden menu entries (their keys work; the menu is never shown) and the status-line click.
inline const QString kReleaseNotes = QStringLiteral("Güncelleme");   // Ctrl+G
inline const QString kMaintenance = QStringLiteral("Dosya Kontrol"); // Ctrl+D
inline const QString kMonitoring = QStringLiteral("İzleme");         // Ctrl+I
inline const QString kVersion = QStringLiteral("LVER");              // click on the version or year
} // namespace captions

// One panel of the side bar with its commands, top to bottom.
struct SidePanelCommands {
    QString caption;
    QStringList commands;
};
// The side bar of the main window, top to bottom.
const std::vector<SidePanelCommands>& sideBar();

// Which window each caption opens. A caption without a window is reported by `has`, so that its
// button can say so instead of doing nothing.
class WindowRegistry {
public:
    using Opener = std::function<void()>;

    void add(const QString& caption, Opener open);
    bool has(const QString& caption) const;
    // Opens the caption's window; false when none is registered.
    bool open(const QString& caption) const;
    QStringList captions() const;

private:
    std::map<QString, Opener> openers_;
};

} // namespace ui
