#pragma once

#include "holiday_licence.h"
#include "holiday_store.h"

#include <reports/engine/printer_choice.h>
#include <ui/field_binding.h>
#include <ui/work_dialog.h>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;

namespace reports::engine {
struct Layout;
}

namespace ui {
struct AppContext;
}

namespace holiday {

struct HolidayDocumentInput;

// What the holiday licence window needs from outside; the program wires them, tests replace them.
struct HolidayFormSteps {
    // The printer selection dialog before a document: the chosen printer, or nothing when the
    // clerk cancelled it.
    std::function<std::optional<reports::engine::PrinterChoice>(QWidget* parent)> choosePrinter;
    // Shows a filled document in the report engine's preview, which prints to the printer chosen
    // before, and returns when it is closed.
    std::function<void(reports::engine::Layout&, const reports::engine::PrinterChoice&)> showReport;
    // The current calendar year: the year of the workstation's date when the user signed in.
    std::function<int()> calendarYear;
};

// TFRMTATILBIL: "TATİL GÜNLERİ ÇALIŞMA RUHSATI  RUHSATI", one holiday working licence of a
// workplace licence, from the new row to its two printed documents.
class TFRMTATILBIL : public ui::WorkDialog {
    Q_OBJECT
  public:
    enum class Mode { New, Change };
    enum class RowState { Appended, Edited, Saved };
    enum class StepResult { Saved, Stopped };

    TFRMTATILBIL(ui::AppContext& context, HolidayFormSteps steps = {}, QWidget* parent = nullptr);
    ~TFRMTATILBIL() override;

    // A new holiday licence of the workplace licence `kayno`, or the holiday licence `tno` of the
    // workplace licence `kayno` to change. Each runs the window modally and returns the stored
    // TNO, or nothing when the window closed without a stored row.
    std::optional<int> openNew(int kayno);
    std::optional<int> openChange(int tno, int kayno);

    // The same openings without running the window (show it afterwards): for the tests.
    void startNew(int kayno);
    void startChange(int tno, int kayno);

    // Activation: institution settings, the second approver's fields, and in new mode a fresh row
    // unless one is still being typed. Does nothing while the certificate preview flag is set.
    void activate();

    // Commands.
    void KAYIT();            // "F5- Kayıt": check, save, close; stays open when the save stopped
    void VAZGEC();           // "F6-Vazgeç": discard and close
    void YAZDIR();           // "F7-Yazdır": the print menu beside the button
    void printApplication(); // "Ruhsat Başvuru Formu"
    void printCertificate(); // "Ruhsat"
    void proposeSerial();    // double-click in "Ruhsat Sıra No" (new mode)
    // The save step of F5 and both print commands.
    StepResult saveStep();

    Mode mode() const { return mode_; }
    RowState rowState() const { return state_; }
    bool previewFlag() const { return previewFlag_; }
    // The row as on screen (not necessarily stored).
    HolidayLicence row() const;
    const WorkplacePanel& panel() const { return panel_; }
    // The stored TNO once the row was saved.
    std::optional<int> storedTNO() const;

    // Widgets, for tests.
    QWidget* field(const QString& column) const;
    QString fieldText(const QString& column) const;
    void setFieldText(const QString& column, const QString& text);
    QWidget* secondApprover() const { return secondApprover_; }
    QLabel* panelLabel(const QString& column) const;
    QMenu* printMenu() const { return printMenu_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Closing clears the certificate preview flag.
    void done(int result) override;

  private:
    void build();
    void open(Mode mode, int tno, int kayno);
    std::optional<int> runModal();
    void readInstitution();
    void showPanel();
    void toScreen(const HolidayLicence& h);
    bool sameAsStored() const;
    void focusSerial();
    int calendarYear() const;
    // The printer dialog, then the save step, then what the documents print; nothing when the
    // clerk cancelled the printer dialog. `printer` receives the chosen printer.
    std::optional<HolidayDocumentInput> documentInput(reports::engine::PrinterChoice& printer);

    ui::AppContext& ctx_;
    HolidayFormSteps steps_;
    Mode mode_ = Mode::New;
    RowState state_ = RowState::Appended;
    bool opened_ = false;
    bool previewFlag_ = false;
    int kayno_ = 0;
    int tno_ = 0;
    int openedYear_ = 0;
    WorkplacePanel panel_;
    HolidayLicence stored_; // the row as last saved or read
    QString BASKAN_, BASKAN1_, UNV_, UNV1_, ONYDUR_;

    ui::FieldBinding binding_;
    QLabel* kaynoLabel_ = nullptr;
    QWidget* secondApprover_ = nullptr;
    QMenu* printMenu_ = nullptr;
    QPushButton* printButton_ = nullptr;
    std::map<QString, QLabel*> panelLabels_;
};

} // namespace holiday
