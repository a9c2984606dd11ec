/*
 * Builds the two licence print layouts from one base: a title band of headings and a rule, plus a
 * detail band repeated for each data row. listLayout sets the page margins, the data set and the
 * width of the title band. Each detail band copies that width so both bands line up. Thin vertical
 * rules at the column edges and a rule under each row draw the table grid.
 */
#include "licence_report_layouts.h"

namespace reports {

using namespace engine;

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kTimes = QStringLiteral("Times New Roman");

Layout listLayout(const QString& name, const QString& title, Margins margins, DataSet* rows) {
    Layout l;
    l.name = name;
    l.title = title;
    l.margins = margins;
    l.dataSet = rows;
    // An empty list still prints its title and headings.
    l.printIfEmpty = true;
    // The usable width between the left and right margins.
    l.titleBand.width = l.pageWidth - margins.left - margins.right;
    l.titleBand.height = 146;
    return l;
}

} // namespace

Layout TQRISACRAP(DataSet* rows) {
    Layout l = listLayout(QStringLiteral("TQRISACRAP"), QStringLiteral("İŞ AÇMA DERIVO LİSTESİ"),
                          {100, 100, 50, 30}, rows);
    l.preview = {Zoom::Percent100, true, SaveType::ReportFile};
    Band& t = l.titleBand;
    t.font = {kArial, 9, false, false};
    // clang-format off
    t.add(text(QStringLiteral("  İŞ AÇMA DERIVO LİSTESİ  ")).named(QStringLiteral("BASLIK")).at(26, 721, 0, 53)
              .centredOnBand().grows().fontFamily(kTimes).size(12).bold());
    t.add(text(QStringLiteral("S.No")).at(99, 2, 91, 43).centred().stretches());
    t.add(text(QStringLiteral("Ruhsat Tarihi")).at(99, 114, 210, 45).stretches());
    t.add(text(QStringLiteral("İşyeri Ünvanı")).at(99, 314, 428, 43).centred().stretches());
    t.add(text(QStringLiteral("İşletmecinin Adı Soyadı")).at(98, 751, 435, 43).centred().stretches());
    t.add(text(QStringLiteral("İşyeri Türü")).at(98, 1197, 293, 43).centred().stretches());
    t.add(text(QStringLiteral("Mahalle / Cadde")).at(98, 1535, 355, 43).centred().stretches());
    t.add(rule().at(139, 0, 2009, 2));
    Band d;
    d.height = 56;
    d.width = t.width;
    d.font = t.font;
    // Numbers the printed rows from 1.
    d.add(rowNumber().at(5, 15, 81, 45));
    d.add(dataText(QStringLiteral("VERTAR")).at(7, 111, 190, 45));
    d.add(dataText(QStringLiteral("UNVANI")).at(7, 314, 423, 45));
    d.add(dataText(QStringLiteral("ADSOY")).at(7, 754, 430, 45));
    d.add(dataText(QStringLiteral("ISTUR")).at(5, 1192, 301, 45));
    d.add(dataText(QStringLiteral("MAHCAD")).at(7, 1500, 506, 45).oneLine());
    // Each vertical rule runs from -5 to 55 in the 56-high band, so it reaches up to the row
    // above's bottom rule at 53 (-3 here) and leaves no gap between rows.
    for (int x : {1, 106, 308, 747, 1186, 1497, 2006}) d.add(rule().at(-5, x, 2, 60));
    d.add(rule().at(53, 5, 2001, 2));
    // clang-format on
    l.detailBand = d;
    return l;
}

Layout TQRISACICM(DataSet* rows) {
    Layout l = listLayout(QStringLiteral("TQRISACICM"), QStringLiteral("İŞ AÇMA DERIVO İCMALİ"),
                          {100, 100, 100, 100}, rows);
    Band& t = l.titleBand;
    t.font = {kArial, 10, false, false};
    // clang-format off
    t.add(text(QStringLiteral("  İŞ AÇMA DERIVO İCMALİ")).named(QStringLiteral("BASLIK")).at(26, 672, 0, 53)
              .centredOnBand().grows().fontFamily(kTimes).size(12).bold());
    t.add(text(QStringLiteral("İşletmenin Türü")).at(96, 495, 309, 43).centred());
    t.add(text(QStringLiteral("Sınıf(1)")).at(96, 819, 132, 43).centred());
    t.add(text(QStringLiteral("Sınıf(2)")).at(96, 973, 113, 43).centred());
    t.add(text(QStringLiteral("Sınıf(3)")).at(96, 1117, 110, 43).centred());
    t.add(text(QStringLiteral("Toplam")).at(96, 1273, 128, 43).centred());
    // Starting at 492 and 914 wide, it ends at 1406, covering the last vertical rule at 1402.
    t.add(rule().at(144, 492, 914, 1));
    Band d;
    d.height = 76;
    d.width = t.width;
    d.font = {kArial, 9, false, false};
    d.add(dataText(QStringLiteral("ISTUR")).at(9, 507, 297, 51));
    d.add(dataText(QStringLiteral("1SNF")).at(9, 829, 121, 51));
    d.add(dataText(QStringLiteral("2SNF")).at(9, 976, 121, 51));
    d.add(dataText(QStringLiteral("3SNF")).at(9, 1123, 121, 51));
    d.add(dataText(QStringLiteral("TOPLAM")).at(9, 1269, 121, 51));
    // From -4 to 74 in the 76-high band, the verticals meet the row above's bottom rule at 72 (-4
    // here).
    for (int x : {492, 814, 961, 1108, 1255, 1402}) d.add(rule().at(-4, x, 1, 78));
    d.add(rule().at(72, 492, 914, 1));
    // clang-format on
    l.detailBand = d;
    return l;
}

} // namespace reports
