/*
 * Builds the sample layouts and pictures that the engine tests render. One sample is a one-page
 * certificate filled through named items and a band hook. The other is a list whose detail band
 * reads a TableDataSet of generated rows. Coordinates in at(...) are top, left, width and height
 * in tenths of a millimetre, as the render tests read them: a left of 222 shows at 22.2 mm. The
 * pictures are painted in memory with QPainter.
 */
#include "sample_layouts.h"

#include <QBuffer>
#include <QDate>
#include <QPainter>

using namespace reports::engine;

namespace tests {

QImage samplePageFrame() {
    // 840 x 1188 pixels is the 2100 x 2970 page at 0.4 pixel per tenth of a millimetre. A thick
    // outer frame and a thin inner frame are drawn on a transparent ground.
    QImage image(840, 1188, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QPen(QColor(20, 40, 120), 10));
    p.drawRect(QRectF(20, 20, 800, 1148));
    p.setPen(QPen(QColor(20, 40, 120), 3));
    p.drawRect(QRectF(36, 36, 768, 1116));
    return image;
}

QImage sampleEmblem() {
    // A 200 x 200 emblem of overlapping circles on a transparent ground. Antialiasing smooths
    // their round edges.
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(180, 20, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(5, 5, 190, 190));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(45, 50, 100, 100));
    p.setBrush(QColor(180, 20, 30));
    p.drawEllipse(QRectF(70, 60, 90, 80));
    return image;
}

Layout sampleCertificate() {
    Layout l;
    l.name = QStringLiteral("SAMPLECERT");
    l.title = QStringLiteral("Örnek Belge");
    l.preview = {Zoom::PageWidth, false, SaveType::ReportFile};
    Band& b = l.titleBand;
    // 2950 x 2100 tenths of a millimetre: nearly the whole A4 height and its full width.
    b.height = 2950;
    b.width = 2100;
    b.font = {QStringLiteral("Times New Roman"), 11, true, true};
    // One line per item, as a layout table reads.
    // clang-format off
    b.add(picture(QStringLiteral("KENAR")).at(0, -3, 2103, 2957));
    b.add(picture(QStringLiteral("LOGO")).at(248, 222, 278, 278));
    b.add(text(QStringLiteral("T.C.")).at(248, 0, 79, 53).centredOnBand().italic(false));
    // An empty text that grows. Its text is set below, and the render test finds its two words
    // centred on the band at 105 mm.
    b.add(text(QString()).named(QStringLiteral("KURUM")).at(311, 0, 734, 53).centredOnBand().grows().italic(false));
    b.add(text(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI")).at(380, 0, 734, 53).centredOnBand().italic(false).oneLine());
    b.add(box().at(410, 1621, 275, 314));
    b.add(text(QStringLiteral("Veriliş Tarihi ..............:")).at(754, 222, 440, 63));
    // Values start at 67.1 mm, right of the captions. grows() lets a value wider than its box
    // print in full.
    b.add(text(QString()).named(QStringLiteral("VERTAR")).at(754, 671, 155, 63).grows());
    b.add(text(QStringLiteral("Sıra No........................:")).at(827, 222, 440, 63));
    // SIRA stays empty here; the band's beforePrint hook gives it its text.
    b.add(text(QString()).named(QStringLiteral("SIRA")).at(827, 671, 192, 63).grows());
    b.add(text(QStringLiteral("İŞYERİ SAHİBİNİN")).at(929, 248, 390, 60).italic(false).ruled(BottomSide));
    b.add(text(QStringLiteral("Adı Soyadı...................:")).at(999, 222, 440, 63));
    b.add(text(QString()).named(QStringLiteral("ADSOY")).at(999, 671, 192, 63).grows());
    b.add(text(QStringLiteral("Faaliyet Konusu..........:")).at(1326, 222, 440, 63));
    b.add(text(QString()).named(QStringLiteral("FAALIYET")).at(1326, 671, 1224, 106).stretches());
    b.add(text(QStringLiteral("Sınıfı ...........................:")).at(1740, 222, 440, 63));
    b.add(text(QStringLiteral("1.Sınıf")).named(QStringLiteral("SINIF")).at(1740, 671, 142, 63));
    // Only 1.3 mm wide. The render test checks that growing prints it whole, starting at 81.4 mm.
    b.add(text(QStringLiteral("Sıhhi Müessese")).named(QStringLiteral("KATEGORI")).at(1740, 814, 13, 63).grows());
    b.add(text(QStringLiteral("Adresi..........................:")).at(1885, 222, 440, 63));
    // The address wraps anywhere inside its 167.3 mm width.
    b.add(text(QString()).named(QStringLiteral("ADRES")).at(1958, 222, 1673, 129).wrapping(Wrap::Anywhere));
    b.add(multiLineText(QStringLiteral("ACIKLAMA")).at(2107, 222, 1746, 245).size(10).italic(false).justified());
    // Leading blanks on the first line are kept. Its first word therefore starts more than 5 mm
    // right of the block's 22.2 mm edge, while the star lines start at the edge.
    b.add(formattedText({QStringLiteral("            İSTENEN BELGELER"), QStringLiteral("* Ruhsat Fotokopisi"),
                         QStringLiteral("* 2 Adet Resim")})
              .at(2380, 222, 929, 241).fontFamily(QStringLiteral("Arial")).size(8).bold(false).italic(false));
    b.add(rule().at(2370, 222, 1746, 7));
    b.add(text(QString()).named(QStringLiteral("ONAYLAYAN")).at(2394, 1118, 661, 60).centred().italic(false));
    b.add(text(QString()).named(QStringLiteral("ONAYUNV")).at(2461, 1118, 661, 93).centred().italic(false).stretches());
    // A hidden item; its text must not appear in the PDF.
    b.add(text(QStringLiteral("GİZLİ SATIR")).named(QStringLiteral("GIZLI")).at(2613, 222, 500, 63).hidden());
    // clang-format on

    l.item(QStringLiteral("KENAR")).picture = samplePageFrame();
    l.item(QStringLiteral("LOGO")).picture = sampleEmblem();
    l.item(QStringLiteral("KURUM")).text = QStringLiteral("ÖRNEKKÖY BELEDİYESİ");
    l.item(QStringLiteral("VERTAR")).text = QStringLiteral("05.03.2026");
    l.item(QStringLiteral("ADSOY")).text = QStringLiteral("AYŞE YILMAZ - MEHMET ÖZTÜRK");
    l.item(QStringLiteral("FAALIYET")).text =
        QStringLiteral("LOKANTA, KAFETERYA VE PASTANE İŞLETMECİLİĞİ İLE PAKET SERVİS HİZMETLERİ; "
                       "HAFTA SONU AÇIK HAVA ORGANİZASYONLARI");
    l.item(QStringLiteral("ADRES")).text =
        QStringLiteral("CUMHURİYET MAHALLESİ ATATÜRK CADDESİ GÜLPINAR APT. KAT:3 D.NO:12 MERKEZ/ÖRNEKKÖY");
    l.item(QStringLiteral("ACIKLAMA")).lines = {
        QStringLiteral("Bu ruhsat, işyerinin yukarıda yazılı faaliyet konusu ile sınırlı olarak ve ilgili "
                       "mevzuatta belirtilen şartların korunması kaydıyla verilmiştir; şartların bozulması "
                       "halinde ruhsat geçersiz sayılır."),
        QStringLiteral("Ruhsat işyerinde görünür bir yerde asılı bulundurulur.")};
    l.item(QStringLiteral("ONAYLAYAN")).text = QStringLiteral("Ali VELİOĞLU");
    l.item(QStringLiteral("ONAYUNV")).text = QStringLiteral("Belediye Başkanı");
    // Sets SIRA when the title band prints. find may return null for a name it lacks, hence the
    // check.
    l.titleBand.beforePrint = [](Band& band) {
        if (Item* i = band.find(QStringLiteral("SIRA"))) i->text = QStringLiteral("2026 / 12");
    };
    return l;
}

SampleList sampleList(int rows) {
    SampleList s;
    // Column names, in the order each addRow below fills them.
    s.data = std::make_unique<TableDataSet>(QStringList{QStringLiteral("VERTAR"), QStringLiteral("UNVANI"),
                                                        QStringLiteral("ADSOY"), QStringLiteral("TUTAR"),
                                                        QStringLiteral("RESIM")});
    // A 16 x 16 green square, stored as PNG bytes, for the picture column.
    QImage mark(16, 16, QImage::Format_RGB32);
    mark.fill(QColor(30, 110, 60));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    mark.save(&buffer, "PNG");
    // Five names and five shops cycle by row. The second shop name is too long for its one-line
    // column.
    static const char* names[] = {"AYŞE YILMAZ", "MEHMET ÖZTÜRK", "ŞÜKRÜ ÇAĞLAR", "İPEK GÜNDOĞDU",
                                  "HÜSEYİN IŞIK"};
    static const char* shops[] = {"KARDEŞLER LOKANTASI", "GÜNEŞ KIRTASİYE VE FOTOKOPİ MERKEZİ ÇOK UZUN ÜNVAN",
                                  "ÖZ BERBER", "YILDIZ MARKET", "ÇAĞDAŞ OTO YIKAMA"};
    // Row i gets a date i days past the first, repeating every 365 rows, and an amount of 125.5
    // times 1 to 7. Row 0 gives 125.5 and row 6 gives 878.5, so 120 rows show 125,50 eighteen
    // times. A picture goes on rows 0, 3, 6 and so on, so 120 rows carry 40 pictures.
    for (int i = 0; i < rows; ++i)
        s.data->addRow({QDate(2026, 1, 1).addDays(i % 365), QString::fromUtf8(shops[i % 5]),
                        QString::fromUtf8(names[i % 5]), 125.5 * (i % 7 + 1),
                        i % 3 == 0 ? QVariant(png) : QVariant()});

    Layout& l = s.layout;
    l.name = QStringLiteral("SAMPLELIST");
    l.title = QStringLiteral("ÖRNEK LİSTE");
    // The 50 is the 5 mm left margin that the list render test adds to its column edges.
    l.margins = {100, 100, 50, 30};
    l.dataSet = s.data.get();
    // Previews at 100 percent in a maximised window and proposes a report file when saving.
    l.preview = {Zoom::Percent100, true, SaveType::ReportFile};
    Band& t = l.titleBand;
    t.height = 146;
    t.font = {QStringLiteral("Arial"), 9, false, false};
    // clang-format off
    t.add(text(QStringLiteral("  ÖRNEK LİSTE  ")).at(26, 721, 300, 53).centredOnBand().grows()
              .fontFamily(QStringLiteral("Times New Roman")).size(12).bold());
    t.add(text(QStringLiteral("S.No")).at(99, 2, 91, 43).centred());
    t.add(text(QStringLiteral("Tarih")).at(99, 114, 190, 45));
    t.add(text(QStringLiteral("İşyeri Ünvanı")).at(99, 314, 428, 43).centred());
    t.add(text(QStringLiteral("Adı Soyadı")).at(99, 751, 435, 43).centred());
    t.add(text(QStringLiteral("Tutar")).at(99, 1197, 293, 43).centred());
    t.add(rule().at(139, 0, 2009, 2));

    Band d;
    d.height = 56;
    // The detail band copies the title band's font.
    d.font = t.font;
    d.add(rowNumber().at(5, 15, 81, 45));
    d.add(dataText(QStringLiteral("VERTAR")).at(7, 111, 190, 45));
    // oneLine clips long shop names at the column's right edge: 31.4 + 42.3 = 73.7 mm past the
    // margin.
    d.add(dataText(QStringLiteral("UNVANI")).at(7, 314, 423, 45).oneLine());
    d.add(dataText(QStringLiteral("ADSOY")).at(7, 754, 430, 45));
    d.add(dataText(QStringLiteral("TUTAR")).at(7, 1192, 290, 45).rightAligned());
    d.add(dataPicture(QStringLiteral("RESIM")).at(8, 1530, 40, 40));
    // YOK is not a column of the data set, so it prints nothing.
    d.add(dataText(QStringLiteral("YOK")).at(7, 1600, 300, 45));
    // Vertical rules at the column boundaries. Each starts 0.5 mm above its row and is 6 mm tall,
    // longer than the 5.6 mm row, so the rules of neighbouring rows overlap.
    for (int x : {1, 106, 308, 747, 1186, 1500, 2006}) d.add(rule().at(-5, x, 2, 60));
    // The rule under each row, 5.3 mm below its top.
    d.add(rule().at(53, 5, 2001, 2));
    // clang-format on
    l.detailBand = d;
    return s;
}

} // namespace tests
