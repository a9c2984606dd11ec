#pragma once

#include <ui/window_registry.h>

#include <QMainWindow>
#include <functional>
#include <map>

class QLabel;
class QPushButton;
class QMenu;
class QTimer;

namespace ui {
struct AppContext;
}

namespace app {

class SidePanel;

// What the main window calls for steps that other windows carry out. The program fills them;
// tests replace them. An empty step is skipped.
struct MainWindowSteps {
    // Shows the system-definitions dialog in the given mode (1 first run, 2 maintenance);
    // returns its mode tag: 1 saved, 0 cancelled.
    std::function<int(int mode)> systemDefinitions;
    // The schema version check; false stops the program. A db::DbError (the version cannot be
    // read) is shown and ends the activation; the next activation runs it again.
    std::function<bool()> versionCheck;
    // Sign-in when the institution asks for it; false when the user gave up.
    std::function<bool()> signIn;
};

// The main window: institution name, working year, date and clock, and the side bar through
// which every work window is opened.
class TFRMMENU : public QMainWindow {
    Q_OBJECT
public:
    TFRMMENU(ui::AppContext& context, MainWindowSteps steps, QWidget* parent = nullptr);
    ~TFRMMENU() override;

    // The creation step: opens the database and reads the institution settings.
    void creationStep();
    // Runs on every activation; the first one opens the way into the program.
    void activationStep();
    // Sets the close permission and closes: the program ends through the close step.
    void exitProgram();
    // Connects a side-bar command or hidden menu entry to what it opens; a side-bar button is
    // enabled only while its caption opens something.
    void setCommand(const QString& caption, std::function<void()> action);
    // Which window each caption opens. Subsystems register theirs here; `refreshCommands` then
    // switches the side-bar buttons on for the captions that open something.
    ui::WindowRegistry& windows() { return windows_; }
    void refreshCommands();
    // The side-bar button of a command caption; nullptr when the side bar has none.
    QPushButton* commandButton(const QString& caption) const;
    // Opens the system-definitions dialog in maintenance mode (Ctrl+V).
    void SYSTEM();
    // After "Genel Tanımlar" closed: a working year other than the current one is stored for the
    // workstation and the database opened again for it (with the working-year warning); in every
    // case the institution settings and pictures are read again.
    void afterGeneralDefinitions(const QString& workingYear);
    void updateClock();
    void showWorkingYearWarning();

    bool closePermission() const { return closePermission_; }
    bool firstActivationDone() const { return firstActivationDone_; }
    bool databaseOpenFailed() const { return databaseOpenFailed_; }
    void rearmFirstActivation() { firstActivationDone_ = false; }
    bool endedWithoutCloseStep() const { return endedWithoutCloseStep_; }

    SidePanel* panel(const QString& caption) const;
    QLabel* label(const QString& name) const;
    QMenu* hiddenMenu() const { return hiddenMenu_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSideBar(QWidget* parent);
    void buildStatusLine();
    void collapsePanels();
    void closeStep();
    void readInstitutionSettings();
    void loadPictures();
    void centreTitles();
    void applyWindowState();
    void runCommand(const QString& caption);
    void applySignInMode();

    ui::AppContext& ctx_;
    MainWindowSteps steps_;
    ui::WindowRegistry windows_;
    std::map<QString, SidePanel*> panels_;
    QWidget* background_ = nullptr;
    QLabel* KURUM_ = nullptr;
    QLabel* Label5_ = nullptr;
    QLabel* LYDUR_ = nullptr;
    QLabel* LUSR_ = nullptr;
    QLabel* LUSRACK_ = nullptr;
    QLabel* LVER_ = nullptr;
    QLabel* Label12_ = nullptr;
    QLabel* LBLYIL_ = nullptr;
    QLabel* LBLTARIH_ = nullptr;
    QLabel* LBLGUN_ = nullptr;
    QLabel* STSAAT_ = nullptr;
    QLabel* logoLabel_ = nullptr;
    QMenu* hiddenMenu_ = nullptr;
    QTimer* clock_ = nullptr;

    bool closePermission_ = false;
    bool firstActivationDone_ = false;
    bool activationRunning_ = false;
    bool databaseOpenFailed_ = false;
    bool institutionRead_ = false;
    bool centred_ = false;
    bool endedWithoutCloseStep_ = false;
    QString stopMark_;
};

inline constexpr const char* kProgramVersion = "23.001";
inline constexpr const char* kBuildMark = "G.1";

} // namespace app
