/*
 * Checks the holiday documents code. addressLine, certificateSentence and classDigit are compared
 * with literal expected strings. The layouts TQRTATIL1 and TQRTATIL2 are built from one filled
 * input, prepared, written to PDF and read back, then word positions in millimetres, printed lines
 * and filled rules are compared with fixed values. The HolidayDocuments fixture fills the input in
 * SetUp. Each document test calls render once before at, line or rules, because those helpers read
 * the report and page members that render sets.
 */
#include <holiday/holiday_documents.h>
#include <reports/engine/pdf_words.h>
#include <reports/engine/prepare.h>
#include <reports/engine/rendered_report.h>
#include <reports/engine/report_output.h>
#include <support/test_paths.h>

#include <QDir>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

using holiday::WorkplacePanel;

// Builds a panel from UTF-8 literals for the six parts that make up the address line. KAPI gets a
// non-empty value so every expected line also proves that it is left out.
WorkplacePanel panel(const char* ilce, const char* mahalle, const char* cadde, const char* apt,
                     const char* kat, const char* dno) {
    WorkplacePanel p;
    p.ILCE = QString::fromUtf8(ilce);
    p.MAHALLE = QString::fromUtf8(mahalle);
    p.CADDE = QString::fromUtf8(cadde);
    p.APT = QString::fromUtf8(apt);
    p.KAT = QString::fromUtf8(kat);
    p.DNO = QString::fromUtf8(dno);
    p.KAPI = QStringLiteral("12"); // never part of the line
    return p;
}

// The cases fix how the line is joined. MAHALLE, CADDE and APT each get a leading space only when
// non-empty. KAT and DNO are appended as "KAT: " and "D.NO: " with no separator. So ILCE alone
// with DNO 9 gives "ÇANKAYAD.NO: 9", and an empty ILCE still leaves the space before MAHALLE.
TEST(HolidayTexts, AddressLine) {
    const struct {
        WorkplacePanel p;
        const char* line;
    } cases[] = {
        {panel("ÇANKAYA", "CUMHURİYET MAH.", "GÜL SOK.", "GÜL APT.", "2", "5"),
         "ÇANKAYA CUMHURİYET MAH. GÜL SOK. GÜL APT.KAT: 2D.NO: 5"},
        {panel("", "CUMHURİYET MAH.", "GÜL SOK.", "", "", ""), " CUMHURİYET MAH. GÜL SOK."},
        {panel("", "", "", "GÜL APT.", "3", "7"), " GÜL APT.KAT: 3D.NO: 7"},
        {panel("ÇANKAYA", "", "", "", "", "9"), "ÇANKAYAD.NO: 9"},
        {panel("", "", "", "", "1", ""), "KAT: 1"},
        {panel("", "", "", "", "", ""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(holiday::addressLine(c.p), QString::fromUtf8(c.line)) << c.line;
}

// The expected sentence is plain concatenation with no trimming: fixed text, ADSOY, "'ın ", ISADR,
// " Adresindeki İşyeri ", ISTUR, then the ending. Empty fields therefore leave their surrounding
// spaces, as in the all-empty case.
TEST(HolidayTexts, CertificateSentenceAndClass) {
    const QString ending =
        QStringLiteral(" Sanatını İcra Etmek Üzere Belediye Gelirleri Kanunu Gereğince Tatil Günleri Çalışma "
                       "Ruhsatı Harcını Her "
                       "Yıl Peşin Ödemek ve Makbuzunu İbraz Etmek Şartıyla Çalışmasına Müsaade Edilmiştir.");
    const struct {
        const char *adsoy, *isadr, *istur, *sentence;
    } cases[] = {
        {"MEHMET YILMAZ", "CUMHURİYET MAH. GÜL SOK./ÇANKAYA", "BAKKAL",
         "Yukarıda Fotoğrafı İlişik MEHMET YILMAZ'ın CUMHURİYET MAH. GÜL SOK./ÇANKAYA Adresindeki İşyeri "
         "BAKKAL"},
        // Any of neighbourhood, street or district missing leaves the address empty.
        {"MEHMET YILMAZ", "", "BAKKAL",
         "Yukarıda Fotoğrafı İlişik MEHMET YILMAZ'ın  Adresindeki İşyeri BAKKAL"},
        {"", "", "", "Yukarıda Fotoğrafı İlişik 'ın  Adresindeki İşyeri "},
    };
    for (const auto& c : cases) {
        WorkplacePanel p;
        p.ADSOY = QString::fromUtf8(c.adsoy);
        p.ISADR = QString::fromUtf8(c.isadr);
        p.ISTUR = QString::fromUtf8(c.istur);
        EXPECT_EQ(holiday::certificateSentence(p), QString::fromUtf8(c.sentence) + ending) << c.sentence;
    }
    // Stored classes "0" to "2" print one higher, while "3" and an empty value print nothing. For
    // example, stored "1" prints "2", which ApplicationForm expects to see as "2. SINIF".
    for (const auto& [stored, printed] :
         std::vector<std::pair<QString, QString>>{{"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", ""}, {"", ""}})
        EXPECT_EQ(holiday::classDigit(stored), printed) << stored.toStdString();
}

// Both documents written to PDF and read back; with DERIVO_RENDER_OUT set, the PDFs and page
// images stay in that folder for a look.
class HolidayDocuments : public ::testing::Test {
  protected:
    // Output goes to DERIVO_RENDER_OUT when it is set, otherwise to a new folder. mkpath runs in
    // both cases so writing the PDF and PNG can rely on the folder existing.
    void SetUp() override {
        folder = qEnvironmentVariable("DERIVO_RENDER_OUT");
        if (folder.isEmpty()) folder = newFolder(QStringLiteral("holiday-documents"));
        QDir().mkpath(folder);
        in.row.TNO = 17;
        in.row.SNO = 4;
        in.row.KAYNO = 3;
        in.row.TARIH = QDate(2026, 6, 15);
        in.row.MAKTAR = QDate(2026, 6, 12);
        in.row.MAKNO = QStringLiteral("104522");
        in.row.TUTAR = 1250.5;
        in.row.ONAY = QStringLiteral("AHMET BAŞKAN");
        in.row.UNV = QStringLiteral("Belediye Başkanı");
        // Same panel as the first AddressLine case, so the address that ApplicationForm reads back
        // must equal that case's string.
        in.panel = panel("ÇANKAYA", "CUMHURİYET MAH.", "GÜL SOK.", "GÜL APT.", "2", "5");
        in.panel.ADSOY = QStringLiteral("MEHMET YILMAZ");
        in.panel.UNVANI = QStringLiteral("YILMAZ BAKKALİYESİ");
        in.panel.ISTUR = QStringLiteral("BAKKAL");
        in.panel.ISADR = QStringLiteral("CUMHURİYET MAH. GÜL SOK./ÇANKAYA");
        in.panel.SINIF = QStringLiteral("1");
        in.extras.TEL1 = QStringLiteral("0312-5551234");
        in.extras.TCKNO = QStringLiteral("23456789012");
        in.KURUM = QStringLiteral("ÖRNEKKÖY BELEDİYESİ");
        in.BASKAN1 = QStringLiteral("VELİ YARDIMCI");
        in.UNV1 = QStringLiteral("Başkan Yardımcısı");
    }
    // Prepares the layout into report, writes it as a PDF and saves a PNG of page 0, then reads
    // the PDF file back into page. Word positions are therefore measured on the written file,
    // while rules() reads the in-memory report.
    void render(Layout layout, const QString& name) {
        report = prepare(layout);
        const QString pdf = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
        ASSERT_TRUE(writePdf(report, pdf));
        renderPage(report, 0, 80).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        page = readPdf(pdf);
        ASSERT_EQ(page.pages, 1);
    }
    // The word's box starts at (left, top) of its item, within half a millimetre.
    void at(const QString& word, double left, double top, const char* what) {
        // Both the left and the top edge must fall within 0.5 mm of the expected values.
        const PdfWord w = page.one(word);
        EXPECT_NEAR(w.box.left(), left, 0.5) << what << " " << word.toStdString();
        EXPECT_NEAR(w.box.top(), top, 0.5) << what << " " << word.toStdString();
    }
    // The words of one printed line, left to right.
    QString line(double topMm, double fromLeft = 0, double toLeft = 210, double height = 5.0) const {
        QVector<PdfWord> words;
        for (const PdfWord& w : page.words)
            if (w.box.center().y() > topMm && w.box.center().y() < topMm + height &&
                w.box.left() >= fromLeft && w.box.left() < toLeft)
                words << w;
        // Words whose tops differ by more than 1 mm sort top to bottom, the rest left to right.
        // This lets a taller band, such as the 10.9 mm address band, read wrapped lines in order.
        std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
            return std::abs(a.box.top() - b.box.top()) > 1.0 ? a.box.top() < b.box.top()
                                                             : a.box.left() < b.box.left();
        });
        QStringList t;
        for (const PdfWord& w : words)
            t << w.text;
        return t.join(QLatin1Char(' '));
    }
    // The filled rules of the page as "left,top,width,height" in tenths of a millimetre.
    QStringList rules() const {
        // Each Fill element of page 0 becomes rounded tenths of a millimetre; for example, a rule
        // 9.6 mm from the left gives 96. value(0) yields an empty page when there is none, so the
        // result is then empty.
        QStringList out;
        for (const PageElement& e : report.pages.value(0).elements)
            if (e.kind == PageElement::Fill)
                out << QStringLiteral("%1,%2,%3,%4")
                           .arg(qRound(e.rect.left() * 10))
                           .arg(qRound(e.rect.top() * 10))
                           .arg(qRound(e.rect.width() * 10))
                           .arg(qRound(e.rect.height() * 10));
        // Sorting makes the comparison ignore the order in which elements were emitted; expected
        // lists go through sorted() for the same reason.
        out.sort();
        return out;
    }

    // Takes the list by value and sorts that copy, so expected rule lists can be written in any
    // order.
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }

    QString folder;
    // Filled by SetUp. A test may change it before render, as Certificate does with LOGO and
    // BuildingLineVariantTitle does with buildingLine.
    holiday::HolidayDocumentInput in;
    // Set by render; rules() and the element loops read it.
    RenderedReport report;
    // Set by render from the written PDF; at() and line() read it.
    PdfText page;
};

TEST_F(HolidayDocuments, ApplicationForm) {
    const Layout layout = holiday::TQRTATIL1(in);
    EXPECT_EQ(layout.pageWidth, 2100);
    EXPECT_EQ(layout.pageHeight, 2970);
    EXPECT_EQ(layout.margins.left + layout.margins.top + layout.margins.right + layout.margins.bottom, 0);
    EXPECT_EQ(layout.preview.zoom, Zoom::PageWidth);
    render(layout, QStringLiteral("TQRTATIL1"));
    EXPECT_EQ(line(15.2), QStringLiteral("HAFTA TATİLİ ÇALIŞMA RUHSATI BİLDİRİM / BEYAN FORMU"));
    const PdfWord first = page.one(QStringLiteral("HAFTA")), last = page.one(QStringLiteral("FORMU"));
    // Centred means the midpoint between the first word's left edge and the last word's right edge
    // is 105, half of the 210 mm width that line() assumes.
    EXPECT_NEAR((first.box.left() + last.box.right()) / 2, 105.0, 0.5) << "title centred on the page";
    const PdfWord k1 = page.one(QStringLiteral("ÖRNEKKÖY")), k2 = page.one(QStringLiteral("BELEDİYESİ"));
    EXPECT_NEAR((k1.box.left() + k2.box.right()) / 2, 105.0, 0.5) << "institution centred on the page";
    at(QStringLiteral("ÖRNEKKÖY"), k1.box.left(), 37.7, "institution");

    // Labels are read between 11 and 88 mm and values from 89 mm. An empty label or value skips
    // that check. The address value is empty here because it may wrap and is checked with a taller
    // band below. "17 15.06.2026" is TNO followed by TARIH.
    const struct {
        double top;
        const char *label, *value;
    } rows[] = {
        {64.2, "İŞYERİ SAHİBİNİN ADI SOYADI", "MEHMET YILMAZ"},
        {76.7, "İŞYERİNİN ÜNVANI", "YILMAZ BAKKALİYESİ"},
        {90.6, "İŞYERİNİN FAALİYET KONUSU", "BAKKAL"},
        {104.5, "İŞYERİNİN SINIFI", "2. SINIF"},
        {117.1, "İŞYERİNİN ADRESİ", ""},
        {130.6, "İŞYERİNİN DERIVO NOSU / TARİHİ", "17 15.06.2026"},
        {144.2, "İŞYERİNİN TELEFON NOSU", "0312-5551234"},
        {156.8, "", "23456789012"},
    };
    for (const auto& r : rows) {
        if (*r.label) {
            EXPECT_EQ(line(r.top, 11.0, 88.0), QString::fromUtf8(r.label)) << r.label;
        }
        if (*r.value) {
            EXPECT_EQ(line(r.top, 89.0), QString::fromUtf8(r.value)) << r.value;
        }
    }
    EXPECT_EQ(line(114.8, 89.0, 210, 10.9),
              QStringLiteral("ÇANKAYA CUMHURİYET MAH. GÜL SOK. GÜL APT.KAT: 2D.NO: 5"))
        << "the address grows downwards";
    // value(0) takes the first "İŞYERİ" on the page, which is the first word of the holder label.
    const PdfWord label = page.all(QStringLiteral("İŞYERİ")).value(0);
    EXPECT_NEAR(label.box.left(), 11.9, 0.5);
    EXPECT_NEAR(label.box.top(), 64.2, 0.5);
    at(QStringLiteral("MEHMET"), 90.3, 64.2, "holder");
    at(QStringLiteral("ÇANKAYA"), 90.3, 114.8, "address");
    at(QStringLiteral("17"), 90.3, 130.6, "holiday licence number");
    at(QStringLiteral("0312-5551234"), 90.3, 144.2, "telephone");
    at(QStringLiteral("23456789012"), 90.3, 156.8, "manager's identity number");
    // The class digit ends at its 4 mm box's right edge, where ". SINIF" begins.
    for (const PageElement& e : report.pages.value(0).elements)
        if (e.kind == PageElement::Text && e.text == QLatin1String("2")) {
            // Checked on the report's Text element rather than the PDF word, with a 0.05 mm
            // tolerance. An origin beyond 91.5 mm, inside a box starting at 90.3 mm, shows the
            // single digit is pushed to the right.
            EXPECT_NEAR(e.rect.left(), 90.3, 0.05);
            EXPECT_NEAR(e.rect.right(), 94.3, 0.05);
            EXPECT_GT(e.origin.x(), 91.5) << "right-aligned";
        }
    at(QStringLiteral("SINIF"), page.one(QStringLiteral("SINIF")).box.left(), 104.5, "class");
    EXPECT_TRUE(page.contains(QStringLiteral("Çalıştıracağımı")));
    const PdfWord declaration = page.one(QStringLiteral("Yukarıda"));
    at(QStringLiteral("Yukarıda"), declaration.box.left(), 175.0, "declaration");
    EXPECT_GT(declaration.box.left(), 12.5) << "nine blanks before the first line";
    // The first two words of the second declaration line pin where the text wraps.
    EXPECT_EQ(line(178.0, 10.0, 200.0, 3.0).section(QLatin1Char(' '), 0, 1), QStringLiteral("bildirir, 394"));
    // The date is printed twice: once in the number and date row, and once on its own right of 140
    // mm.
    EXPECT_EQ(page.all(QStringLiteral("15.06.2026")).size(), 2);
    EXPECT_EQ(line(209.7, 140.0), QStringLiteral("15.06.2026"));
    const PdfWord dots = page.one(QStringLiteral("....../....../200....."));
    // The signature box spans 127.7 mm plus 54.6 mm, so the text's midpoint must be at 155.0 mm.
    EXPECT_NEAR((dots.box.left() + dots.box.right()) / 2, 127.7 + 54.6 / 2, 0.5) << "signature box centred";
    at(dots.text, dots.box.left(), 216.0, "signature box");
    const PdfWord documents = page.one(QStringLiteral("İSTENEN"));
    at(documents.text, documents.box.left(), 254.7, "documents box");
    EXPECT_GT(documents.box.left(), 14.2 + 5.0) << "twelve blanks before the heading";
    at(QStringLiteral("104522"), 145.9, 254.7, "receipt number");
    at(QStringLiteral("Makbuzla"), 109.8, 258.0, "fee box");
    const PdfWord receiptDate = page.one(QStringLiteral("12.06.2026"));
    // Right alignment means the date's right edge sits at 129.3 mm whatever the width of its
    // digits.
    EXPECT_NEAR(receiptDate.box.right(), 129.3, 0.5) << "receipt date right-aligned in its box";
    EXPECT_TRUE(page.contains(QStringLiteral("Şirket")));

    // For example, "96,99,1912,7" is a fill 9.6 mm from the left, 9.9 mm from the top, 191.2 mm
    // wide and 0.7 mm high.
    EXPECT_EQ(rules(),
              sorted({"1081,2494,7,400", "883,609,3,1058", "96,103,7,2788", "2004,103,7,2788", "96,99,1912,7",
                      "96,238,1912,7", "96,1664,1912,7", "96,2490,1912,7", "96,2891,1912,7", "96,605,1912,3",
                      "96,738,1912,3", "96,870,1912,3", "96,1002,1912,3", "96,1134,1912,3", "96,1267,1912,3",
                      "96,1399,1912,3", "96,1531,1912,3"}));
}

TEST_F(HolidayDocuments, Certificate) {
    // The 40x40 red image gives the report something to draw, so exactly one Picture element is
    // expected below.
    in.LOGO = QImage(40, 40, QImage::Format_RGB32);
    in.LOGO.fill(Qt::red);
    render(holiday::TQRTATIL2(in), QStringLiteral("TQRTATIL2"));
    const PdfWord t1 = page.one(QStringLiteral("TATİL")), t2 = page.one(QStringLiteral("RUHSATI"));
    EXPECT_NEAR((t1.box.left() + t2.box.right()) / 2, 105.0, 0.5) << "title centred on the page";
    EXPECT_EQ(line(76.4), QStringLiteral("TATİL GÜNLERİ ÇALIŞMA RUHSATI"));
    EXPECT_EQ(line(50.6), QStringLiteral("T.C."));
    EXPECT_EQ(line(57.5), QStringLiteral("ÖRNEKKÖY BELEDİYESİ"));
    at(QStringLiteral("Veriliş"), 35.1, 97.6, "date label");
    at(QStringLiteral("Sıra"), 110.5, 97.6, "number label");
    at(QStringLiteral("4"), 136.3, 97.6, "serial number");
    EXPECT_EQ(line(97.6, 64.0, 105.0), QStringLiteral("15.06.2026"));
    at(QStringLiteral("Yılı"), 43.0, 114.1, "column head");
    EXPECT_NEAR(page.all(QStringLiteral("Makbuz")).value(0).box.left(), 69.1, 0.5);
    EXPECT_NEAR(page.all(QStringLiteral("Makbuz")).value(1).box.left(), 111.5, 0.5);
    at(QStringLiteral("Alınan"), 145.9, 114.1, "column head");
    EXPECT_EQ(line(114.1), QStringLiteral("Yılı Makbuz Tarihi Makbuz No Alınan Miktar"));
    // TUTAR 1250.5 prints as "1.250,50", with a dot grouping thousands and a comma before two
    // decimals.
    EXPECT_EQ(line(125.0, 39.0), QStringLiteral("15.06.2026 12.06.2026 104522 1.250,50"));
    // TARIH appears both in the date row and in the table. Only the copy whose top is below 120 mm
    // is the year column.
    for (const PdfWord& w : page.all(QStringLiteral("15.06.2026"))) {
        if (w.box.top() > 120) {
            EXPECT_NEAR(w.box.left(), 40.7, 0.5) << "year column";
        }
    }
    at(QStringLiteral("12.06.2026"), 73.4, 125.7, "receipt date");
    at(QStringLiteral("104522"), 113.8, 125.7, "receipt number");
    at(QStringLiteral("1.250,50"), 150.8, 125.7, "amount");
    // The sentence, justified on both margins of its box.
    at(QStringLiteral("Yukarıda"), 32.4, 149.8, "sentence");
    EXPECT_TRUE(page.contains(QStringLiteral("YILMAZ'ın")));
    EXPECT_TRUE(page.contains(QStringLiteral("Edilmiştir.")));
    // Takes the largest right edge among the words whose top lies between 149 and 152 mm, which is
    // the sentence's first line. Justified text makes it reach 32.4 + 148.8 = 181.2 mm.
    double right = 0;
    for (const PdfWord& w : page.words)
        if (w.box.top() > 149 && w.box.top() < 152) right = std::max(right, w.box.right());
    EXPECT_NEAR(right, 32.4 + 148.8, 0.5) << "first line of the sentence reaches the right margin";
    EXPECT_EQ(line(199.1, 30.0, 110.0), QStringLiteral("VELİ YARDIMCI"));
    EXPECT_EQ(line(208.4, 30.0, 110.0), QStringLiteral("Başkan Yardımcısı"));
    EXPECT_EQ(line(199.1, 110.0), QStringLiteral("AHMET BAŞKAN"));
    EXPECT_EQ(line(208.4, 110.0), QStringLiteral("Belediye Başkanı"));
    const PdfWord v1 = page.one(QStringLiteral("VELİ")), v2 = page.one(QStringLiteral("YARDIMCI"));
    // The left signature box runs from 32.4 mm and is 76.1 mm wide, so the name's midpoint must be
    // at 70.45 mm.
    EXPECT_NEAR((v1.box.left() + v2.box.right()) / 2, 32.4 + 76.1 / 2, 0.5) << "left signature centred";

    EXPECT_EQ(rules(), sorted({"324,943,1488,7", "324,1058,1488,7", "324,1108,1488,7", "324,1224,1488,7",
                               "324,1339,1488,7", "324,943,7,122", "1058,943,7,122", "1806,943,7,122",
                               "324,1108,7,238", "628,1108,7,238", "1058,1108,7,238", "1379,1108,7,238",
                               "1806,1108,7,238"}));
    // The emblem is printed; the border, not stored, leaves its box empty; the photograph frame.
    int pictures = 0, frames = 0;
    for (const PageElement& e : report.pages.value(0).elements) {
        if (e.kind == PageElement::Picture) {
            ++pictures;
            EXPECT_NEAR(e.rect.left(), 32.4, 0.05);
            EXPECT_NEAR(e.rect.top(), 30.4, 0.05);
        }
        if (e.kind == PageElement::Frame) {
            ++frames;
            EXPECT_NEAR(e.rect.left(), 150.2, 0.05);
            EXPECT_NEAR(e.rect.height(), 36.7, 0.05);
        }
    }
    // Exactly one Picture element and one Frame element are allowed, and both must sit at the
    // positions checked above.
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(frames, 1);
}

TEST_F(HolidayDocuments, BuildingLineVariantTitle) {
    // Turning on buildingLine swaps in the longer title. The check confirms the title stays
    // centred despite its greater width.
    in.buildingLine = true;
    render(holiday::TQRTATIL2(in), QStringLiteral("TQRTATIL2-bina"));
    EXPECT_EQ(line(76.4), QStringLiteral("ULUSAL BAYRAM VE TATİL GÜNLERİ ÇALIŞMA RUHSATI"));
    const PdfWord t1 = page.one(QStringLiteral("ULUSAL")), t2 = page.one(QStringLiteral("RUHSATI"));
    EXPECT_NEAR((t1.box.left() + t2.box.right()) / 2, 105.0, 0.5);
}

} // namespace
} // namespace tests
