#pragma once

#include "address_text.h"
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
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSqlRecord;
class QTabWidget;
class QVBoxLayout;

namespace reports::engine {
struct Layout;
}

namespace ui {
struct AppContext;
class DateEdit;
class NeighbourhoodStreet;
} // namespace ui

namespace licences {

struct CertificateInput;

// What a licence window opens in other subsystems; the program wires them.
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

// What the general and the petrol-station licence windows share: one ISACMA row on screen, its
// holder and manager panels and picks, the type pick, numbering and the duplicate check, the
// approver and initialling defaults, the explanation templates, the save step of F5 and of the
// print commands, and the refused close box. Each window builds its own fields with the pieces
// below and adds what is its own through the hooks.
class LicenceWindow : public ui::WorkDialog {
    Q_OBJECT
  public:
    enum class Mode { New, Change };
    enum class Role { None = 0, Holder = 1, Partner = 2, Manager = 3 };

    ~LicenceWindow() override;

    // Opening: a new licence of `kind`, or the licence `kayno` to change. Each runs the window's
    // opening steps; show the window afterwards.
    void openNew(const QString& kind);
    void openChange(int kayno);

    Mode mode() const { return mode_; }
    const Licence& record() const { return record_; }
    const InstallationVariants& variants() const { return variants_; }

    // Commands.
    void KAYIT(); // "F5-Kayıt": check, save, close with result 1
    // The print menu's "İşyeri Açma Ruhsatı" and "Mesul Müdür Belgesi": the window's checks, the
    // save step, then the certificate in the preview. The window stays open.
    void printLicence();
    void printManager();
    void IPTAL();  // F6: close with result 0
    void YAZDIR(); // "F7-Yazdır": the print menu beside the button
    void pickHolder();
    void pickPartner();
    void pickManager();
    void pickType();
    void addActivity();   // "Faaliyet Ekle"
    void proposeNumber(); // double-click on SNO or YIL
    void fillInitials();  // double-click on MEMUR1 (or MUNV1)
    void showTemplates(); // "Şablondan Getir"
    void chooseTemplate(int row);
    void closeTemplates();
    // The duplicate check that runs when SNO changes; false after the refusal message.
    bool checkNumber();

    // The one-line address of the workplace as the certificates print it.
    virtual QString addressText() = 0;

    // Widgets, for the program's keys and for tests.
    QLineEdit* field(const QString& column) const;
    QPlainTextEdit* textField(const QString& column) const;
    const ui::FieldBinding& binding() const { return binding_; }
    ui::DateEdit* issueDate() const { return issueDate_; }
    QComboBox* classBox() const { return class_; }
    QComboBox* stateBox() const { return state_; }
    QComboBox* categoryBox() const { return category_; }
    QComboBox* neighbourhoodBox() const { return neighbourhood_; }
    QComboBox* streetBox() const { return street_; }
    QCheckBox* yearWrite() const { return yearWrite_; }
    QTabWidget* pages() const { return pages_; }
    QFrame* templatePanel() const { return templatePanel_; }
    QListWidget* templateList() const { return templates_; }
    QMenu* printMenu() const { return printMenu_; }
    QString panelText(Role role, const QString& what) const;

  protected:
    struct Options {
        QString title;
        // Double-click on SNO or YIL fills an empty YIL with the working year before proposing.
        bool proposeFillsYear = true;
        // " Adı ve Soyadı" shows the organisation name for a holder who is no natural person.
        bool panelNameByType = true;
        // The manager panel reads its row with the manager statement (identity joined on the sicil).
        bool managerStatement = false;
    };

    LicenceWindow(ui::AppContext& context, LicenceFormSteps steps, Options options, QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // A new licence picks its holder once the window is on screen, so that the sicil search
    // opens over the licence window and the cursor comes back to it.
    void showEvent(QShowEvent* event) override;

    // Pieces of the windows' layouts. Each editor is named after its column.
    static QLineEdit* line(const QString& column, bool upper, QWidget* parent);
    static QLineEdit* number(const QString& column, QWidget* parent);
    static QLineEdit* amount(const QString& column, QWidget* parent);
    static QPlainTextEdit* multi(const QString& column, QWidget* parent);
    // The page area of the window, under which the template panel and the command bar follow.
    QVBoxLayout* startLayout();
    // A read-only person panel with its pick button: the sicil number, identity number, name,
    // father's name (none when its caption is empty), birth line and the address column
    // (`address`: EVADR or ISADR) under the window's own captions.
    struct PanelCaptions {
        QString number, identity, name, father, birth, address;
    };
    QGroupBox* personPanel(QWidget* parent, const QString& title, Role role, const PanelCaptions& captions,
                           const QString& address, const QString& pickCaption);
    // The responsible manager's panel ("Mesul Müdür", no father's name).
    QGroupBox* managerPanel(QWidget* parent, const QString& title, const QString& identityCaption,
                            const QString& address);
    // SNO, YIL, "Yılı Yaz" and the state box on one row.
    QHBoxLayout* numberRow(QWidget* parent);
    QComboBox* makeClassBox(QWidget* parent);
    ui::DateEdit* makeIssueDate(QWidget* parent);
    // FAALIYET, ISKOD (read-only) and the type pick button.
    QHBoxLayout* activityRow(QWidget* parent);
    // Neighbourhood and street boxes reading with the window's own statements.
    void makePlaces(QWidget* parent, const QString& neighbourhoods, const QString& streets);
    QHBoxLayout* cadastreRow(QWidget* parent);
    QGroupBox* approverGroup(QWidget* parent);
    QGroupBox* initialsGroup(QWidget* parent);
    QPlainTextEdit* explanations(QWidget* parent);
    // Adds "Şablondan Getir" to a widget's context menu.
    void addTemplateEntry(QWidget* widget);
    // Template panel, command bar ("F5-Kayıt", `cancelCaption`, "F7-Yazdır") and print menu (the
    // licence and manager certificates, then the window's own entries);
    // binds every column that has an editor and watches the double-clicks.
    void finishLayout(QVBoxLayout* outer, const QString& cancelCaption,
                      const QList<std::pair<QString, std::function<void()>>>& morePrintEntries,
                      const QStringList& initialsDoubleClick);

    // Hooks of the opening, the screen and the save.
    virtual void loadOwnLists() {}
    virtual void newOwnDefaults() {}
    virtual void changeOwnSteps() {}
    virtual void toScreen();
    virtual void fromScreen();
    // F5's checks of the window; false after a refusal.
    virtual bool saveChecks() = 0;
    // The print commands' checks; false after a refusal.
    virtual bool printChecks() { return true; }
    // The licence certificate of the window, filled.
    virtual reports::engine::Layout certificate(const CertificateInput& in) = 0;
    // Runs before anything is written; false stops the save.
    virtual bool readyToStore() { return true; }
    // Runs after the licence row was written.
    virtual void afterStore() {}

    // Warns, shows the field's page and puts the cursor on it; returns false.
    bool refuse(const QString& text, const QString& column);
    // Brings the page that holds `w` to the front.
    void showPageOf(QWidget* w);
    static const QString kNoType; // no workplace type picked
    static const QString kNoName; // no workplace name
    // A number, a workplace type (when `withType`) and a name; each refusal puts the cursor on SNO.
    bool numberTypeNameChecks(bool withType);
    // The save step of F5 and of the print commands; false when nothing was stored.
    bool saveStep();
    // Saves and shows the certificate that `make` fills from the licence as saved.
    void printDocument(const std::function<reports::engine::Layout(const CertificateInput&)>& make);
    // What every certificate prints; the window adds its own values.
    virtual void fillInput(CertificateInput& in);
    // The address parts shared by both windows (neighbourhood, street, building line).
    AddressParts addressParts();
    QString lookup(const QString& sql, const QVariant& key) const;
    // The text of a memo column (read as bytes or as text).
    static QString memoText(const QVariant& value);
    // The institution's officials ("SELECT BASKAN,... FROM RTANIM T").
    QSqlRecord institutionOfficials() const;
    void showPerson(Role role, const Person& p);
    void setComboKey(QComboBox* box, const QVariant& key);

    ui::AppContext& ctx_;
    LicenceFormSteps steps_;
    Options options_;
    InstallationVariants variants_;
    Mode mode_ = Mode::New;
    int openingNumber_ = 0;
    Licence record_;
    Licence read_; // as last read or saved: another workstation's change since then is noticed at saving
    Person holder_, partner_, manager_;

    QTabWidget* pages_ = nullptr;
    ui::FieldBinding binding_;
    ui::DateEdit* issueDate_ = nullptr;
    QComboBox* class_ = nullptr;
    QComboBox* state_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* neighbourhood_ = nullptr;
    QComboBox* street_ = nullptr;
    ui::NeighbourhoodStreet* places_ = nullptr;
    QCheckBox* yearWrite_ = nullptr;
    QWidget* secondApprover_ = nullptr;

  private:
    void saveAndClose();
    void openingSteps();
    void pick(Role role);
    void pickPendingHolder();
    void numberRefused();

    QString checkedNumber_; // "SNO/YIL" last found free, so that leaving the field again asks nothing
    bool checking_ = false;
    bool holderPickPending_ = false;
    QMap<QString, QLabel*> panels_; // "<role>:<what>"
    QFrame* templatePanel_ = nullptr;
    QListWidget* templates_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QWidget* body_ = nullptr;
};

} // namespace licences
