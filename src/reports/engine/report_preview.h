#pragma once

#include "rendered_report.h"

#include <QDialog>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

namespace ui {
class MessageService;
}

namespace reports::engine {

struct Layout;

// The modal preview of a prepared report: pages at the layout's initial zoom and window state,
// zoom, page navigation, printing with the printer selection and saving as PDF or report file.
class ReportPreview : public QDialog {
    Q_OBJECT
  public:
    ReportPreview(RenderedReport report, ui::MessageService& messages, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // Prepares `layout` and shows it modally; returns when the preview is closed. A layout that
    // prints no page (no rows and not printed when empty) is reported instead.
    static void run(Layout& layout, ui::MessageService& messages, QWidget* parent = nullptr);
    // Opens a saved report file in the preview; false (after telling the user) when it cannot be read.
    static bool openFile(const QString& path, ui::MessageService& messages, QWidget* parent = nullptr);

    const RenderedReport& report() const { return report_; }
    QPrintPreviewWidget* view() const { return view_; }
    int currentPage() const;
    int pageCount() const;

    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    void actualSize();
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    // Asks for the printer, then prints.
    void print();
    bool printTo(QPrinter& printer);
    // Asks for a file name, proposing the layout's save type, then saves.
    void save();
    // Saves by the file's suffix: ".pdf" as PDF, anything else as the engine's report file.
    bool saveAs(const QString& path);
    // The save dialog's filters, the proposed one first.
    QStringList saveFilters() const;

  private:
    void paintPreview(QPrinter* printer);
    void showPosition();

    RenderedReport report_;
    ui::MessageService& messages_;
    QPrinter* printer_;
    QPrintPreviewWidget* view_;
    QLabel* position_;
};

} // namespace reports::engine
