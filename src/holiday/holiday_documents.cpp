/*
 * Builds the print layouts of the two holiday licence documents, TQRTATIL1 (the application and
 * declaration form) and TQRTATIL2 (the certificate), from a HolidayDocumentInput. Each layout
 * starts from page(), which gives a single title band of 2100 by 2950 with a base font. Captions,
 * named values, fixed text blocks, pictures and rules are then added to that band at absolute
 * positions. The helpers addressLine, certificateSentence and classDigit make the composed strings
 * the layouts print. No database is read here: all data comes in through the input struct.
 */
#include "holiday_documents.h"

#include <ui/turkish.h>

using namespace reports::engine;

namespace holiday {

namespace {

// An unnamed piece of text. Every position helper here takes its arguments in the order top, left,
// width, height.
Item caption(const QString& text, int top, int left, int width, int height) {
    return reports::engine::text(text).at(top, left, width, height);
}

// A value the program puts into the layout, by name so that a reader finds it.
Item value(const QString& name, const QString& text, int top, int left, int width, int height) {
    return reports::engine::text(text).named(name).at(top, left, width, height);
}

// A block whose lines print as given, leading blanks included; those blanks indent the first line
// of a paragraph.
Item fixedLines(const QStringList& lines, int top, int left, int width, int height) {
    return formattedText(lines).at(top, left, width, height);
}

// Replaces the band's Times New Roman with Arial at `points` and turns bold and italic off on the
// item itself.
Item arial(Item i, double points) {
    return i.fontFamily(QStringLiteral("Arial")).size(points).bold(false).italic(false);
}

// Bold and italic off while keeping the family and size the item already has.
Item plain(Item i) {
    return i.bold(false).italic(false);
}

// Both documents put everything on this one title band, so its height of 2950 is the full height
// used by every item and rule.
Layout page(const QString& name, const QString& title, const FontSpec& font) {
    Layout l;
    l.name = name;
    l.title = title;
    l.preview = {Zoom::PageWidth, false, SaveType::NotSet};
    l.titleBand.height = 2950;
    l.titleBand.width = 2100;
    l.titleBand.font = font;
    return l;
}

} // namespace

// Example: ILCE "MERKEZ", MAHALLE empty, CADDE "ATATÜRK CD", APT "5", KAT "2", DNO "3" gives
// "MERKEZ ATATÜRK CD 5KAT: 2D.NO: 3". Empty parts add nothing, and an empty district leaves the
// next part with a leading blank.
QString addressLine(const WorkplacePanel& p) {
    QString line = p.ILCE;
    for (const QString& part : {p.MAHALLE, p.CADDE, p.APT})
        if (!part.isEmpty()) line += QLatin1Char(' ') + part;
    if (!p.KAT.isEmpty()) line += QStringLiteral("KAT: ") + p.KAT;
    if (!p.DNO.isEmpty()) line += QStringLiteral("D.NO: ") + p.DNO;
    return line;
}

// The holder's name gets the fixed suffix "'ın" directly after it, and the residence address and
// activity are inserted as stored, with no trimming.
QString certificateSentence(const WorkplacePanel& p) {
    return QStringLiteral("Yukarıda Fotoğrafı İlişik ") + p.ADSOY + QStringLiteral("'ın ") + p.ISADR +
           QStringLiteral(" Adresindeki İşyeri ") + p.ISTUR +
           QStringLiteral(
               " Sanatını İcra Etmek Üzere Belediye Gelirleri Kanunu Gereğince Tatil Günleri Çalışma "
               "Ruhsatı Harcını Her Yıl Peşin Ödemek ve Makbuzunu İbraz Etmek Şartıyla Çalışmasına "
               "Müsaade Edilmiştir.");
}

// The comparison is exact, so a stored " 1" or "01" prints nothing.
QString classDigit(const QString& SINIF) {
    if (SINIF == QLatin1String("0")) return QStringLiteral("1");
    if (SINIF == QLatin1String("1")) return QStringLiteral("2");
    if (SINIF == QLatin1String("2")) return QStringLiteral("3");
    return {};
}

// Captions sit in a left column at left 119 and width 761, with height 63 by default. Values sit
// in a right column at left 903 on the same tops, so each label lines up with its value.
Layout TQRTATIL1(const HolidayDocumentInput& in) {
    const HolidayLicence& r = in.row;
    const WorkplacePanel& p = in.panel;
    Layout l = page(QStringLiteral("TQRTATIL1"), QStringLiteral("Ruhsat Başvuru Formu"),
                    {QStringLiteral("Times New Roman"), 12, true, true});
    Band& b = l.titleBand;
    const auto label = [&b](const QString& text, int top, int height = 63) {
        b.add(caption(text, top, 119, 761, height));
    };
    // clang-format off
    b.add(caption(QStringLiteral("HAFTA TATİLİ ÇALIŞMA RUHSATI BİLDİRİM / BEYAN FORMU"), 152, 291, 1520, 66).grows().centredOnBand().size(14).italic(false));
    b.add(value(QStringLiteral("KURUM"), in.KURUM, 377, 489, 1118, 60).centredOnBand().size(14).italic(false));
    label(QStringLiteral("İŞYERİ SAHİBİNİN ADI SOYADI"), 642);
    b.add(value(QStringLiteral("ADSOY"), p.ADSOY, 642, 903, 1058, 63).grows());
    label(QStringLiteral("İŞYERİNİN ÜNVANI"), 767);
    b.add(value(QStringLiteral("UNVANI"), p.UNVANI, 767, 903, 1058, 63).grows());
    label(QStringLiteral("İŞYERİNİN FAALİYET KONUSU"), 906);
    b.add(value(QStringLiteral("ISTUR"), p.ISTUR, 906, 903, 1058, 63).grows());
    label(QStringLiteral("İŞYERİNİN SINIFI"), 1045);
    // The digit is 40 wide, right-aligned and kept on one line, so it ends against the ". SINIF"
    // caption that starts at 946.
    b.add(value(QStringLiteral("SINIF"), classDigit(p.SINIF), 1045, 903, 40, 63).rightAligned().oneLine());
    b.add(caption(QStringLiteral(". SINIF"), 1045, 946, 192, 63));
    // The address box starts at 1148, above its label at 1171, and is 109 high, so two lines fit
    // beside a one-line label; it stretches for more.
    b.add(value(QStringLiteral("ADRES"), addressLine(p), 1148, 903, 1058, 109).stretches());
    label(QStringLiteral("İŞYERİNİN ADRESİ"), 1171);
    label(QStringLiteral("İŞYERİNİN DERIVO NOSU / TARİHİ"), 1306);
    // TNO is optional; a row without one leaves the box empty.
    b.add(value(QStringLiteral("TNO"), r.TNO ? QString::number(*r.TNO) : QString(), 1306, 903, 99, 63).grows());
    b.add(value(QStringLiteral("TARIH"), ui::formatDate(r.TARIH), 1306, 1002, 300, 63).grows());
    label(QStringLiteral("İŞYERİNİN TELEFON NOSU"), 1442);
    b.add(value(QStringLiteral("TEL1"), in.extras.TEL1, 1442, 903, 417, 63));
    b.add(caption(QStringLiteral("İŞYERİ İŞLETENİNİN veya SORUMLU MÜDÜR .T.C. KİMLİK NO'SU  "), 1541, 119, 761, 116).stretches());
    b.add(value(QStringLiteral("TCKNO"), in.extras.TCKNO, 1568, 903, 450, 63));
    b.add(arial(fixedLines({QStringLiteral("         Yukarıda açık adresi, faaliyet konusu ve ruhsat tarih / nosu belirtilen işyerimi tatil günlerinde Çalıştıracağımı"),
                            QStringLiteral(" bildirir, 394 Sayılı Hafta Tatili Kanununun 8.maddesine göre Hafta Tatil Günleri Çalışma Ruhsatı verilmesi hususunu "),
                            QStringLiteral(" arz ederim.")}, 1750, 109, 1865, 159).stretches(), 8));
    // TARIH2 repeats the row's TARIH as the signing date under the declaration, in Arial 12.
    b.add(arial(value(QStringLiteral("TARIH2"), ui::formatDate(r.TARIH), 2097, 1419, 265, 50).centred(), 12));
    // The date line "....../....../200....." prints literally as a blank to be filled by hand.
    b.add(arial(fixedLines({QStringLiteral("....../....../200....."), QStringLiteral("İşyeri işleteninin Adı "),
                            QStringLiteral("Soyadı"), QStringLiteral("Şirket ise kaşesi")}, 2160, 1277, 546, 251).centred(), 8));
    b.add(arial(fixedLines({QStringLiteral("            İSTENEN BELGELER"),
                            QStringLiteral("* İşyeri Açma ve Çalışma Ruhsatının Fotokopisi"),
                            QStringLiteral("* Hafta Tatili Ruhsatı Varsa Aslı"), QStringLiteral("* 2 Adet Resim")}, 2547, 142, 929, 241), 8));
    b.add(arial(fixedLines({QStringLiteral("                   Tarih ve ...............sayılı"),
                            QStringLiteral("Makbuzla Tatil Günleri Çalışma Ruhsat"),
                            QStringLiteral("Harcı Tahsil edilmiştir.")}, 2547, 1098, 876, 241), 8));
    // The receipt date and number use the same top of 2547 as the receipt note, so they print on
    // its first line.
    b.add(arial(value(QStringLiteral("MAKTAR"), ui::formatDate(r.MAKTAR), 2547, 1098, 195, 50).rightAligned(), 10));
    b.add(arial(value(QStringLiteral("MAKNO"), r.MAKNO, 2547, 1459, 139, 50).oneLine(), 10));
    // clang-format on
    // Rules: the outer frame, the rows of the table and the two boxes at the foot.
    for (int top : {99, 238, 1664, 2490, 2891})
        b.add(rule().at(top, 96, 1912, 7));
    // Thin row separators of the table, about 132 apart, from just under the title area to just
    // above the TCKNO row.
    for (int top : {605, 738, 870, 1002, 1134, 1267, 1399, 1531})
        b.add(rule().at(top, 96, 1912, 3));
    // The two sides of the outer frame start at 103 and are 2788 high, so they end at 2891, where
    // the thick bottom rule lies.
    for (int left : {96, 2004})
        b.add(rule().at(103, left, 7, 2788));
    // This vertical rule divides the label column from the value column: from 609, 1058 high, it
    // ends at 1667, just under the thick rule at 1664.
    b.add(rule().at(609, 883, 3, 1058));
    // From 2494, 400 high, it ends at 2894 and separates the documents box (left 142) from the
    // receipt box (left 1098).
    b.add(rule().at(2494, 1081, 7, 400));
    return l;
}

// The border picture covers almost the whole page. The emblem and the pictures come from the input
// and are set after the items are made, because picture() takes only the name.
Layout TQRTATIL2(const HolidayDocumentInput& in) {
    const HolidayLicence& r = in.row;
    Layout l = page(QStringLiteral("TQRTATIL2"), QStringLiteral("Ruhsat"),
                    {QStringLiteral("Times New Roman"), 10, true, true});
    Band& b = l.titleBand;
    Item border = picture(QStringLiteral("KENAR")).at(7, 10, 2090, 2930);
    border.picture = in.KENAR;
    Item emblem = picture(QStringLiteral("LOGO")).at(304, 324, 278, 278);
    emblem.picture = in.LOGO;
    // The installation variant decides the title: with buildingLine the national holidays are
    // named too.
    const QString title = in.buildingLine ? QStringLiteral("ULUSAL BAYRAM VE TATİL GÜNLERİ ÇALIŞMA RUHSATI")
                                          : QStringLiteral("TATİL GÜNLERİ ÇALIŞMA RUHSATI");
    // The sentence is a multi-line item whose text is set through `lines`; it is justified and
    // stretches, so a long name or address makes the box grow.
    Item sentence = multiLineText(QStringLiteral("CUMLE")).at(1498, 324, 1488, 275).justified().stretches();
    sentence.lines = {certificateSentence(in.panel)};
    // clang-format off
    b.add(border);
    b.add(emblem);
    // An empty frame on the right, at the emblem's top.
    b.add(box().at(304, 1502, 311, 367));
    b.add(plain(caption(QStringLiteral("T.C."), 506, 489, 1118, 60).centredOnBand().stretches().size(12)));
    b.add(plain(value(QStringLiteral("KURUM"), in.KURUM, 575, 489, 1118, 53).centredOnBand().size(12)));
    b.add(plain(value(QStringLiteral("BASLIK"), title, 764, 708, 700, 66).grows().centredOnBand().size(12)));
    b.add(caption(QStringLiteral("Veriliş Tarihi..:"), 976, 351, 284, 63).stretches());
    b.add(value(QStringLiteral("TARIH"), ui::formatDate(r.TARIH), 976, 655, 384, 63));
    b.add(caption(QStringLiteral("Sıra No.........:"), 976, 1105, 248, 63).stretches());
    b.add(value(QStringLiteral("SNO"), r.SNO ? QString::number(*r.SNO) : QString(), 976, 1363, 380, 63));
    b.add(caption(QStringLiteral("Yılı"), 1141, 430, 200, 63).grows());
    b.add(caption(QStringLiteral("Makbuz Tarihi"), 1141, 691, 300, 63).grows());
    b.add(caption(QStringLiteral("Makbuz No"), 1141, 1115, 300, 63).grows());
    b.add(caption(QStringLiteral("Alınan Miktar"), 1141, 1459, 300, 63).grows());
    // The "Yılı" column prints the full licence date, the same r.TARIH as the "Veriliş Tarihi"
    // box.
    b.add(value(QStringLiteral("YIL_TARIH"), ui::formatDate(r.TARIH), 1250, 407, 300, 63).grows());
    b.add(value(QStringLiteral("MAKTAR"), ui::formatDate(r.MAKTAR), 1257, 734, 300, 63).grows());
    b.add(value(QStringLiteral("MAKNO"), r.MAKNO, 1257, 1138, 300, 63).grows());
    // An amount that is not there leaves the box empty; otherwise ui::formatAmount formats it.
    b.add(value(QStringLiteral("TUTAR"), r.TUTAR ? ui::formatAmount(*r.TUTAR) : QString(), 1257, 1508, 300, 63).grows());
    b.add(arial(sentence, 10));
    // On the left sits the institution's second official from the input; on the right, at 1118,
    // sits the approver stored in the row.
    b.add(plain(value(QStringLiteral("BASKAN1"), in.BASKAN1, 1991, 324, 761, 83).centred().stretches()));
    b.add(plain(value(QStringLiteral("UNV1"), in.UNV1, 2084, 324, 761, 288).centred().stretches()));
    b.add(plain(value(QStringLiteral("ONAY"), r.ONAY, 1991, 1118, 761, 83).centred().stretches()));
    b.add(plain(value(QStringLiteral("UNV"), r.UNV, 2084, 1118, 761, 301).centred().stretches()));
    // clang-format on
    // Rules: two boxed rows, the date and number above, the receipt below.
    for (int top : {943, 1058, 1108, 1224, 1339})
        b.add(rule().at(top, 324, 1488, 7));
    for (int left : {324, 1058, 1806})
        b.add(rule().at(943, left, 7, 122));
    for (int left : {324, 628, 1058, 1379, 1806})
        b.add(rule().at(1108, left, 7, 238));
    return l;
}

} // namespace holiday
