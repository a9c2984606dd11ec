#pragma once

#include <ui/work_dialog.h>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
struct AppContext;
}

namespace app {

// "SİSTEM TANIMLARI": where the workstation's database lies. Shown in first-run mode after a
// failed connection and in maintenance mode from Ctrl+V; `run` answers whether it was saved.
class TFRMSYSTEM : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMSYSTEM(ui::AppContext& context, QWidget* parent = nullptr);

    enum class Mode { FirstRun = 1, Maintenance = 2 };
    // Opens modally in `mode`; true when the settings were saved.
    bool run(Mode mode);
    // What the next showing opens.
    void setMode(Mode mode) { mode_ = mode; }
    // Whether the last showing ended with a save.
    bool saved() const { return saved_; }

    // The activation step; runs when the dialog is shown.
    void activate();
    // Derives the file name and full path from type, folder and year.
    void DEGERBUL();
    // What choosing a file in the browse dialog does.
    void applyBrowsedFile(const QString& path);
    void browse();
    // "F5-Kayıt" and "F6-Vazgeç".
    void save();
    void cancel();
    // "Yeni Veritabanı Oluştur": creates DERIVO.GDB in `folder`, switches the workstation to it
    // and closes as saved.
    void createNewDatabase(const QString& folder);
    void chooseFolderForNewDatabase();
    // The folder the new-database picker starts in: the folder field when it exists, otherwise
    // the default data folder (the program's folder plus "DATA"), made when missing, so that the
    // picker can choose it at once.
    QString proposedNewDatabaseFolder() const;

    QComboBox* typeList() const { return type_; }
    QLineEdit* hostField() const { return host_; }
    QLineEdit* folderField() const { return folder_; }
    QLineEdit* yearField() const { return year_; }
    QLineEdit* installationField() const { return lcnno_; }
    QString fileName() const;
    QString fullPath() const;
    QPushButton* newDatabaseButton() const { return newDatabase_; }
    QLabel* reasonLabel() const { return reason_; }

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString typeCode() const;
    void applyType();
    void fieldChanged();

    ui::AppContext& ctx_;
    QComboBox* type_;
    QLineEdit* host_;
    QLineEdit* folder_;
    QPushButton* browse_;
    QLineEdit* year_;
    QLineEdit* lcnno_;
    QLabel* fileName_;
    QLabel* fullPath_;
    QLabel* reason_;
    QPushButton* newDatabase_;
    bool loading_ = false;
    Mode mode_ = Mode::Maintenance;
    bool saved_ = false;
};

} // namespace app
