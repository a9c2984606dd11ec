#pragma once

#include <ui/work_dialog.h>

#include <QByteArray>
#include <map>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class CodeCombo;
struct AppContext;
} // namespace ui

namespace definitions {

class RecordGrid;

// "GENEL TANIMLAR": the institution row (signatories, clerks, e-mail, province and district,
// plug-in credentials, sign-in mode, approver switch, certificate layout), the text templates,
// the emblem and border pictures, and the workstation's working year. Rights key 41.
class TFRMGENTAN : public ui::WorkDialog {
    Q_OBJECT
  public:
    enum class Picture { Border, Emblem };

    explicit TFRMGENTAN(ui::AppContext& context, QWidget* parent = nullptr);

    // Opening: working year, institution row, provinces and districts, templates, rights.
    void opening();
    // "F5 Kayıt": writes the institution row and the template being edited, closes.
    void save();
    // "ESC Çıkış": drops the institution row's unsaved changes, closes.
    void exit();
    void HAKVER();

    // "Ekle" of a picture: a file dialog, then `loadPicture`.
    void choosePicture(Picture which);
    // Stores the picture file at once, with the other changes made on the form until then.
    // A file that is not a BMP or JPEG picture is refused with a message.
    void loadPicture(Picture which, const QString& path);
    // "Sil" of a picture: empties it; stored by "F5 Kayıt".
    void removePicture(Picture which);
    // Template commands of the list's context menu.
    void addTemplate();
    void deleteTemplate();

    // The working year typed in the box and saved with "F5 Kayıt"; the main window acts on it
    // after the form closes.
    QString workingYear() const;

    QTabWidget* pages() const { return pages_; }
    QLineEdit* field(const QString& column) const;
    QPlainTextEdit* titleField(const QString& column) const;
    QLineEdit* yearBox() const { return year_; }
    QComboBox* provinces() const { return province_; }
    QComboBox* districts() const { return district_; }
    ui::CodeCombo* signInMode() const { return udur_; }
    ui::CodeCombo* approverSwitch() const { return onydur_; }
    ui::CodeCombo* layoutKind() const { return tur_; }
    RecordGrid* templates() const { return templates_; }
    QPlainTextEdit* templateText() const { return templateText_; }
    QLabel* pictureView(Picture which) const;
    QByteArray pictureBytes(Picture which) const;
    QAction* saveAction() const { return saveAction_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildGeneralPage();
    QWidget* buildTemplatesPage();
    QWidget* buildPicturesPage();
    QWidget* buildSystemPage();
    void readInstitution();
    void writeInstitution();
    void readDistricts(const QString& province, const QVariant& district);
    void showPicture(Picture which);

    ui::AppContext& ctx_;
    QTabWidget* pages_;
    QLineEdit* year_;
    QLabel* version_;
    std::map<QString, QLineEdit*> lines_;
    std::map<QString, QPlainTextEdit*> titles_;
    QComboBox* province_;
    QComboBox* district_;
    ui::CodeCombo* udur_;
    ui::CodeCombo* onydur_;
    ui::CodeCombo* tur_;
    RecordGrid* templates_;
    QPlainTextEdit* templateText_;
    QLabel* border_;
    QLabel* emblem_;
    QByteArray borderBytes_;
    QByteArray emblemBytes_;
    QString storedUDUR_, storedONYDUR_, storedTUR_;
    QAction* saveAction_;
    std::vector<QPushButton*> pictureButtons_;
    bool loading_ = false;
};

} // namespace definitions
