#pragma once

#include "installation_variants.h"
#include "licence.h"
#include "person.h"

#include <ui/field_binding.h>
#include <ui/work_dialog.h>

#include <QMap>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSqlRecord;
class QTabWidget;

namespace reports::engine {
struct Layout;
}

namespace ui {
struct AppContext;
class DateEdit;
class NeighbourhoodStreet;
class ProvinceDistrict;
} // namespace ui

namespace licences {

// What the licence window opens in other subsystems; the program wires them.
struct LicenceFormSteps {
    // The sicil search: the chosen sicil number, or nothing when left without a choice.
    std::function<std::optional<int>()> pickPerson;
    // The workplace types in pick mode: the picked ISKOD, or nothing.
    std::function<std::optional<int>()> pickType;
    // The workplace types as their previous use left them ("Faaliyet Ekle"): the saved or picked
    // ISKOD when that window reports one, or nothing.
    std::function<std::optional<int>()> addActivity;
    // Shows a filled certificate; the program opens the report engine's preview.
    std::function<void(reports::engine::Layout&)> showReport;
};

// TFRMISACBIL: one general workplace licence, from the new record to its printed certificates.
class TFRMISACBIL : public ui::WorkDialog {
    Q_OBJECT
public:
    enum class Mode { New, Change };
    enum class Role { None = 0, Holder = 1, Partner = 2, Manager = 3 };

    TFRMISACBIL(ui::AppContext& context, LicenceFormSteps steps = {}, QWidget* parent = nullptr);
    ~TFRMISACBIL() override;

    // Opening: a new licence of `kind` ("1" general workplace), or the licence `kayno` to change.
    // Each runs the window's opening steps; show the window afterwards.
    void openNew(const QString& kind = QStringLiteral("1"));
    void openChange(int kayno);

    Mode mode() const { return mode_; }
    const Licence& record() const { return record_; }
    const InstallationVariants& variants() const { return variants_; }
    void setVariants(const InstallationVariants& v);

    // Commands.
    void KAYIT();       // "F5-Kayıt": check, save, close with result 1
    void IPTAL();       // "F6-İptal": close with result 0
    void YAZDIR();      // "F7-Yazdır": the print menu beside the button
    void printLicence(); // "İşyeri Açma Ruhsatı"
    void printManager(); // "Mesul Müdür Belgesi"
    void printPermit();  // "İçkisiz Eğlence Yeri İzin Belgesi"
    void pickHolder();
    void pickPartner();
    void pickManager();
    void pickType();
    void addActivity();  // "Faaliyet Ekle"
    void proposeNumber(); // double-click on SNO or YIL
    void fillInitials();  // double-click on MEMUR1 or MUNV1
    void showTemplates(); // "Şablondan Getir"
    void chooseTemplate(int row);
    void closeTemplates();
    // The duplicate check that runs when SNO changes; false after the refusal message.
    bool checkNumber();

    // The one-line workplace address of the record on screen.
    QString addressText();

    // Widgets, for the program's keys and for tests.
    QLineEdit* field(const QString& column) const;
    QPlainTextEdit* textField(const QString& column) const;
    const ui::FieldBinding& binding() const { return binding_; }
    ui::DateEdit* issueDate() const { return issueDate_; }
    QComboBox* classBox() const { return class_; }
    QComboBox* stateBox() const { return state_; }
    QComboBox* categoryBox() const { return category_; }
    QComboBox* districtBox() const { return district_; }
    QComboBox* neighbourhoodBox() const { return neighbourhood_; }
    QComboBox* streetBox() const { return street_; }
    QCheckBox* yearWrite() const { return yearWrite_; }
    QTabWidget* pages() const { return pages_; }
    QFrame* templatePanel() const { return templatePanel_; }
    QListWidget* templateList() const { return templates_; }
    QMenu* printMenu() const { return printMenu_; }
    QString panelText(Role role, const QString& what) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new licence picks its holder once the window is on screen, so that the sicil search
    // opens over the licence window and the cursor comes back to it.
    void showEvent(QShowEvent* event) override;

private:
    enum class Document { Licence, Manager, Permit };

    void build();
    void saveAndClose();
    void openingSteps();
    void loadLists();
    void toScreen();
    void fromScreen();
    void pick(Role role);
    void pickPendingHolder();
    void showPerson(Role role, const Person& p);
    bool printChecks();
    bool saveStep();
    void print(Document document);
    QString lookup(const QString& sql, const QVariant& key) const;
    // The institution's officials ("SELECT BASKAN,... FROM RTANIM T").
    QSqlRecord institutionOfficials() const;
    void numberRefused();

    ui::AppContext& ctx_;
    LicenceFormSteps steps_;
    InstallationVariants variants_;
    Mode mode_ = Mode::New;
    QString kind_ = QStringLiteral("1");
    int openingNumber_ = 0;
    QString checkedNumber_; // "SNO/YIL" last found free, so that leaving the field again asks nothing
    bool checking_ = false;
    bool holderPickPending_ = false;
    Licence record_;
    Person holder_, partner_, manager_;

    QTabWidget* pages_ = nullptr;
    ui::FieldBinding binding_;
    ui::DateEdit* issueDate_ = nullptr;
    QComboBox* class_ = nullptr;
    QComboBox* state_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* district_ = nullptr;
    QComboBox* neighbourhood_ = nullptr;
    QComboBox* street_ = nullptr;
    ui::NeighbourhoodStreet* places_ = nullptr;
    ui::ProvinceDistrict* districts_ = nullptr;
    QCheckBox* yearWrite_ = nullptr;
    QWidget* apartmentFields_ = nullptr;
    QWidget* buildingField_ = nullptr;
    QWidget* secondApprover_ = nullptr;
    QMap<QString, QLabel*> panels_; // "<role>:<what>"
    QFrame* templatePanel_ = nullptr;
    QListWidget* templates_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QWidget* body_ = nullptr;
};

} // namespace licences
