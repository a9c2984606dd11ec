/*
 * Builds report-engine layouts for the licence certificates: three layouts of the workplace
 * opening and operating licence, a responsible manager certificate, a petrol station licence and
 * an entertainment place permit. Each builder starts from blank() with one title band and adds
 * pictures, captions and named values at fixed positions in tenths of a millimetre, taken from one
 * CertificateInput. It then sets the frame and logo pictures and attaches beforePrint or
 * reportStarts hooks that fill some values at print time. Each builder ends with fitValues, which
 * needs every item placed and its visibility already set. licenceCertificate picks one of the
 * three workplace layouts, and meanderFrame draws the border image that the permit uses.
 */
#include "certificates.h"

#include <ui/turkish.h>

#include <QPainter>
#include <QPainterPath>

using namespace reports::engine;

namespace licences {

namespace {

// A null value gives an empty string instead of formatting an invalid date, so an unset date
// prints as nothing.
QString dateText(const QVariant& v) {
    return v.isNull() ? QString() : ui::formatDate(v.toDate());
}

// A caption, a value and a multi-line value as the layouts place them.
Item caption(const QString& text, int top, int left, int width, int height) {
    return reports::engine::text(text).at(top, left, width, height);
}
// The name is what fitValues, find() and item() look the value up by, and only named items are
// fitted.
Item value(const QString& name, const QString& text, int top, int left, int width, int height) {
    Item i = reports::engine::text(text).named(name).at(top, left, width, height);
    return i;
}
// The text is split at every '\n', one entry per printed line; a text without a newline gives one
// line, and an empty text gives a single empty line.
Item lines(const QString& name, const QString& text, int top, int left, int width, int height) {
    Item i = multiLineText(name).at(top, left, width, height);
    i.lines = text.split(QLatin1Char('\n'));
    return i;
}

// With withPartner, "A" and "B" give "A - B"; without it the partner's text is dropped even when
// it is not empty.
QString joined(const QString& holder, const QString& partner, bool withPartner) {
    return withPartner ? holder + QStringLiteral(" - ") + partner : holder;
}

// Only the title band's size and font are set here; each builder adds every item afterwards and
// all items share this band.
Layout blank(const QString& name, const QString& title, int height, int width, Margins margins,
             const FontSpec& font, PreviewSettings preview) {
    Layout l;
    l.name = name;
    l.title = title;
    l.margins = margins;
    l.preview = preview;
    l.titleBand.height = height;
    l.titleBand.width = width;
    l.titleBand.font = font;
    return l;
}

// Every value of a certificate keeps to its place, whatever length its field allows: a value
// that would widen into the next item or run down over the line below is set in a smaller font
// that fits its box. A value that grows in width gets the room up to the next item on its line
// (or the border), so that only a value longer than that room is made smaller.
void fitValues(Layout& l) {
    // All work happens on the title band, the only band these layouts use.
    Band& b = l.titleBand;
    // Limits start this far inside both band edges, so a widened value never runs into the border
    // picture.
    constexpr int kInside = 150; // the border's own width, in tenths of a millimetre
    // Vertical ranges must overlap strictly: an item at top 100 and height 63 and one starting at
    // 163 only touch, so they are not on the same line.
    const auto sameLine = [](const Item& a, const Item& o) {
        return o.top < a.top + a.height && a.top < o.top + o.height;
    };
    // An item that covers another completely, such as the full-page frame picture, is not treated
    // as a neighbour that limits it.
    const auto encloses = [](const Item& o, const Item& a) {
        return o.left <= a.left && o.top <= a.top && o.left + o.width >= a.left + a.width &&
               o.top + o.height >= a.top + a.height;
    };
    for (Item& i : b.items) {
        // Only named text and multi-line items are changed; pictures, boxes and captions stay
        // exactly as built.
        if (i.name.isEmpty() || (i.kind != ItemKind::Text && i.kind != ItemKind::MultiLineText)) continue;
        if (i.growsInWidth) {
            // A band-centred value takes the whole inside width: on a 2100-wide band it becomes
            // left 150 and width 1800.
            if (i.align == Align::BandCentre) {
                i.left = kInside;
                i.width = b.width - 2 * kInside;
            } else {
                int leftLimit = kInside, rightLimit = b.width - kInside;
                for (const Item& o : b.items) {
                    // Visibility is read as it stands when fitValues runs, so items shown only
                    // later by reportStarts, such as the petrol depot lines, are not counted as
                    // neighbours.
                    if (&o == &i || !o.visible || !sameLine(i, o) || encloses(o, i)) continue;
                    // Neighbours are sorted by the value's midpoint, each keeping 10 (1 mm) clear.
                    // In TQRRUHSAT, VERTAR (left 671, width 155, midpoint 748) meets its caption
                    // ending at 662, giving leftLimit 672. Nothing else shares its line, so
                    // rightLimit stays 1950. An item straddling the midpoint limits neither side.
                    if (o.left >= i.left + i.width / 2)
                        rightLimit = std::min(rightLimit, o.left - 10);
                    else if (o.left + o.width <= i.left + i.width / 2)
                        leftLimit = std::max(leftLimit, o.left + o.width + 10);
                }
                // The value stays symmetric about its own centre, growing only as far as the
                // nearer limit allows and never shrinking.
                if (i.align == Align::Centre) {
                    const int centre = i.left + i.width / 2;
                    // TQRMUDUR's ONAYLAYAN (left 1124, width 321) has centre 1284 and limits 150
                    // and 1950; half is max(160, min(1134, 666)) = 666, so it becomes left 618 and
                    // width 1332.
                    const int half = std::max(i.width / 2, std::min(centre - leftLimit, rightLimit - centre));
                    i.left = centre - half;
                    i.width = 2 * half;
                } else if (i.align == Align::Right) {
                    // The right edge is kept and the left edge only moves outwards, because
                    // std::min never lets it move right.
                    const int right = i.left + i.width;
                    i.left = std::min(i.left, leftLimit);
                    i.width = right - i.left;
                } else {
                    // For the VERTAR example the width becomes max(155, 1950 − 671) = 1279, so
                    // only a value longer than about 128 mm is set smaller.
                    i.width = std::max(i.width, rightLimit - i.left);
                }
            }
            // The width is now fixed, so the engine does not widen it again past the computed
            // room.
            i.growsInWidth = false;
        }
        // Every fitted value keeps its height and shrinks its font instead, including values that
        // never grew in width.
        i.growsDown = false;
        i.shrinksToFit = true;
    }
}

// Needs items named KENAR and LOGO in the layout; TQRIZIN has neither and draws its own frame
// instead.
void pictures(Layout& l, const CertificateInput& in) {
    l.item(QStringLiteral("KENAR")).picture = in.KENAR;
    l.item(QStringLiteral("LOGO")).picture = in.LOGO;
}

} // namespace

// The stored codes "0", "1" and "2" print as first, second and third class; any other code,
// including an empty one, prints nothing.
QString classText(const QString& SINIF) {
    if (SINIF == QLatin1String("0")) return QStringLiteral("1.Sınıf");
    if (SINIF == QLatin1String("1")) return QStringLiteral("2.Sınıf");
    if (SINIF == QLatin1String("2")) return QStringLiteral("3.Sınıf");
    return {};
}

// With yearWrite, working year "W" and SNO "12" give "W / 12"; without it, only "12".
QString sequenceLine(const CertificateInput& in) {
    const QString sno = in.licence.text(QStringLiteral("SNO"));
    return in.yearWrite ? in.workingYear + QStringLiteral(" / ") + sno : sno;
}

// Unlike sequenceLine this takes the year from the licence's own YIL field. A null VERTAR leaves
// the line starting with "  -  ".
QString dateAndNumberLine(const CertificateInput& in) {
    QString t = dateText(in.licence.value(QStringLiteral("VERTAR"))) + QStringLiteral("  -  ");
    if (in.yearWrite) t += in.licence.YIL() + QStringLiteral(" / ");
    return t + in.licence.text(QStringLiteral("SNO"));
}

// n selects the numbered MUNV and MEMUR fields; the ".../.../" blanks precede the working year,
// and n = 2 reads MUNV2 and MEMUR2.
QString initialsLine(const CertificateInput& in, int n) {
    return QStringLiteral(".../.../") + in.workingYear + QLatin1Char(' ') +
           in.licence.text(QStringLiteral("MUNV%1").arg(n)) + QLatin1Char('-') +
           in.licence.text(QStringLiteral("MEMUR%1").arg(n));
}

// Chooses the permit's heading between the live music variant and the other one.
QString permitTitle(bool liveMusic) {
    return liveMusic ? QStringLiteral("CANLI MÜZİK VE EĞLENCE YERİ İŞLETME İZİN BELGESİ")
                     : QStringLiteral("İÇKİSİZ İSTİRAHAT VE EĞLENCE YERİ İŞLETME İZİN BELGESİ");
}

// Puts the institution's name and the issue date into the permit's fixed sentence; an unset date
// leaves its place empty.
QString permitSentence(const CertificateInput& in) {
    return QStringLiteral("Bu Belge ") + in.institutionName +
           QStringLiteral(
               " Tarafından 5393 Sayılı Belediye Kanunu ve 3572 Sayılı İşyeri Açma ve Çalıştırma Kanunu "
               "Yönetmeliğine Göre") +
           dateText(in.licence.value(QStringLiteral("VERTAR"))) +
           QStringLiteral(" Tarih ve ..... Sayılı Onay Üzerine Düzenlenmiştir.");
}

// The leading spaces indent the first printed line of the sentence.
QString legalSentence(const QString& municipality) {
    return QStringLiteral("       Bu Belge ") + municipality +
           QStringLiteral(
               " Belediye Başkanlığı Tarafından 5393Sayılı Belediye Kanunu ve3572 Sayılı İşyeri Açma ve "
               "Çalıştırma Kanunu Yönetmeliğine Göre Düzenlenmiştir .");
}

// Standard workplace licence, with a partner's details beside the holder's, printed initials lines
// and a sequence number filled at print time.
Layout TQRRUHSAT(const CertificateInput& in) {
    const Licence& r = in.licence;
    // Band height 2950 and width 2100 are in the same tenths of a millimetre as every position
    // below.
    Layout l = blank(QStringLiteral("TQRRUHSAT"), QStringLiteral("İşyeri Açma ve Çalışma Ruhsatı"), 2950,
                     2100, {}, {QStringLiteral("Times New Roman"), 11, true, true},
                     {Zoom::PageWidth, false, SaveType::ReportFile});
    // The partner's name, birth data and ID number are joined to the holder's only when TEKSICNO1
    // is above zero.
    const bool partner = r.number(QStringLiteral("TEKSICNO1")) > 0;
    Band& b = l.titleBand;
    // clang-format off
    b.add(picture(QStringLiteral("KENAR")).at(0, -3, 2103, 2957));
    b.add(picture(QStringLiteral("LOGO")).at(248, 222, 278, 278));
    b.add(caption(QStringLiteral("T.C."), 248, 0, 79, 53).centredOnBand().italic(false));
    b.add(value(QStringLiteral("KURUM"), in.institutionName, 311, 0, 734, 53).centredOnBand().grows().italic(false));
    b.add(caption(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI"), 380, 0, 734, 53).centredOnBand().italic(false));
    b.add(box().at(410, 1621, 275, 314));
    b.add(caption(QStringLiteral("Veriliş Tarihi ..............:"), 754, 222, 440, 63));
    b.add(value(QStringLiteral("VERTAR"), dateText(r.value(QStringLiteral("VERTAR"))), 754, 671, 155, 63).grows());
    b.add(caption(QStringLiteral("Sıra No........................:"), 827, 222, 440, 63));
    // Left empty here; beforePrint writes the sequence line into it each time the band prints.
    b.add(value(QStringLiteral("SIRA"), QString(), 827, 671, 192, 63).grows());
    b.add(caption(QStringLiteral("İŞYERİ SAHİBİNİN"), 929, 248, 390, 60).italic(false).ruled(BottomSide));
    b.add(caption(QStringLiteral("Adı Soyadı...................:"), 999, 222, 440, 63));
    b.add(value(QStringLiteral("ADSOY"), joined(in.holder.name(), in.partner.name(), partner), 999, 671, 192, 63).grows());
    b.add(caption(QStringLiteral("Doğum Yeri Tarihi......:"), 1072, 222, 440, 63));
    b.add(value(QStringLiteral("DYTAR"), joined(in.holder.DYTAR, in.partner.DYTAR, partner), 1072, 671, 192, 63).grows());
    b.add(caption(QStringLiteral("T.C.Kimlik No.............:"), 1141, 222, 440, 63));
    b.add(value(QStringLiteral("TCKNO"), joined(in.holder.TCKNO, in.partner.TCKNO, partner), 1141, 671, 192, 63).grows());
    b.add(caption(QStringLiteral("İŞYERİNİN"), 1250, 248, 390, 63).italic(false).ruled(BottomSide));
    b.add(caption(QStringLiteral("Faaliyet Konusu..........:"), 1326, 222, 440, 63));
    b.add(value(QStringLiteral("FAALIYET"), r.text(QStringLiteral("FAALIYET")), 1326, 671, 1224, 106).stretches());
    b.add(caption(QStringLiteral("Faaliyet Konusu (Tali):"), 1439, 222, 440, 63));
    b.add(value(QStringLiteral("FKONU"), r.text(QStringLiteral("FKONU")), 1439, 671, 1224, 106).stretches());
    b.add(caption(QStringLiteral("Ünvanı........................:"), 1548, 222, 440, 63));
    b.add(value(QStringLiteral("UNVANI"), r.text(QStringLiteral("UNVANI")), 1551, 671, 1224, 106).stretches());
    b.add(caption(QStringLiteral("Vergi Sicil No..............:"), 1667, 222, 440, 63));
    b.add(value(QStringLiteral("VERNO"), r.text(QStringLiteral("VERNO")), 1667, 671, 139, 63).grows());
    b.add(caption(QStringLiteral("Sınıfı ...........................:"), 1740, 222, 440, 63));
    b.add(value(QStringLiteral("SINIF"), classText(r.text(QStringLiteral("SINIF"))), 1740, 671, 142, 63));
    // KATEGORI starts just right of SINIF (which ends at 813), so after fitting it runs from 814
    // towards the right border and SINIF limits it on the left.
    b.add(value(QStringLiteral("KATEGORI"), in.category, 1740, 814, 13, 63).grows());
    b.add(caption(QStringLiteral("Kullanım Alanı ..........:"), 1809, 222, 440, 63));
    b.add(value(QStringLiteral("ALAN"), r.text(QStringLiteral("ALAN")), 1809, 671, 109, 63).grows());
    b.add(caption(QStringLiteral("Adresi..........................:"), 1885, 222, 440, 63));
    // The address sits one line below its caption at full width rather than beside it.
    b.add(value(QStringLiteral("ADRES"), in.address, 1958, 222, 1673, 129));
    b.add(lines(QStringLiteral("ACIK"), r.text(QStringLiteral("ACIK")), 2107, 222, 1746, 245).size(10).italic(false));
    b.add(value(QStringLiteral("ONAYLAYAN1"), r.text(QStringLiteral("ONAYLAYAN1")), 2394, 222, 661, 60).centred().italic(false));
    b.add(value(QStringLiteral("ONAYLAYAN"), r.text(QStringLiteral("ONAYLAYAN")), 2394, 1118, 661, 60).centred().italic(false));
    b.add(lines(QStringLiteral("ONAYUNV1"), r.text(QStringLiteral("ONAYUNV1")), 2461, 222, 661, 93).centred().italic(false).stretches());
    b.add(lines(QStringLiteral("ONAYUNV"), r.text(QStringLiteral("ONAYUNV")), 2461, 1118, 661, 93).centred().italic(false).stretches());
    b.add(value(QStringLiteral("PARAF1"), initialsLine(in, 1), 2613, 222, 119, 63).grows());
    b.add(value(QStringLiteral("PARAF2"), initialsLine(in, 2), 2676, 222, 119, 63).grows());
    b.add(value(QStringLiteral("PARAF3"), initialsLine(in, 3), 2735, 222, 119, 63).grows());
    // clang-format on
    for (int n = 1; n <= 3; ++n)
        l.item(QStringLiteral("PARAF%1").arg(n)).visible = in.variants.buildingLine;
    // Filled after all items exist, since pictures() looks up the KENAR and LOGO items by name.
    pictures(l, in);
    // Computed once and captured by value, so the hook keeps its own copy after the input goes
    // away.
    const QString sequence = sequenceLine(in);
    b.beforePrint = [sequence](Band& band) { band.find(QStringLiteral("SIRA"))->text = sequence; };
    // Runs last, after visibility and every item are final.
    fitValues(l);
    return l;
}

// Second workplace layout: page margins on all sides, no partner, no initials, and the date and
// number printed together instead of a separate sequence line.
Layout TQRRUHSAT2(const CertificateInput& in) {
    const Licence& r = in.licence;
    Layout l = blank(QStringLiteral("TQRRUHSAT2"), QStringLiteral("İşyeri Açma ve Çalışma Ruhsatı"), 2765,
                     1900, {100, 100, 100, 100}, {QStringLiteral("Times New Roman"), 11, true, true},
                     {Zoom::WholePage, false, SaveType::ReportFile});
    Band& b = l.titleBand;
    // clang-format off
    b.add(picture(QStringLiteral("KENAR")).at(-8, 11, 1863, 2736));
    b.add(picture(QStringLiteral("LOGO")).at(291, 307, 209, 193));
    b.add(caption(QStringLiteral("T.C."), 349, 0, 101, 61).centredOnBand().size(14).italic(false));
    b.add(value(QStringLiteral("KURUM"), in.institutionName, 410, 0, 193, 63).centredOnBand().grows().size(14).italic(false));
    b.add(caption(QStringLiteral("ZABITA AMİRLİĞİ"), 471, 0, 450, 61).centredOnBand().size(14).italic(false));
    // Centred within its own box rather than on the band, so fitValues leaves its position alone.
    b.add(caption(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI"), 534, 489, 913, 69).centred().stretches().size(14).italic(false));
    b.add(caption(QStringLiteral("Adı Soyadı........................:"), 863, 241, 455, 48).italic(false));
    b.add(value(QStringLiteral("ADSOY"), in.holder.name(), 863, 701, 913, 50));
    b.add(caption(QStringLiteral("İşyerini Ünvanı................:"), 942, 241, 455, 48).italic(false));
    b.add(value(QStringLiteral("UNVANI"), r.text(QStringLiteral("UNVANI")), 942, 701, 913, 50));
    b.add(caption(QStringLiteral("Faaliyet Konusu...............:"), 1021, 241, 455, 48).italic(false));
    // Prints the type name from the input instead of the licence's FAALIYET text.
    b.add(value(QStringLiteral("ISTUR"), in.typeName, 1021, 701, 913, 50));
    b.add(caption(QStringLiteral("İşyerinin Adresi...............:"), 1101, 241, 455, 48).italic(false));
    b.add(value(QStringLiteral("ADRES"), in.address, 1101, 701, 963, 177).stretches());
    b.add(caption(QStringLiteral("İşyerinin Vergi Sicil No...:"), 1310, 241, 455, 50).italic(false));
    b.add(value(QStringLiteral("VERNO"), r.text(QStringLiteral("VERNO")), 1310, 701, 913, 50).stretches());
    b.add(caption(QStringLiteral("İşyerinin Sınıfı..................:"), 1376, 241, 455, 50).italic(false));
    b.add(value(QStringLiteral("SINIF"), classText(r.text(QStringLiteral("SINIF"))), 1376, 701, 122, 50));
    b.add(value(QStringLiteral("KATEGORI"), in.category, 1376, 833, 13, 50).grows());
    b.add(caption(QStringLiteral("Ruhsatın Tarih ve Sayısı..:"), 1437, 241, 455, 50).italic(false));
    b.add(value(QStringLiteral("TARIHSAYI"), dateAndNumberLine(in), 1437, 701, 913, 50));
    // The legal sentence gets a tall box so several lines fit before the signature block.
    b.add(value(QStringLiteral("YASAL"), legalSentence(in.institutionName), 1524, 241, 1397, 362).stretches().italic(false));
    b.add(value(QStringLiteral("ONAYLAYAN1"), r.text(QStringLiteral("ONAYLAYAN1")), 2114, 235, 529, 53).centred().italic(false));
    b.add(value(QStringLiteral("ONAYLAYAN"), r.text(QStringLiteral("ONAYLAYAN")), 2114, 1098, 529, 53).centred().italic(false));
    b.add(lines(QStringLiteral("ONAYUNV1"), r.text(QStringLiteral("ONAYUNV1")), 2175, 235, 529, 53).centred().stretches().italic(false));
    // A fixed caption sits under the right-hand signer's name, with that signer's ONAYUNV lines
    // moved one line further down.
    b.add(caption(QStringLiteral("Belediye Başkanı a."), 2175, 1098, 529, 53).centred().italic(false));
    b.add(lines(QStringLiteral("ONAYUNV"), r.text(QStringLiteral("ONAYUNV")), 2233, 1098, 529, 53).centred().stretches().italic(false));
    // clang-format on
    pictures(l, in);
    fitValues(l);
    return l;
}

// Third workplace layout in Arial without italics, with bold captions on the left and values from
// 691.
Layout TQRRUHSAT3(const CertificateInput& in) {
    const Licence& r = in.licence;
    Layout l =
        blank(QStringLiteral("TQRRUHSAT3"), QStringLiteral("İşyeri Açma ve Çalışma Ruhsatı"), 2950, 2100, {},
              {QStringLiteral("Arial"), 11, false, false}, {Zoom::PageWidth, false, SaveType::ReportFile});
    Band& b = l.titleBand;
    // Heads are band-centred, bold and 12 point; the left of 0 is replaced by the band-centring.
    const auto head = [](const QString& text, int top, int width, int height) {
        return caption(text, top, 0, width, height).centredOnBand().size(12).bold();
    };
    // clang-format off
    b.add(picture(QStringLiteral("KENAR")).at(0, -3, 2103, 2957));
    b.add(picture(QStringLiteral("LOGO")).at(258, 149, 248, 261));
    b.add(head(QStringLiteral("T.C."), 288, 83, 66));
    // Naming the head makes fitValues fit it; it does not grow in width, so it only shrinks its
    // font to its 956 width.
    b.add(head(in.institutionName, 357, 956, 73).named(QStringLiteral("KURUM")).stretches());
    b.add(head(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI"), 440, 956, 73).stretches());
    b.add(box().at(582, 1621, 275, 314));
    b.add(caption(QStringLiteral("Veriliş Tarihi ..............:"), 685, 149, 413, 63).bold());
    b.add(value(QStringLiteral("VERTAR"), dateText(r.value(QStringLiteral("VERTAR"))), 688, 592, 159, 63).grows());
    b.add(caption(QStringLiteral("Sıra No........................:"), 757, 149, 413, 63).bold());
    b.add(value(QStringLiteral("SIRA"), QString(), 757, 592, 198, 63).grows());
    b.add(value(QStringLiteral("ADSOY"), in.holder.ADSOY, 949, 691, 139, 63).grows());
    b.add(value(QStringLiteral("TCKNO"), in.holder.TCKNO, 1022, 691, 139, 63).grows());
    b.add(value(QStringLiteral("UNVANI"), r.text(QStringLiteral("UNVANI")), 1095, 691, 1204, 106).stretches());
    b.add(value(QStringLiteral("FAALIYET"), r.text(QStringLiteral("FAALIYET")), 1210, 691, 1204, 106).stretches());
    b.add(value(QStringLiteral("ADRES"), in.address, 1326, 691, 1204, 109));
    b.add(caption(QStringLiteral("İŞYERİNİN BULUNDUĞU YER  :"), 1442, 149, 595, 63).bold());
    // Parcel numbers are joined into one value after the location caption.
    b.add(value(QStringLiteral("YER"), QStringLiteral("ADA NO : ") + r.text(QStringLiteral("ADA")) + QStringLiteral(" PAFTA NO : ") +
                                           r.text(QStringLiteral("PAFTA")) + QStringLiteral(" PAESEL NO : ") + r.text(QStringLiteral("PARSEL")),
                // After the caption's colon, which reaches 74 mm: at 69.1 mm the two overprinted.
                1442, 754, 1141, 63));
    const QString cls = classText(r.text(QStringLiteral("SINIF")));
    // Class and category share one value; when the class code is unknown the category is dropped
    // too.
    b.add(value(QStringLiteral("SINIF"), cls.isEmpty() ? QString() : cls + QStringLiteral("  ") + in.category, 1541, 691, 13, 63).grows());
    b.add(value(QStringLiteral("ALAN"), r.text(QStringLiteral("ALAN")), 1640, 691, 99, 63).grows());
    b.add(lines(QStringLiteral("ACIK"), r.text(QStringLiteral("ACIK")), 1842, 149, 1746, 321));
    b.add(value(QStringLiteral("ONAYLAYAN"), r.text(QStringLiteral("ONAYLAYAN")), 2213, 1224, 661, 60).centred());
    b.add(lines(QStringLiteral("ONAYUNV"), r.text(QStringLiteral("ONAYUNV")), 2282, 1224, 661, 60).centred().stretches());
    b.add(value(QStringLiteral("PARAF1"), initialsLine(in, 1), 2596, 169, 116, 63).grows());
    b.add(value(QStringLiteral("PARAF2"), initialsLine(in, 2), 2666, 169, 116, 63).grows());
    // clang-format on
    const struct {
        const char* text;
        int top;
    } captions[] = {{"ADI VE SOYADI", 949},    {"T.C.KİMLİK NO", 1022},    {"İŞYERİNİN ÜNVANI", 1095},
                    {"FAALİYET KONUSU", 1210}, {"İŞYERİNİN ADRESİ", 1326}, {"İŞYERİ SINIFI", 1541},
                    {"İŞYERİ M²", 1640}};
    for (const auto& c : captions) {
        // The texts are plain UTF-8 char strings with Turkish letters, so they are decoded with
        // fromUtf8.
        b.add(caption(QString::fromUtf8(c.text), c.top, 149, 480, 63).bold());
        b.add(caption(QStringLiteral(" :"), c.top, 668, 26, 63).bold().oneLine());
    }
    pictures(l, in);
    const QString sequence = sequenceLine(in);
    b.beforePrint = [sequence](Band& band) { band.find(QStringLiteral("SIRA"))->text = sequence; };
    fitValues(l);
    return l;
}

// Responsible manager certificate; the petrol flag changes the printed name, the business kind and
// the explanation paragraph.
Layout TQRMUDUR(const CertificateInput& in) {
    const Licence& r = in.licence;
    Layout l = blank(QStringLiteral("TQRMUDUR"), QStringLiteral("Mesul Müdür Belgesi"), 2953, 2100, {},
                     {QStringLiteral("Times New Roman"), 14, true, true},
                     {Zoom::PageWidth, false, SaveType::ReportFile});
    Band& b = l.titleBand;
    // clang-format off
    b.add(picture(QStringLiteral("KENAR")).at(10, 7, 2084, 2940));
    b.add(picture(QStringLiteral("LOGO")).at(311, 327, 235, 225));
    b.add(caption(QStringLiteral("T.C."), 463, 0, 99, 66).centredOnBand().italic(false));
    b.add(value(QStringLiteral("KURUM"), in.institutionName, 542, 0, 192, 63).centredOnBand().grows().italic(false));
    b.add(caption(QStringLiteral("MESUL MÜDÜR BELGESİ"), 605, 0, 618, 66).centredOnBand().italic(false));
    b.add(box().at(724, 1422, 278, 278));
    b.add(caption(QStringLiteral("BELGE SAHİBİNİN"), 1078, 327, 486, 63));
    b.add(caption(QStringLiteral(" Adı Soyadı................:"), 1158, 327, 486, 63));
    // For petrol only ADSOY is printed, otherwise the person's name().
    b.add(value(QStringLiteral("ADSOY"), in.petrol ? in.manager.ADSOY : in.manager.name(), 1158, 840, 979, 63).stretches());
    b.add(caption(QStringLiteral("T.C.Kimlik No...........:"), 1237, 327, 486, 63));
    b.add(value(QStringLiteral("TCKNO"), in.manager.TCKNO, 1237, 840, 979, 63).stretches());
    b.add(caption(QStringLiteral("Doğum Yeri ve Tarihi:"), 1313, 327, 486, 63));
    b.add(value(QStringLiteral("DYTAR"), in.manager.DYTAR, 1313, 840, 979, 63).stretches());
    b.add(caption(QStringLiteral("İkamet Adresi............:"), 1396, 327, 486, 63));
    b.add(value(QStringLiteral("EVADR"), in.manager.EVADR, 1396, 840, 979, 205).stretches());
    b.add(caption(QStringLiteral("İŞLETMENİN"), 1617, 327, 486, 63));
    b.add(caption(QStringLiteral("Adı............................:"), 1713, 327, 486, 63));
    b.add(value(QStringLiteral("UNVANI"), r.text(QStringLiteral("UNVANI")), 1713, 840, 979, 63).stretches());
    b.add(caption(QStringLiteral("Niteliği ve Özelliği.....:"), 1806, 327, 486, 63));
    // Petrol stations print a fixed kind instead of the licence's FAALIYET text.
    b.add(value(QStringLiteral("FAALIYET"), in.petrol ? QStringLiteral("PETROL") : r.text(QStringLiteral("FAALIYET")), 1806, 840, 979, 63).stretches());
    b.add(caption(QStringLiteral("Adresi........................:"), 1895, 327, 486, 63));
    b.add(value(QStringLiteral("ADRES"), in.address, 1895, 840, 979, 238).stretches());
    // The institution's explanation paragraph is printed only for petrol, otherwise the value
    // stays empty.
    b.add(value(QStringLiteral("ACIKLAMA"), in.petrol ? in.institutionExplanation : QString(), 2166, 327, 1488, 139).stretches().size(11).bold(false).italic(false));
    b.add(value(QStringLiteral("ONAYLAYAN"), r.text(QStringLiteral("ONAYLAYAN")), 2338, 1124, 321, 60).centred().grows().stretches().italic(false));
    b.add(lines(QStringLiteral("ONAYUNV"), r.text(QStringLiteral("ONAYUNV")), 2414, 1158, 255, 60).centred().grows().stretches().italic(false));
    // clang-format on
    pictures(l, in);
    fitValues(l);
    return l;
}

// Holders with TUR "T" print their institution field KURUM; every other type prints ADSOY.
QString petrolHolderName(const Person& holder) {
    return holder.TUR == QLatin1String("T") ? holder.KURUM : holder.ADSOY;
}

// Class and category come from the input's own box texts rather than from classText.
QString petrolClassLine(const CertificateInput& in) {
    return in.classBox + QStringLiteral("  ") + in.categoryBox;
}

// "30" with unit "M3" gives "30 M3".
QString depotVolume(const Depot& d) {
    return d.HACIM + QLatin1Char(' ') + d.BRM;
}

// Petrol station licence with up to eight depot lines; the holder's name and depot lines are
// written at each report run instead of at build time.
Layout TQRRUHSAT1(const CertificateInput& in) {
    const Licence& r = in.licence;
    Layout l = blank(QStringLiteral("TQRRUHSAT1"), QStringLiteral("Petrol Açma ve Çalışma Ruhsatı"), 2960,
                     2100, {}, {QStringLiteral("Times New Roman"), 12, true, true},
                     {Zoom::WholePage, false, SaveType::ReportFile});
    Band& b = l.titleBand;
    // clang-format off
    b.add(picture(QStringLiteral("KENAR")).at(20, 0, 2100, 2967));
    // An empty box drawn at the right of the header.
    b.add(box().at(288, 1574, 308, 321));
    b.add(caption(QStringLiteral("T.C."), 291, 0, 79, 53).centredOnBand().italic(false));
    b.add(picture(QStringLiteral("LOGO")).at(324, 255, 215, 208));
    b.add(value(QStringLiteral("KURUM"), in.institutionName, 360, 0, 734, 53).centredOnBand().grows().size(11).italic(false));
    b.add(caption(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI"), 423, 0, 956, 73).centredOnBand().stretches().italic(false));
    b.add(caption(QStringLiteral("Ruhsat Tarihi /Sayısı:"), 592, 255, 394, 53));
    b.add(value(QStringLiteral("VERTAR"), dateText(r.value(QStringLiteral("VERTAR"))), 592, 655, 205, 53));
    b.add(value(QStringLiteral("SIRA"), QString(), 592, 886, 205, 53).grows());
    b.add(caption(QStringLiteral("Adı Soyadı............... .:"), 655, 255, 394, 53));
    // Left empty here; reportStarts writes the holder's name into it.
    b.add(value(QStringLiteral("ADSOY"), QString(), 655, 655, 1220, 99).stretches());
    b.add(caption(QStringLiteral("T.C.Kimlik No ..........:"), 761, 255, 394, 53));
    b.add(value(QStringLiteral("TCKNO"), in.holder.TCKNO, 761, 655, 152, 53).grows());
    b.add(caption(QStringLiteral("Vergi Daires/Nosu....:"), 830, 255, 394, 53));
    b.add(value(QStringLiteral("VERGI"), r.text(QStringLiteral("VERDA")) + QStringLiteral(" / ") + r.text(QStringLiteral("VERNO")), 830, 655, 205, 53).grows());
    b.add(caption(QStringLiteral("Ünvanı.......................:"), 893, 255, 394, 53));
    b.add(lines(QStringLiteral("UNVANI"), r.text(QStringLiteral("UNVANI")), 893, 655, 1220, 129).stretches());
    b.add(caption(QStringLiteral("Faaliyet Konusu .....:"), 1025, 255, 380, 63));
    b.add(value(QStringLiteral("FAALIYET"), r.text(QStringLiteral("FAALIYET")), 1025, 638, 1237, 96).stretches());
    b.add(caption(QStringLiteral("İşyerinin Adresi.......:"), 1124, 255, 380, 53));
    b.add(value(QStringLiteral("ADRES"), in.address, 1124, 638, 1237, 195).stretches());
    b.add(caption(QStringLiteral("Bulunduğu Yer .......:"), 1336, 255, 380, 53));
    b.add(caption(QStringLiteral("Ada No:"), 1336, 638, 162, 53));
    b.add(value(QStringLiteral("ADA"), r.text(QStringLiteral("ADA")), 1336, 797, 205, 53));
    b.add(caption(QStringLiteral("Pafta No:"), 1336, 1029, 179, 53));
    b.add(value(QStringLiteral("PAFTA"), r.text(QStringLiteral("PAFTA")), 1336, 1204, 298, 53));
    b.add(caption(QStringLiteral("Parsel No:"), 1336, 1518, 195, 53));
    b.add(value(QStringLiteral("PARSEL"), r.text(QStringLiteral("PARSEL")), 1336, 1723, 165, 53).grows());
    b.add(caption(QStringLiteral("Sınıfı..........................:"), 1402, 255, 380, 53).italic(false));
    b.add(value(QStringLiteral("SINIF"), petrolClassLine(in), 1402, 638, 205, 53).grows());
    // This long caption is stretched over two lines, taking its full 106 height.
    b.add(caption(QStringLiteral("İşyerinde yanıcı ve parlayıcı madde kategorisindeki sıvıların depolanması amacıyla bulunacak depoların hacmi*      :"), 1468, 255, 1621, 106).stretches());
    // clang-format on
    const int depotTops[] = {1581, 1634, 1687, 1740, 1793, 1845, 1898, 1951};
    for (int n = 1; n <= 8; ++n) {
        const int top = depotTops[n - 1];
        // Builds 24 items: DNO1 to DNO8, DADI1 to DADI8 and HACIM1 to HACIM8, all hidden until
        // reportStarts shows the used rows.
        b.add(value(QStringLiteral("DNO%1").arg(n), QString(), top, 275, 139, 50).size(10).hidden());
        b.add(value(QStringLiteral("DADI%1").arg(n), QString(), top, 423, 900, 50).size(10).hidden());
        b.add(value(QStringLiteral("HACIM%1").arg(n), QString(), top, 1336, 331, 50)
                  .size(10)
                  .rightAligned()
                  .hidden());
    }
    // clang-format off
    b.add(caption(QStringLiteral("İşyerinde Yanıcı ve Patlayıcı Madde Kategorisindeki Sıvıların Depolanmasına İzin Verilenlerin"), 2014, 255, 1584, 63).size(11));
    b.add(caption(QStringLiteral("Sınıfı / Sınıfları *....:"), 2080, 255, 380, 53).ruled(BottomSide));
    b.add(value(QStringLiteral("SINIF1"), r.text(QStringLiteral("SINIF1")), 2080, 645, 1194, 53).stretches().size(11).italic(false));
    b.add(lines(QStringLiteral("ACIK"), r.text(QStringLiteral("ACIK")), 2140, 212, 1746, 354).stretches().size(11).italic(false));
    b.add(value(QStringLiteral("ONAYLAYAN1"), r.text(QStringLiteral("ONAYLAYAN1")), 2504, 403, 284, 60).centred().grows().stretches().italic(false));
    b.add(value(QStringLiteral("ONAYLAYAN"), r.text(QStringLiteral("ONAYLAYAN")), 2504, 1406, 265, 60).centred().grows().stretches().italic(false));
    b.add(lines(QStringLiteral("ONAYUNV1"), r.text(QStringLiteral("ONAYUNV1")), 2570, 430, 232, 112).centred().grows().stretches().italic(false));
    b.add(lines(QStringLiteral("ONAYUNV"), r.text(QStringLiteral("ONAYUNV")), 2570, 1432, 212, 112).centred().grows().stretches().italic(false));
    b.add(value(QStringLiteral("PARAF1"), initialsLine(in, 1), 2676, 255, 119, 63).grows().size(11));
    b.add(value(QStringLiteral("PARAF2"), initialsLine(in, 2), 2738, 255, 119, 63).grows().size(11));
    b.add(value(QStringLiteral("PARAF3"), initialsLine(in, 3), 2791, 255, 119, 63).grows().size(11));
    // clang-format on
    for (int n = 1; n <= 3; ++n)
        l.item(QStringLiteral("PARAF%1").arg(n)).visible = in.variants.buildingLine;
    pictures(l, in);
    // Every run of the report (the preview's print runs it again) starts from hidden depot lines,
    // so that no line of an earlier licence is left on the page.
    const QList<Depot> depots = in.depots;
    const QString holderName = petrolHolderName(in.holder);
    // Hides all 24 depot items, writes the holder's name, then shows one row per depot. With three
    // depots, rows 1 to 3 get number, name and volume and rows 4 to 8 stay hidden; depots past the
    // eighth are not printed.
    l.reportStarts = [depots, holderName](Layout& layout) {
        for (int n = 1; n <= 8; ++n)
            for (const char* column : {"DNO", "DADI", "HACIM"})
                layout.item(QLatin1String(column) + QString::number(n)).visible = false;
        layout.item(QStringLiteral("ADSOY")).text = holderName;
        // std::min<int> makes both arguments int, since the list's size type differs.
        for (int n = 1; n <= std::min<int>(8, depots.size()); ++n) {
            const Depot& d = depots.at(n - 1);
            const QString number = QString::number(n);
            const struct {
                const char* column;
                QString text;
            } line[] = {{"DNO", QString::number(d.DNO)}, {"DADI", d.DADI}, {"HACIM", depotVolume(d)}};
            for (const auto& cell : line) {
                Item& item = layout.item(QLatin1String(cell.column) + number);
                item.text = cell.text;
                item.visible = true;
            }
        }
    };
    // Same sequence line and print hook as in TQRRUHSAT.
    const QString sequence = sequenceLine(in);
    b.beforePrint = [sequence](Band& band) { band.find(QStringLiteral("SIRA"))->text = sequence; };
    fitValues(l);
    return l;
}

// Entertainment place permit, saved as PDF, with a drawn meander frame and a heading and sentence
// filled at print time.
Layout TQRIZIN(const CertificateInput& in) {
    const Licence& r = in.licence;
    Layout l = blank(QStringLiteral("TQRIZIN"), QStringLiteral("Eğlence Yeri İzin Belgesi"), 2765, 1900,
                     {100, 100, 100, 100}, {QStringLiteral("Times New Roman"), 9, true, true},
                     {Zoom::WholePage, false, SaveType::Pdf});
    Band& b = l.titleBand;
    // clang-format off
    b.add(picture(QStringLiteral("MEANDER")).at(5, 5, 1886, 2754));
    b.add(caption(QStringLiteral("T.C."), 344, 0, 63, 66).centredOnBand().italic(false));
    b.add(value(QStringLiteral("KURUM"), in.institutionName, 426, 0, 357, 66).centredOnBand().grows().italic(false));
    // Left empty here; beforePrint writes the permit title into it.
    b.add(value(QStringLiteral("BASLIK"), QString(), 508, 0, 1413, 58).centredOnBand().italic(false));
    b.add(caption(QStringLiteral("İŞLETMECİNİN"), 886, 238, 331, 63));
    b.add(caption(QStringLiteral(" Adı Soyadı..................:"), 966, 238, 331, 63));
    b.add(value(QStringLiteral("ADSOY"), in.holder.name(), 966, 577, 1159, 63));
    b.add(caption(QStringLiteral("Doğum Yeri ve Tarihi.:"), 1045, 238, 331, 63));
    b.add(value(QStringLiteral("DYTAR"), in.holder.DYTAR, 1045, 577, 1159, 63));
    b.add(caption(QStringLiteral("İkamet Adresi..............:"), 1127, 238, 331, 63));
    b.add(value(QStringLiteral("EVADR"), in.holder.EVADR, 1127, 577, 1159, 140).stretches());
    b.add(caption(QStringLiteral("İŞLETMENİN"), 1299, 238, 304, 63));
    b.add(caption(QStringLiteral("Adı................................:"), 1394, 238, 331, 63));
    b.add(value(QStringLiteral("UNVANI"), r.text(QStringLiteral("UNVANI")), 1394, 577, 1159, 63));
    b.add(caption(QStringLiteral("Niteliği ve Özelliği......:"), 1484, 238, 331, 63));
    b.add(value(QStringLiteral("FAALIYET"), r.text(QStringLiteral("FAALIYET")), 1484, 577, 1159, 63));
    b.add(caption(QStringLiteral("Veriliş Tarihi...............:"), 1580, 238, 331, 63));
    b.add(value(QStringLiteral("VERTAR"), dateText(r.value(QStringLiteral("VERTAR"))), 1580, 577, 124, 63).grows());
    b.add(caption(QStringLiteral("Adresi...........................:"), 1670, 238, 331, 63));
    b.add(value(QStringLiteral("ADRES"), in.address, 1670, 577, 1154, 217).stretches());
    // Left empty here; beforePrint writes the permit sentence into it.
    b.add(value(QStringLiteral("CUMLE"), QString(), 1942, 238, 1421, 140).stretches().size(10).bold(false).italic(false));
    // The mayor's name from the input, centred above the fixed caption below it.
    b.add(value(QStringLiteral("BASKAN"), in.BASKAN, 2148, 1278, 135, 61).centred().grows().stretches().italic(false));
    b.add(caption(QStringLiteral("Belediye Başkanı  "), 2215, 1140, 447, 66).centred().italic(false));
    // clang-format on
    l.item(QStringLiteral("MEANDER")).picture = meanderFrame(188.6, 275.4);
    // Both texts are computed now and captured by value for the print hook.
    const QString title = permitTitle(in.variants.liveMusic);
    const QString sentence = permitSentence(in);
    b.beforePrint = [title, sentence](Band& band) {
        band.find(QStringLiteral("BASLIK"))->text = title;
        band.find(QStringLiteral("CUMLE"))->text = sentence;
    };
    fitValues(l);
    return l;
}

// Kind "2" gives TQRRUHSAT2 and "3" gives TQRRUHSAT3; any other value, including an empty one,
// gives TQRRUHSAT. The other certificates are built by calling their own functions.
Layout licenceCertificate(const CertificateInput& in) {
    if (in.layoutKind == QLatin1String("2")) return TQRRUHSAT2(in);
    if (in.layoutKind == QLatin1String("3")) return TQRRUHSAT3(in);
    return TQRRUHSAT(in);
}

// Draws a rectangular meander border on a transparent image, one row of keys along each edge
// between two straight lines.
QImage meanderFrame(double widthMm, double heightMm) {
    // Drawn at 10 pixels per millimetre; one meander unit is 8 mm along the edge, 6 mm deep.
    const double px = 10.0;
    // Fractions of a pixel are cut off: 188.6 mm gives 1886 pixels.
    QImage image(int(widthMm * px), int(heightMm * px), QImage::Format_ARGB32);
    // Transparent so only the lines cover the page beneath.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A 6-pixel (0.6 mm) pen with square caps and mitre joins, so the keys get sharp corners.
    p.setPen(QPen(Qt::black, 0.6 * px, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Keys are 80 pixels long and 60 deep, and the whole border is kept 20 pixels from the image
    // edges.
    const double unit = 8 * px, depth = 6 * px, inset = 2 * px;
    // One key: a square spiral standing on the base line, drawn along +x with depth towards +y.
    const auto key = [&](QPainterPath& path, double x) {
        const double u = unit / 4, d = depth / 3;
        path.moveTo(x, 0);
        path.lineTo(x + 3 * u, 0);
        path.lineTo(x + 3 * u, 3 * d);
        path.lineTo(x + u, 3 * d);
        path.lineTo(x + u, d);
        path.lineTo(x + 2 * u, d);
        path.lineTo(x + 2 * u, 2 * d);
        path.moveTo(x + 3 * u, 0);
        path.lineTo(x + 4 * u, 0);
    };
    const auto edge = [&](double length) {
        QPainterPath path;
        // Keys fill the length less one depth at each corner, with at least one key. For the
        // permit's top edge, w = 1846 gives n = int(1726 / 80) = 21.
        const int n = std::max(1, int((length - 2 * depth) / unit));
        // The keys are centred: (1846 − 21 × 80) / 2 = 83 pixels before the first key on the top
        // edge, and 77 on the 2714-long side edges with 32 keys.
        const double start = (length - n * unit) / 2;
        for (int i = 0; i < n; ++i)
            key(path, start + i * unit);
        return path;
    };
    // Side lengths inside the inset: 1886 − 40 = 1846 and 2754 − 40 = 2714 for the permit.
    const double w = image.width() - 2 * inset, h = image.height() - 2 * inset;
    // Each edge starts at one corner and turns 90 degrees further clockwise, so its +y depth
    // always points into the frame.
    const struct {
        double x, y, angle, length;
    } edges[] = {{inset, inset, 0, w},
                 {inset + w, inset, 90, h},
                 {inset + w, inset + h, 180, w},
                 {inset, inset + h, 270, h}};
    for (const auto& e : edges) {
        // Saved and restored so each edge's translation and rotation start from the untransformed
        // painter.
        p.save();
        p.translate(e.x, e.y);
        p.rotate(e.angle);
        p.drawPath(edge(e.length));
        // The outer line runs the whole edge along the keys' base.
        p.drawLine(QPointF(0, 0), QPointF(e.length, 0));
        // The inner line lies 70 pixels in, 1 mm beyond the keys' 60 pixel depth, and is cut short
        // by one depth at each end so the inner lines meet at the corners.
        p.drawLine(QPointF(depth, depth + px), QPointF(e.length - depth, depth + px));
        p.restore();
    }
    return image;
}

} // namespace licences
