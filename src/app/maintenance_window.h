#pragma once

#include <ui/work_dialog.h>

#include <functional>
#include <vector>

class QPlainTextEdit;
class QProgressBar;

namespace ui {
struct AppContext;
}

namespace app {

// The file-check window (Ctrl+D): repair commands on the pop-up menu of its text box, the
// engine's backup and restore, and the index check. The work itself is in db/maintenance.h and
// db/backup_service.h; the window shows their lines and the progress.
class TFRMDKONT : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMDKONT(ui::AppContext& context, QWidget* parent = nullptr);

    void generatorCheck();      // "Generatör Kontrolü"
    void identityTableRepair(); // "Kimlik Tablosu Düzenleme"
    void indexCheck();          // "İndex Kontrol"
    void takeBackup();          // "Yedek Al"; returns with the file named in the text box
    void restoreBackup();       // "Yedekten Geri Yükle"

    // The backup to restore; by default a file dialog (tests give their own).
    std::function<QString()> chooseBackup;
    // Folder of the backups: the workstation setting `YEDEKYOL`, else `YEDEK` beside the database.
    QString backupFolder() const;
    // The last backup or restored database made in this window.
    QString lastBackup, lastRestored;

    // While a backup or restore runs (on a thread of its own): every command and Esc are off.
    bool busy() const;

    QPlainTextEdit* lines() const { return lines_; }
    QProgressBar* progress() const { return progress_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void add(const QString& line);
    void setBusy(bool on);
    // Runs the engine's work beside the interface, which keeps painting and shows its lines.
    using Lines = std::function<void(const QString& line)>;
    void runEngine(const std::function<void(const Lines& show)>& work);

    ui::AppContext& ctx_;
    QPlainTextEdit* lines_;
    QProgressBar* progress_;
    std::vector<QAction*> commands_; // the pop-up's and Esc
    bool busy_ = false;
};

} // namespace app
