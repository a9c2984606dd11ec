// Times the report engine on a long list of 10,000 detail rows (or the count given): the preview's
// first page as the program shows it (pages prepared when needed), preparing the remaining pages,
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

// A list laid out as the licence list is: margins 10/10/5/3, title band 14.6 mm, rows of 5.6 mm.
Layout listLayout(DataSet* rows) {
    Layout l;
    l.name = QStringLiteral("BENCHLIST");
    l.title = QStringLiteral("DENEME LİSTESİ");
    l.margins = {100, 100, 50, 30};
    l.dataSet = rows;
    l.preview = {Zoom::Percent100, true, SaveType::ReportFile};
    Band& t = l.titleBand;
    t.height = 146;
    t.font = {QStringLiteral("Arial"), 9, false, false};
    // clang-format off
    t.add(text(QStringLiteral("  DENEME LİSTESİ  ")).at(26, 721, 300, 53).centredOnBand().grows()
              .fontFamily(QStringLiteral("Times New Roman")).size(12).bold());
    t.add(text(QStringLiteral("S.No")).at(99, 2, 91, 43).centred());
    t.add(text(QStringLiteral("Ruhsat Tarihi")).at(99, 114, 210, 45));
    t.add(text(QStringLiteral("İşyeri Ünvanı")).at(99, 314, 428, 43).centred());
    t.add(text(QStringLiteral("İşletmecinin Adı Soyadı")).at(98, 751, 435, 43).centred());
    t.add(text(QStringLiteral("İşyeri Türü")).at(98, 1197, 293, 43).centred());
    t.add(text(QStringLiteral("Mahalle / Cadde")).at(98, 1535, 355, 43).centred());
    t.add(rule().at(139, 0, 2009, 2));
    Band d;
    d.height = 56;
    d.font = t.font;
    d.add(rowNumber().at(5, 15, 81, 45));
    d.add(dataText(QStringLiteral("VERTAR")).at(7, 111, 190, 45));
    d.add(dataText(QStringLiteral("UNVANI")).at(7, 314, 423, 45));
    d.add(dataText(QStringLiteral("ADSOY")).at(7, 754, 430, 45));
    d.add(dataText(QStringLiteral("ISTUR")).at(5, 1192, 301, 45));
    d.add(dataText(QStringLiteral("MAHCAD")).at(7, 1500, 506, 45).oneLine());
    for (int x : {1, 106, 308, 747, 1186, 1497, 2006}) d.add(rule().at(-5, x, 2, 60));
    d.add(rule().at(53, 5, 2001, 2));
    // clang-format on
    l.detailBand = d;
    return l;
}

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
        Layout layout = listLayout(&rows);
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
        Layout layout = listLayout(&rows);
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
    Layout layout = listLayout(&rows);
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
