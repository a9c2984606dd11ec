/*
 * Shows a paged report in a modal preview dialog and lets the clerk print it, save it as a report
 * file or PDF, zoom and move page by page. The QPrintPreviewWidget only ever holds one page:
 * paintPreview draws the current page from PagedReport, and page moves ask the report to prepare
 * pages on demand. A zero-interval timer prepares the rest in short slices while the dialog is
 * idle; it is stopped around printing and saving, which prepare pages themselves, and restarted
 * afterwards if pages remain. Long operations run under withProgress, which pumps events so the
 * clerk can cancel.
 */
#include "report_preview.h"

#include "layout.h"
#include "page_painter.h"
#include "paged_report.h"
#include "report_file.h"
#include "report_output.h"

#include <ui/messages.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports::engine {

namespace {
const QString kReportFilter = QStringLiteral("DERIVO Rapor Dosyası (*.drp)");
const QString kPdfFilter = QStringLiteral("PDF Dosyası (*.pdf)");
// Background preparation works in slices this long, so that the window stays responsive.
constexpr int kSliceMs = 20;
} // namespace

ReportPreview::ReportPreview(RenderedReport report, ui::MessageService& messages, QWidget* parent)
    : ReportPreview(std::make_unique<PagedReport>(std::move(report)), messages, parent) {}

ReportPreview::ReportPreview(std::unique_ptr<PagedReport> report, ui::MessageService& messages,
                             QWidget* parent)
    : QDialog(parent), report_(std::move(report)), messages_(messages),
      printer_(new QPrinter(QPrinter::HighResolution)) {
    const RenderedReport& frame = report_->frame();
    setWindowTitle(frame.title.isEmpty() ? QStringLiteral("Baskı Önizleme") : frame.title);
    setModal(true);
    resize(900, 1000);
    // The preview printer gets the report's paper in full-page mode, so the view shows the page
    // without margins.
    prepareFullPage(*printer_, frame);

    view_ = new QPrintPreviewWidget(printer_, this);
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPreview);
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPosition);

    auto* bar = new QToolBar(this);
    // Makes a toolbar action whose tooltip shows its shortcut in the platform's notation; an
    // action without a key shows only its caption.
    auto command = [&](const QString& caption, const QKeySequence& key, void (ReportPreview::*method)()) {
        QAction* a = bar->addAction(caption);
        a->setShortcut(key);
        a->setToolTip(key.isEmpty() ? caption
                                    : caption + QStringLiteral(" (") +
                                          key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(a, &QAction::triggered, this, method);
        return a;
    };
    printAction_ =
        command(QStringLiteral("Yazdır"), QKeySequence(Qt::CTRL | Qt::Key_P), &ReportPreview::print);
    command(QStringLiteral("Kaydet"), QKeySequence(Qt::CTRL | Qt::Key_S), &ReportPreview::save);
    bar->addSeparator();
    command(QStringLiteral("Tüm Sayfa"), QKeySequence(), &ReportPreview::fitPage);
    command(QStringLiteral("Sayfa Genişliği"), QKeySequence(), &ReportPreview::fitWidth);
    command(QStringLiteral("%100"), QKeySequence(), &ReportPreview::actualSize);
    command(QStringLiteral("Yakınlaştır"), QKeySequence(Qt::Key_Plus), &ReportPreview::zoomIn);
    command(QStringLiteral("Uzaklaştır"), QKeySequence(Qt::Key_Minus), &ReportPreview::zoomOut);
    bar->addSeparator();
    command(QStringLiteral("İlk"), QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportPreview::firstPage);
    command(QStringLiteral("Önceki"), QKeySequence(Qt::Key_PageUp), &ReportPreview::previousPage);
    position_ = new QLabel(bar);
    position_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(position_);
    command(QStringLiteral("Sonraki"), QKeySequence(Qt::Key_PageDown), &ReportPreview::nextPage);
    command(QStringLiteral("Son"), QKeySequence(Qt::CTRL | Qt::Key_End), &ReportPreview::lastPage);
    bar->addSeparator();
    QAction* close = bar->addAction(QStringLiteral("Kapat"));
    connect(close, &QAction::triggered, this, &QDialog::accept);

    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(bar);
    box->addWidget(view_, 1);

    // The report's saved zoom chooses the initial fit; NotSet falls back to the whole page.
    switch (frame.preview.zoom) {
    case Zoom::PageWidth:
        fitWidth();
        break;
    case Zoom::Percent100:
        actualSize();
        break;
    case Zoom::WholePage:
    case Zoom::NotSet:
        fitPage();
        break;
    }
    if (frame.preview.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    showPosition();

    background_ = new QTimer(this);
    background_->setInterval(0);
    connect(background_, &QTimer::timeout, this, &ReportPreview::prepareInBackground);
    // Background preparation starts only while pages remain to be prepared.
    if (!report_->complete()) background_->start();
}

ReportPreview::~ReportPreview() {
    delete view_; // the view paints on the printer; it goes first
    delete printer_;
}

void ReportPreview::run(Layout& layout, ui::MessageService& messages, QWidget* parent,
                        const std::optional<PrinterChoice>& printer) {
    auto report = std::make_unique<PagedReport>(layout);
    // Preparing the first page tells whether there is anything to print; with no page the clerk
    // gets a message and no preview opens.
    if (!report->ensure(0)) {
        messages.inform(QStringLiteral("Yazdırılacak kayıt bulunamadı."));
        return;
    }
    ReportPreview preview(std::move(report), messages, parent);
    // A remembered choice makes printing go straight to that printer without the dialog.
    preview.setPrinterChoice(printer);
    preview.exec();
}

void ReportPreview::setPrinterChoice(const std::optional<PrinterChoice>& choice) {
    choice_ = choice;
    // The clerk sees where "Yazdır" goes when it no longer asks.
    const QString target = !choice                            ? QString()
                           : choice->outputFileName.isEmpty() ? choice->printerName
                                                              : choice->outputFileName;
    QString tip = printAction_->text() + QStringLiteral(" (") +
                  printAction_->shortcut().toString(QKeySequence::NativeText) + QLatin1Char(')');
    if (!target.isEmpty()) tip += QStringLiteral(": ") + target;
    printAction_->setToolTip(tip);
}

bool ReportPreview::openFile(const QString& path, ui::MessageService& messages, QWidget* parent) {
    RenderedReport report;
    QString error;
    if (!ReportFile::load(path, report, &error)) {
        messages.error(error);
        return false;
    }
    ReportPreview preview(std::move(report), messages, parent);
    preview.exec();
    return true;
}

// The view shows the current page alone: it is painted when shown, never the whole report.
void ReportPreview::paintPreview(QPrinter* printer) {
    QPainter painter(printer);
    const ReportPage page = report_->page(current_);
    PagePainter(report_->frame()).paint(painter, page);
}

void ReportPreview::showPage(int index) {
    // Ignores indices below 0 or past the report's end; ensure prepares pages up to `index` on
    // demand.
    if (index < 0 || !report_->ensure(index)) return;
    if (index != current_) {
        current_ = index;
        // updatePreview makes the view call paintPreview again; since the view holds a single
        // page, its own current page is always 1.
        view_->updatePreview();
        view_->setCurrentPage(1);
    }
    showPosition();
}

// Prepares pages for up to kSliceMs per timer tick, then returns to the event loop; the timer
// stops once prepareNext reports that no page is left.
void ReportPreview::prepareInBackground() {
    QElapsedTimer slice;
    slice.start();
    while (slice.elapsed() < kSliceMs)
        if (!report_->prepareNext()) {
            background_->stop();
            break;
        }
    showPosition();
}

QString ReportPreview::positionText() const {
    if (pageCountKnown()) return QStringLiteral("Sayfa %1 / %2").arg(currentPage()).arg(pageCount());
    // Until preparation ends, the count shown is only the pages prepared so far, marked with a
    // plus.
    return QStringLiteral("Sayfa %1 / %2+ (hazırlanıyor)").arg(currentPage()).arg(pageCount());
}

void ReportPreview::showPosition() {
    position_->setText(positionText());
}

int ReportPreview::pageCount() const {
    return report_->preparedPages();
}
bool ReportPreview::pageCountKnown() const {
    return report_->complete();
}

void ReportPreview::zoomIn() {
    view_->zoomIn(1.25);
}
void ReportPreview::zoomOut() {
    view_->zoomOut(1.25);
}
void ReportPreview::fitWidth() {
    view_->fitToWidth();
}
void ReportPreview::fitPage() {
    view_->fitInView();
}
void ReportPreview::actualSize() {
    view_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    view_->setZoomFactor(1.0);
}

void ReportPreview::firstPage() {
    showPage(0);
}
void ReportPreview::previousPage() {
    // Clamped at 0; nextPage needs no clamp because showPage refuses indices past the end.
    showPage(qMax(0, current_ - 1));
}
void ReportPreview::nextPage() {
    showPage(current_ + 1);
}
void ReportPreview::lastPage() {
    // Going to the last page forces every page to be prepared under a cancellable progress dialog;
    // after a cancel it shows the last page prepared so far.
    if (!report_->complete()) {
        withProgress(QStringLiteral("Sayfalar hazırlanıyor..."), [&](const PageProgress& progress) {
            while (report_->prepareNext())
                if (!progress(report_->preparedPages(), -1)) return OutputResult::Cancelled;
            return OutputResult::Done;
        });
        // The timer stops only if every page got prepared; after a cancel it keeps preparing in
        // the background.
        if (report_->complete()) background_->stop();
    }
    showPage(report_->preparedPages() - 1);
}

OutputResult ReportPreview::withProgress(const QString& label,
                                         const std::function<OutputResult(const PageProgress&)>& work) {
    // A range of 0 to 0 makes the dialog a busy indicator until a total is known. It appears only
    // after 500 ms, and with auto close and reset off, reaching the maximum neither hides nor
    // resets it during the work.
    QProgressDialog progress(label, QStringLiteral("İptal"), 0, 0, this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    // progress_ points at the open dialog only while the work runs, and is cleared before the
    // dialog goes out of scope.
    progress_ = &progress;
    const OutputResult result = work([&](int done, int total) {
        // With total 12 and done 5 the maximum becomes 12, the label reads "(5 / 12)" after its
        // text and the bar stands at 5; with total -1 only the pages done are counted.
        if (total > 0 && progress.maximum() != total) progress.setMaximum(total);
        progress.setLabelText(total > 0 ? QStringLiteral("%1 (%2 / %3)").arg(label).arg(done).arg(total)
                                        : QStringLiteral("%1 (%2)").arg(label).arg(done));
        if (total > 0) progress.setValue(qMin(done, total));
        Q_EMIT progressed(done, total);
        // Processing events here is what lets the cancel button and the window respond while the
        // work loops.
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress_ = nullptr;
    showPosition();
    return result;
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    if (choice_) {
        // With a remembered choice no dialog appears; applyTo sets the printer, and printReport
        // then sets the paper and full-page mode.
        choice_->applyTo(printer);
        printTo(printer);
        return;
    }
    prepareFullPage(printer, report_->frame());
    // Until every page is prepared the range cannot be bounded; pages past the end print nothing.
    const int last = pageCountKnown() ? pageCount() : 99999;
    printer.setFromTo(1, last);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, last);
    if (dialog.exec() != QDialog::Accepted) return;
    printTo(printer);
}

bool ReportPreview::printTo(QPrinter& printer) {
    background_->stop(); // printing prepares the pages it needs itself
    const OutputResult result =
        withProgress(QStringLiteral("Yazdırılıyor..."),
                     [&](const PageProgress& progress) { return printReport(*report_, printer, progress); });
    // Restarts background preparation only when printing stopped before the report's end.
    if (!report_->complete()) background_->start();
    if (result == OutputResult::Done) return true;
    // A cancel stays silent; only a failure shows an error.
    if (result == OutputResult::Failed) messages_.error(QStringLiteral("Rapor yazıcıya gönderilemedi."));
    return false;
}

QStringList ReportPreview::saveFilters() const {
    // The report's preferred save type decides which filter comes first, and so the default
    // choice.
    if (report_->frame().preview.saveType == SaveType::Pdf) return {kPdfFilter, kReportFilter};
    return {kReportFilter, kPdfFilter};
}

void ReportPreview::save() {
    const QStringList filters = saveFilters();
    QString chosen = filters.first();
    // The proposed name takes the first filter's suffix and the report title, or a default name
    // when the title is empty.
    const QString proposedSuffix = chosen == kPdfFilter ? QStringLiteral("pdf") : ReportFile::suffix();
    const QString& title = report_->frame().title;
    const QString proposedName =
        (title.isEmpty() ? QStringLiteral("Rapor") : title) + QLatin1Char('.') + proposedSuffix;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Raporu Kaydet"), proposedName,
                                                filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) return;
    // The filter finally chosen decides the suffix added when the clerk typed a name without one;
    // a typed suffix is kept as it is.
    const QString suffix = chosen == kPdfFilter ? QStringLiteral("pdf") : ReportFile::suffix();
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
    saveAs(path);
}

bool ReportPreview::saveAs(const QString& path) {
    QString error;
    // The output type follows the path's suffix, case-insensitively, not the chosen filter: any
    // suffix other than pdf writes a report file.
    const bool pdf = QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    background_->stop();
    OutputResult result;
    if (pdf) {
        result = withProgress(QStringLiteral("PDF dosyası yazılıyor..."), [&](const PageProgress& progress) {
            return writePdf(*report_, path, &error, progress);
        });
    } else {
        result =
            withProgress(QStringLiteral("Rapor dosyası yazılıyor..."), [&](const PageProgress& progress) {
                return ReportFile::save(*report_, path, &error, progress);
            });
    }
    if (!report_->complete()) background_->start();
    // The message comes from writePdf or ReportFile::save; a cancel shows nothing.
    if (result == OutputResult::Failed) messages_.error(error);
    return result == OutputResult::Done;
}

} // namespace reports::engine
