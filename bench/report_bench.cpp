// Times the report engine on the licence report TQRISACRAP with 10,000 detail rows (or the count given): the
// preview's first page as the program shows it (pages prepared when needed), preparing the remaining pages,
// streaming every page to PDF, each with the resident memory at its peak and the processor time;
// up to 50,000 rows also rows straight to PDF, and the whole report prepared in memory at once
// with its PDF and report file. The rows are made as they are read, so that the figures show the
// engine's memory, not the data's. Prints figures; asserts nothing.
#include "memory.h"

#include <reports/engine/data_set.h>
#include <reports/engine/layout.h>
#include <reports/engine/paged_report.h>
#include <reports/engine/prepare.h>
#include <reports/engine/report_file.h>
#include <reports/engine/report_output.h>
#include <reports/engine/report_preview.h>
#include <reports/licence_report_layouts.h>
#include <ui/messages.h>

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <cstdio>

using namespace reports::engine;

namespace {

// Rows like those of the licence list: number, date, workplace, holder, type, place.
class GeneratedRows : public DataSet {
  public:
    explicit GeneratedRows(int count) : count_(count) {}
    bool first() override { return (row_ = 0) < count_; }
    bool next() override { return ++row_ < count_; }
    bool hasField(const QString& field) const override { return kFields.contains(field); }
    QVariant value(const QString& field) const override {
        static const QStringList shops{QStringLiteral("KARDEŞLER LOKANTASI"),
                                       QStringLiteral("GÜNEŞ KIRTASİYE VE FOTOKOPİ MERKEZİ"),
                                       QStringLiteral("ÖZ BERBER SALONU"), QStringLiteral("YILDIZ MARKET"),
                                       QStringLiteral("ÇAĞDAŞ OTO YIKAMA")};
        static const QStringList names{QStringLiteral("AYŞE YILMAZ"),  QStringLiteral("MEHMET ÖZTÜRK"),
                                       QStringLiteral("ŞÜKRÜ ÇAĞLAR"), QStringLiteral("İPEK GÜNDOĞDU"),
                                       QStringLiteral("HÜSEYİN IŞIK"), QStringLiteral("FATMA KOÇ")};
        static const QStringList types{QStringLiteral("LOKANTA"), QStringLiteral("KIRTASİYE"),
                                       QStringLiteral("BERBER"), QStringLiteral("BAKKAL / MARKET"),
                                       QStringLiteral("OTO YIKAMA")};
        static const QStringList places{QStringLiteral("CUMHURİYET/ATATÜRK CAD."),
                                        QStringLiteral("YENİ MAHALLE/İSTASYON CAD."),
                                        QStringLiteral("ÇARŞI/GÜL SOK.")};
        const int i = row_;
        switch (kFields.indexOf(field)) {
        case 0:
            return QDate(2020, 1, 1).addDays(i % 2000);
        case 1:
            return shops[i % shops.size()] + QLatin1Char(' ') + QString::number(i);
        case 2:
            return names[(i * 7) % names.size()];
        case 3:
            return types[i % types.size()];
        case 4:
            return places[(i * 3) % places.size()];
        default:
            return {};
        }
    }

  private:
    inline static const QStringList kFields{QStringLiteral("VERTAR"), QStringLiteral("UNVANI"),
                                            QStringLiteral("ADSOY"), QStringLiteral("ISTUR"),
                                            QStringLiteral("MAHCAD")};
    int count_;
    int row_ = 0;
};

void line(const char* what, double ms) {
    std::printf("%-44s %9.0f ms\n", what, ms);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QTemporaryDir folder;
    ui::BoxMessages messages;
    QElapsedTimer timer;
    const double startMb = bench::residentMb();
    std::printf("%d detail rows; resident at start %.0f MB\n", count, startMb);

    {
        // As the program shows a list: the preview opens on its first page at once.
        GeneratedRows rows(count);
        Layout layout = reports::TQRISACRAP(&rows);
        bench::resetPeak();
        double cpu = bench::cpuSeconds();
        timer.start();
        ReportPreview preview(std::make_unique<PagedReport>(layout), messages);
        preview.show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QImage firstPage = preview.view()->grab().toImage();
        const double firstMs = timer.elapsed();
        // DERIVO_BENCH_SHOT=file.png keeps a picture of the preview as the clerk sees it.
        if (const QString shot = qEnvironmentVariable("DERIVO_BENCH_SHOT"); !shot.isEmpty())
            preview.grab().save(shot);
        std::printf("%-44s %9.0f ms  peak %4.0f MB  processor %6.2f s  (%d pages laid out, %dx%d)\n",
                    "preview shows first page", firstMs, bench::peakMb(), bench::cpuSeconds() - cpu,
                    preview.pages().pagesLaidOut(), firstPage.width(), firstPage.height());

        bench::resetPeak();
        cpu = bench::cpuSeconds();
        timer.restart();
        PagedReport& pages = preview.pages();
        while (pages.prepareNext()) {
        }
        std::printf("%-44s %9.0f ms  peak %4.0f MB  processor %6.2f s  (%d pages, %d in memory)\n",
                    "remaining pages prepared", double(timer.elapsed()), bench::peakMb(),
                    bench::cpuSeconds() - cpu, pages.preparedPages(), pages.pagesInMemory());
        timer.restart();
        for (int p = 0; p < pages.preparedPages(); p += qMax(1, pages.preparedPages() / 50))
            preview.lastPage(), preview.firstPage();
        std::printf("%-44s %9.0f ms\n", "first/last page jumps (100 repaints)", double(timer.elapsed()));

        bench::resetPeak();
        cpu = bench::cpuSeconds();
        timer.restart();
        const QString pdf = folder.filePath(QStringLiteral("akis.pdf"));
        writePdf(pages, pdf);
        std::printf("%-44s %9.0f ms  peak %4.0f MB  processor %6.2f s  (PDF %.1f MB)\n",
                    "every page streamed to PDF", double(timer.elapsed()), bench::peakMb(),
                    bench::cpuSeconds() - cpu, QFileInfo(pdf).size() / 1048576.0);
    }
    if (count > 50000) return 0;
    {
        // From rows to PDF, preparing and writing page by page.
        GeneratedRows rows(count);
        Layout layout = reports::TQRISACRAP(&rows);
        bench::resetPeak();
        timer.restart();
        PagedReport pages(layout);
        const QString pdf = folder.filePath(QStringLiteral("satirlar.pdf"));
        writePdf(pages, pdf);
        std::printf("%-44s %9.0f ms  peak %4.0f MB\n", "rows to PDF, page by page", double(timer.elapsed()),
                    bench::peakMb());
    }

    // The whole report in memory at once, as a saved report file holds it.
    GeneratedRows rows(count);
    Layout layout = reports::TQRISACRAP(&rows);
    bench::resetPeak();
    timer.restart();
    const RenderedReport report = prepare(layout);
    const double prepareMs = timer.elapsed();
    const double preparedPeak = bench::peakMb();
    timer.restart();
    const QString pdf = folder.filePath(QStringLiteral("liste.pdf"));
    writePdf(report, pdf);
    const double pdfMs = timer.elapsed();
    timer.restart();
    const QString file = folder.filePath(QStringLiteral("liste.drp"));
    ReportFile::save(report, file);
    const double saveMs = timer.elapsed();
    timer.restart();
    RenderedReport reopened;
    ReportFile::load(file, reopened);
    const double loadMs = timer.elapsed();
    std::printf("%-44s %9.0f ms  peak %4.0f MB  (%lld pages)\n", "prepare whole report in memory", prepareMs,
                preparedPeak, qlonglong(report.pages.size()));
    line("write its PDF", pdfMs);
    line("save report file", saveMs);
    line("open report file", loadMs);
    std::printf("PDF %.1f MB, report file %.1f MB\n", QFileInfo(pdf).size() / 1048576.0,
                QFileInfo(file).size() / 1048576.0);
    return 0;
}
