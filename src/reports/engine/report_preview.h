#pragma once

#include "printer_choice.h"
#include "report_output.h"

#include <QDialog>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QProgressDialog;
class QTimer;

namespace ui {
class MessageService;
}

namespace reports::engine {

struct Layout;
struct RenderedReport;
class PagedReport;

// The modal preview of a report: pages at the layout's initial zoom and window state, zoom, page
// navigation, printing with the printer selection and saving as PDF or report file. The view
// holds the current page alone; a report prepared from a layout shows its first page at once and
// prepares the rest in the background while the user looks (the page count filled in when known),
// keeping only a few pages in memory. Printing and saving go page by page with a progress window
// that can cancel. A window that asked for the printer before showing its document hands the
// choice on: printing then goes to it without asking again.
class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    ReportPreview(RenderedReport report, ui::MessageService& messages, QWidget* parent = nullptr);
    ReportPreview(std::unique_ptr<PagedReport> report, ui::MessageService& messages,
                  QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Shows `layout` modally, its pages prepared as needed; returns when the preview is closed. A
    // layout that prints no page (no rows and not printed when empty) is reported instead.
    static void run(Layout& layout, ui::MessageService& messages, QWidget* parent = nullptr,
                    const std::optional<PrinterChoice>& printer = std::nullopt);
    // Opens a saved report file in the preview; false (after telling the user) when it cannot be read.
    static bool openFile(const QString& path, ui::MessageService& messages, QWidget* parent = nullptr);

    PagedReport& pages() const { return *report_; }
    QPrintPreviewWidget* view() const { return view_; }
    // From 1.
    int currentPage() const { return current_ + 1; }
    // The pages known so far; final once pageCountKnown().
    int pageCount() const;
    bool pageCountKnown() const;
    QString positionText() const;

    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    void actualSize();
    void firstPage();
    void previousPage();
    void nextPage();
    // Prepares the remaining pages first (with a progress window that can cancel).
    void lastPage();
    // The printer already chosen for this document, or nothing to ask at each print.
    void setPrinterChoice(const std::optional<PrinterChoice>& choice);
    const std::optional<PrinterChoice>& printerChoice() const { return choice_; }
    // "Yazdır": prints to the printer already chosen, or asks for one first.
    void print();
    bool printTo(QPrinter& printer);
    // Asks for a file name, proposing the layout's save type, then saves.
    void save();
    // Saves by the file's suffix: ".pdf" as PDF, anything else as the engine's report file. False
    // when it failed (told) or was cancelled.
    bool saveAs(const QString& path);
    // The save dialog's filters, the proposed one first.
    QStringList saveFilters() const;

    // The progress window of a running print, save or preparation.
    QProgressDialog* progressDialog() const { return progress_; }

  Q_SIGNALS:
    // Emitted as pages are printed, saved or prepared under the progress window.
    void progressed(int done, int total);

  private:
    void paintPreview(QPrinter* printer);
    void showPage(int index);
    void showPosition();
    void prepareInBackground();
    OutputResult withProgress(const QString& label,
                              const std::function<OutputResult(const PageProgress&)>& work);

    std::unique_ptr<PagedReport> report_;
    ui::MessageService& messages_;
    QPrinter* printer_;
    QPrintPreviewWidget* view_;
    QAction* printAction_;
    QLabel* position_;
    QTimer* background_;
    QProgressDialog* progress_ = nullptr;
    std::optional<PrinterChoice> choice_;
    int current_ = 0;
};

} // namespace reports::engine
