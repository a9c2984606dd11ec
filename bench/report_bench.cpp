// Times the report engine on a long list: preparing and writing 10,000 detail rows to PDF, the
// preview's first page, and the report file. Prints figures; asserts nothing.
#include <reports/engine/layout.h>
#include <reports/engine/prepare.h>
#include <reports/engine/report_file.h>
#include <reports/engine/report_output.h>
#include <reports/engine/report_preview.h>
#include <reports/engine/table_data_set.h>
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
std::unique_ptr<TableDataSet> generateRows(int count) {
    auto rows = std::make_unique<TableDataSet>(QStringList{QStringLiteral("VERTAR"), QStringLiteral("UNVANI"),
                                                           QStringLiteral("ADSOY"), QStringLiteral("ISTUR"),
                                                           QStringLiteral("MAHCAD")});
    const QStringList shops{QStringLiteral("KARDEŞLER LOKANTASI"),
                            QStringLiteral("GÜNEŞ KIRTASİYE VE FOTOKOPİ MERKEZİ"),
                            QStringLiteral("ÖZ BERBER SALONU"), QStringLiteral("YILDIZ MARKET"),
                            QStringLiteral("ÇAĞDAŞ OTO YIKAMA")};
    const QStringList names{QStringLiteral("AYŞE YILMAZ"),  QStringLiteral("MEHMET ÖZTÜRK"),
                            QStringLiteral("ŞÜKRÜ ÇAĞLAR"), QStringLiteral("İPEK GÜNDOĞDU"),
                            QStringLiteral("HÜSEYİN IŞIK"), QStringLiteral("FATMA KOÇ")};
    const QStringList types{QStringLiteral("LOKANTA"), QStringLiteral("KIRTASİYE"), QStringLiteral("BERBER"),
                            QStringLiteral("BAKKAL / MARKET"), QStringLiteral("OTO YIKAMA")};
    const QStringList places{QStringLiteral("CUMHURİYET/ATATÜRK CAD."),
                             QStringLiteral("YENİ MAHALLE/İSTASYON CAD."), QStringLiteral("ÇARŞI/GÜL SOK.")};
    for (int i = 0; i < count; ++i)
        rows->addRow({QDate(2020, 1, 1).addDays(i % 2000), shops[i % shops.size()],
                      names[(i * 7) % names.size()], types[i % types.size()],
                      places[(i * 3) % places.size()]});
    return rows;
}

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
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    QTemporaryDir folder;

    auto rows = generateRows(count);
    Layout layout = listLayout(rows.get());
    QElapsedTimer timer;

    timer.start();
    const RenderedReport report = prepare(layout);
    const double prepareMs = timer.elapsed();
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

    ui::BoxMessages messages;
    timer.restart();
    ReportPreview preview(report, messages);
    preview.show();
    QApplication::processEvents();
    const QImage firstPage = preview.view()->grab().toImage();
    const double previewMs = timer.elapsed();

    std::printf("%d detail rows, %lld pages\n", count, qlonglong(report.pages.size()));
    line("prepare (1200 dpi layout)", prepareMs);
    line("write PDF", pdfMs);
    line("rows to PDF, total", prepareMs + pdfMs);
    line("preview shows first page (from prepared)", previewMs);
    line("preview first page from rows (prepare + show)", prepareMs + previewMs);
    line("save report file", saveMs);
    line("open report file", loadMs);
    std::printf("PDF %.1f MB, report file %.1f MB, preview %dx%d, current page %d of %d\n",
                QFileInfo(pdf).size() / 1048576.0, QFileInfo(file).size() / 1048576.0, firstPage.width(),
                firstPage.height(), preview.currentPage(), preview.pageCount());
    return 0;
}
