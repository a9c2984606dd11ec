#include "report_preview.h"

#include "layout.h"
#include "page_painter.h"
#include "prepare.h"
#include "report_file.h"
#include "report_output.h"

#include <ui/messages.h>

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace reports::engine {

namespace {
const QString kReportFilter = QStringLiteral("DERIVO Rapor Dosyası (*.drp)");
const QString kPdfFilter = QStringLiteral("PDF Dosyası (*.pdf)");
} // namespace

ReportPreview::ReportPreview(RenderedReport report, ui::MessageService& messages, QWidget* parent)
    : QDialog(parent), report_(std::move(report)), messages_(messages),
      printer_(new QPrinter(QPrinter::HighResolution)) {
    setWindowTitle(report_.title.isEmpty() ? QStringLiteral("Baskı Önizleme") : report_.title);
    setModal(true);
    resize(900, 1000);
    prepareFullPage(*printer_, report_);

    view_ = new QPrintPreviewWidget(printer_, this);
    view_->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(view_, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPreview);
    connect(view_, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::showPosition);

    auto* bar = new QToolBar(this);
    auto command = [&](const QString& caption, const QKeySequence& key, void (ReportPreview::*method)()) {
        QAction* a = bar->addAction(caption);
        a->setShortcut(key);
        a->setToolTip(key.isEmpty() ? caption
                                    : caption + QStringLiteral(" (") +
                                          key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(a, &QAction::triggered, this, method);
    };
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

    switch (report_.preview.zoom) {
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
    if (report_.preview.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    showPosition();
}

ReportPreview::~ReportPreview() {
    delete view_; // the view paints on the printer; it goes first
    delete printer_;
}

void ReportPreview::run(Layout& layout, ui::MessageService& messages, QWidget* parent) {
    RenderedReport report = prepare(layout);
    if (report.pages.isEmpty()) {
        messages.inform(QStringLiteral("Yazdırılacak kayıt bulunamadı."));
        return;
    }
    ReportPreview preview(std::move(report), messages, parent);
    preview.exec();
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

void ReportPreview::paintPreview(QPrinter* printer) {
    QPainter painter(printer);
    const PagePainter pages(report_);
    for (int i = 0; i < report_.pages.size(); ++i) {
        if (i > 0) printer->newPage();
        pages.paint(painter, i);
    }
}

void ReportPreview::showPosition() {
    position_->setText(QStringLiteral("Sayfa %1 / %2").arg(currentPage()).arg(pageCount()));
}

int ReportPreview::currentPage() const {
    return view_->currentPage();
}
int ReportPreview::pageCount() const {
    return view_->pageCount();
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
    view_->setCurrentPage(1);
    showPosition();
}
void ReportPreview::previousPage() {
    view_->setCurrentPage(qMax(1, currentPage() - 1));
    showPosition();
}
void ReportPreview::nextPage() {
    view_->setCurrentPage(qMin(pageCount(), currentPage() + 1));
    showPosition();
}
void ReportPreview::lastPage() {
    view_->setCurrentPage(pageCount());
    showPosition();
}

void ReportPreview::print() {
    QPrinter printer(QPrinter::HighResolution);
    prepareFullPage(printer, report_);
    printer.setFromTo(1, int(report_.pages.size()));
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, int(report_.pages.size()));
    if (dialog.exec() != QDialog::Accepted) return;
    printTo(printer);
}

bool ReportPreview::printTo(QPrinter& printer) {
    if (printReport(report_, printer)) return true;
    messages_.error(QStringLiteral("Rapor yazıcıya gönderilemedi."));
    return false;
}

QStringList ReportPreview::saveFilters() const {
    if (report_.preview.saveType == SaveType::Pdf) return {kPdfFilter, kReportFilter};
    return {kReportFilter, kPdfFilter};
}

void ReportPreview::save() {
    const QStringList filters = saveFilters();
    QString chosen = filters.first();
    const QString proposedSuffix = chosen == kPdfFilter ? QStringLiteral("pdf") : ReportFile::suffix();
    const QString proposedName = (report_.title.isEmpty() ? QStringLiteral("Rapor") : report_.title) +
                                 QLatin1Char('.') + proposedSuffix;
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Raporu Kaydet"), proposedName,
                                                filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) return;
    const QString suffix = chosen == kPdfFilter ? QStringLiteral("pdf") : ReportFile::suffix();
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + suffix;
    saveAs(path);
}

bool ReportPreview::saveAs(const QString& path) {
    QString error;
    const bool pdf = QFileInfo(path).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
    const bool done = pdf ? writePdf(report_, path, &error) : ReportFile::save(report_, path, &error);
    if (!done) messages_.error(error);
    return done;
}

} // namespace reports::engine
