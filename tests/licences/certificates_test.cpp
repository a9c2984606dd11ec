/*
 * Tests the licence certificate layouts by building each one from a filled CertificateInput,
 * rendering it to PDF and a page image, and reading the PDF's words back with their boxes in
 * millimetres. The fixture fills one licence, a holder and a partner with fixed values. Each test
 * adjusts the input, calls a layout builder and passes the result to render(). render() must run
 * before line(), because line() reads only the page that render() stored last. LongestValues fills
 * every field to its column length and checks that no two words share ink and that nothing leaves
 * the 210 mm page. PetrolCertificate adds depots and the petrol-only values.
 */
#include "licence_fixture.h"

#include <licences/certificates.h>
#include <reports/engine/pdf_words.h>
#include <reports/engine/prepare.h>
#include <reports/engine/report_output.h>
#include <support/test_paths.h>

#include <QDir>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

// Every certificate is written to PDF and read back; with DERIVO_RENDER_OUT set, the PDF and a
// page image stay in that folder for a look.
class Certificates : public ::testing::Test {
  protected:
    // When DERIVO_RENDER_OUT names a folder, mkpath creates it if it is missing; otherwise each
    // test writes into a fresh folder.
    void SetUp() override {
        folder = qEnvironmentVariable("DERIVO_RENDER_OUT");
        if (folder.isEmpty()) folder = newFolder(QStringLiteral("certificates"));
        QDir().mkpath(folder);
        // The values are chosen so that the expected strings follow from them. SNO 12 and YIL 2024
        // give "2024 / 12", VERTAR prints as 01.02.2024, and SINIF "1" prints as "2.Sınıf".
        licences::Licence& l = in.licence;
        l.set(QStringLiteral("SNO"), 12);
        l.set(QStringLiteral("YIL"), QStringLiteral("2024"));
        l.set(QStringLiteral("VERTAR"), QDate(2024, 2, 1));
        l.set(QStringLiteral("UNVANI"), QStringLiteral("YILMAZ BAKKALİYESİ"));
        l.set(QStringLiteral("FAALIYET"), QStringLiteral("BAKKAL"));
        l.set(QStringLiteral("FKONU"), QStringLiteral("TEKEL"));
        l.set(QStringLiteral("VERNO"), QStringLiteral("9876543210"));
        l.set(QStringLiteral("ALAN"), 85);
        l.set(QStringLiteral("SINIF"), QStringLiteral("1"));
        l.set(QStringLiteral("ADA"), QStringLiteral("101"));
        l.set(QStringLiteral("PAFTA"), QStringLiteral("F3"));
        l.set(QStringLiteral("PARSEL"), QStringLiteral("44"));
        l.set(QStringLiteral("ONAYLAYAN"), QStringLiteral("AHMET BAŞKAN"));
        l.set(QStringLiteral("ONAYUNV"), QStringLiteral("Belediye Başkanı"));
        l.set(QStringLiteral("MEMUR1"), QStringLiteral("ALİ MEMUR"));
        l.set(QStringLiteral("MUNV1"), QStringLiteral("Zabıta"));
        l.set(QStringLiteral("ACIK"), QStringLiteral("Gıda satışı yapılır."));
        // The braces follow Person's member order: sicil 101, the identity number, type G, the
        // name, and the birth place and date that the certificates print.
        in.holder = {101,
                     QStringLiteral("12345678901"),
                     QStringLiteral("G"),
                     QStringLiteral("MEHMET YILMAZ"),
                     {},
                     {},
                     QStringLiteral("ANKARA - 1980-05-17"),
                     {},
                     QStringLiteral("KIZILAY ATATÜRK/ÇANKAYA"),
                     {}};
        // The partner's sicil 102 is the value that withPartner() stores in TEKSICNO1. Without
        // that link, the expected texts never contain the partner.
        in.partner = {102,
                      QStringLiteral("23456789012"),
                      QStringLiteral("G"),
                      QStringLiteral("ZEYNEP KAYA"),
                      {},
                      {},
                      QStringLiteral("İZMİR - 1985-01-02"),
                      {},
                      {},
                      {}};
        in.address = QStringLiteral("CUMHURİYET MAH., GÜL SOK.  Kapıno:12,  ÇANKAYA/ANKARA");
        in.category = QStringLiteral("SIHHİ MÜESSESE");
        in.typeName = QStringLiteral("BAKKAL DÜKKANI");
        in.institutionName = QStringLiteral("ÖRNEKKÖY BELEDİYESİ");
        in.BASKAN = QStringLiteral("AHMET BAŞKAN");
        // The working year 2026 differs from the licence's YIL 2024, so each test can tell which
        // year a line printed.
        in.workingYear = QStringLiteral("2026");
    }
    // Renders the layout to PDF (and a PNG page) and returns the text read back, in reading order.
    QString render(Layout layout, const QString& name) {
        // The page is kept in a member so that line() can query it afterwards; each call replaces
        // it.
        const RenderedReport r = prepare(layout);
        const QString pdf = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
        EXPECT_TRUE(writePdf(r, pdf));
        renderPage(r, 0, 80).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
        page = readPdf(pdf);
        EXPECT_EQ(page.pages, 1);
        QStringList words;
        for (const PdfWord& w : page.words)
            words << w.text;
        // Joining with one blank discards the original spacing and line breaks, so contains()
        // checks can match a phrase that wraps across printed lines.
        return words.join(QLatin1Char(' '));
    }
    // The words of the last rendered page on the printed line whose box starts at `topMm` (from
    // the paper's top), left to right.
    QString line(double topMm, double fromLeftMm = 0) const {
        // A word is kept when its box centre lies strictly between topMm and topMm + 5 mm and its
        // left edge is at or right of fromLeftMm. For example, line(82.7) takes centres in (82.7,
        // 87.7). An empty string means nothing was printed there.
        QVector<PdfWord> words;
        for (const PdfWord& w : page.words)
            if (w.box.center().y() > topMm && w.box.center().y() < topMm + 5.0 && w.box.left() >= fromLeftMm)
                words << w;
        // Sorting by left edge gives left-to-right order whatever order the PDF lists the words
        // in.
        std::sort(words.begin(), words.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        QStringList t;
        for (const PdfWord& w : words)
            t << w.text;
        return t.join(QLatin1Char(' '));
    }
    // 102 is the partner's sicil set in SetUp; the layouts that show a partner find it through
    // this column.
    void withPartner() { in.licence.set(QStringLiteral("TEKSICNO1"), 102); }

    QString folder;
    PdfText page;
    licences::CertificateInput in;
};

// An empty kind, "1" and an unknown kind all fall back to TQRRUHSAT; only "2" and "3" pick other
// layouts.
TEST_F(Certificates, LayoutKindChoosesTheLicenceLayout) {
    const struct {
        const char* kind;
        const char* layout;
    } cases[] = {
        {"", "TQRRUHSAT"}, {"1", "TQRRUHSAT"}, {"2", "TQRRUHSAT2"}, {"3", "TQRRUHSAT3"}, {"X", "TQRRUHSAT"}};
    for (const auto& c : cases) {
        in.layoutKind = QLatin1String(c.kind);
        EXPECT_EQ(licences::licenceCertificate(in).name, QLatin1String(c.layout)) << c.kind;
    }
}

// classText prints one more than the stored digit ("0" gives 1, "2" gives 3) and gives an empty
// string for "3". Both sentences are compared verbatim, run-together words such as "5393Sayılı"
// included, so any change to their spacing fails here.
TEST_F(Certificates, ComputedTexts) {
    EXPECT_EQ(licences::classText(QStringLiteral("0")), QStringLiteral("1.Sınıf"));
    EXPECT_EQ(licences::classText(QStringLiteral("2")), QStringLiteral("3.Sınıf"));
    EXPECT_EQ(licences::classText(QStringLiteral("3")), QString());
    EXPECT_EQ(licences::sequenceLine(in), QStringLiteral("12"));
    in.yearWrite = true;
    EXPECT_EQ(licences::sequenceLine(in), QStringLiteral("2026 / 12"))
        << "the working year, not the licence's";
    EXPECT_EQ(licences::dateAndNumberLine(in), QStringLiteral("01.02.2024  -  2024 / 12"))
        << "the licence's own year";
    in.yearWrite = false;
    EXPECT_EQ(licences::dateAndNumberLine(in), QStringLiteral("01.02.2024  -  12"));
    // With 1, the line is built from the working year, MUNV1 and MEMUR1.
    EXPECT_EQ(licences::initialsLine(in, 1), QStringLiteral(".../.../2026 Zabıta-ALİ MEMUR"));
    EXPECT_EQ(licences::legalSentence(QStringLiteral("ÖRNEKKÖY")),
              QStringLiteral(
                  "       Bu Belge ÖRNEKKÖY Belediye Başkanlığı Tarafından 5393Sayılı Belediye Kanunu ve3572 "
                  "Sayılı İşyeri Açma ve Çalıştırma Kanunu Yönetmeliğine Göre Düzenlenmiştir ."));
    EXPECT_EQ(
        licences::permitSentence(in),
        QStringLiteral(
            "Bu Belge ÖRNEKKÖY BELEDİYESİ Tarafından 5393 Sayılı Belediye Kanunu ve 3572 Sayılı İşyeri Açma "
            "ve Çalıştırma Kanunu Yönetmeliğine Göre01.02.2024 Tarih ve ..... Sayılı Onay Üzerine "
            "Düzenlenmiştir."));
}

// The numbers passed to line() are the tops, in mm from the paper's top, of the printed lines. The
// class line shows "2.Sınıf" because SINIF is "1".
TEST_F(Certificates, DefaultCertificateWithYearAndPartner) {
    in.yearWrite = true;
    withPartner();
    const QString t = render(licences::TQRRUHSAT(in), QStringLiteral("TQRRUHSAT"));
    EXPECT_TRUE(t.contains(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI")));
    EXPECT_EQ(line(82.7), QStringLiteral("Sıra No........................: 2026 / 12"));
    EXPECT_EQ(line(99.9), QStringLiteral("Adı Soyadı...................: MEHMET YILMAZ - ZEYNEP KAYA"));
    EXPECT_EQ(line(107.2),
              QStringLiteral("Doğum Yeri Tarihi......: ANKARA - 1980-05-17 - İZMİR - 1985-01-02"));
    EXPECT_EQ(line(114.1), QStringLiteral("T.C.Kimlik No.............: 12345678901 - 23456789012"));
    EXPECT_EQ(line(174.0), QStringLiteral("Sınıfı ...........................: 2.Sınıf SIHHİ MÜESSESE"));
    EXPECT_TRUE(t.contains(QStringLiteral("CUMHURİYET MAH., GÜL SOK. Kapıno:12, ÇANKAYA/ANKARA")));
    EXPECT_FALSE(t.contains(QStringLiteral("Zabıta-ALİ"))) << "initials only in the building-line variant";
    in.variants.buildingLine = true;
    EXPECT_TRUE(render(licences::TQRRUHSAT(in), QStringLiteral("TQRRUHSAT-bina"))
                    .contains(QStringLiteral(".../.../2026 Zabıta-ALİ MEMUR")));
}

// With SINIF cleared and yearWrite left false, the sequence shows only SNO, and classText
// contributes nothing before the category.
TEST_F(Certificates, DefaultCertificateWithoutYearOrClass) {
    in.licence.set(QStringLiteral("SINIF"), QVariant());
    const QString t = render(licences::TQRRUHSAT(in), QStringLiteral("TQRRUHSAT-sinifsiz"));
    EXPECT_EQ(line(82.7), QStringLiteral("Sıra No........................: 12"));
    EXPECT_EQ(line(174.0), QStringLiteral("Sınıfı ...........................: SIHHİ MÜESSESE"))
        << "the category still prints";
    EXPECT_FALSE(t.contains(QStringLiteral("ZEYNEP"))) << "no partner";
}

// Each top on this layout is written as 10 mm plus a figure. The second layout names only the
// holder even when a partner is linked, and its legal sentence uses the institution name.
TEST_F(Certificates, SecondLayoutShowsOwnYearTheHolderAloneAndTheLegalSentence) {
    in.yearWrite = true;
    withPartner();
    const QString t = render(licences::TQRRUHSAT2(in), QStringLiteral("TQRRUHSAT2"));
    EXPECT_TRUE(t.contains(QStringLiteral("ZABITA AMİRLİĞİ")));
    EXPECT_EQ(line(10 + 143.7), QStringLiteral("Ruhsatın Tarih ve Sayısı..: 01.02.2024 - 2024 / 12"));
    EXPECT_FALSE(t.contains(QStringLiteral("ZEYNEP")));
    EXPECT_TRUE(t.contains(QStringLiteral("BAKKAL DÜKKANI"))) << "the type's name";
    EXPECT_TRUE(
        t.contains(QStringLiteral("Bu Belge ÖRNEKKÖY BELEDİYESİ Belediye Başkanlığı Tarafından 5393Sayılı")));
    EXPECT_EQ(line(10 + 137.6), QStringLiteral("İşyerinin Sınıfı..................: 2.Sınıf SIHHİ MÜESSESE"));
    EXPECT_EQ(line(10 + 86.3), QStringLiteral("Adı Soyadı........................: MEHMET YILMAZ"));
    EXPECT_TRUE(t.contains(QStringLiteral("Belediye Başkanı a.")));
}

// The partner is linked, yet this layout names only the holder. It prints the initials line
// without setting the building-line variant.
TEST_F(Certificates, ThirdLayoutLocationAndClassLine) {
    in.yearWrite = true;
    withPartner();
    QString t = render(licences::TQRRUHSAT3(in), QStringLiteral("TQRRUHSAT3"));
    EXPECT_EQ(line(75.7), QStringLiteral("Sıra No........................: 2026 / 12"));
    // The value starts after the caption's colon (it used to start under it and overprint it).
    EXPECT_TRUE(line(144.2).endsWith(QStringLiteral("YER : ADA NO : 101 PAFTA NO : F3 PAESEL NO : 44")))
        << line(144.2).toStdString();
    // Reading only the words at or right of 75 mm checks where the location value starts, apart
    // from the caption.
    EXPECT_TRUE(line(144.2, 75.0).startsWith(QStringLiteral("ADA")));
    EXPECT_EQ(line(154.1), QStringLiteral("İŞYERİ SINIFI : 2.Sınıf SIHHİ MÜESSESE"));
    EXPECT_EQ(line(94.9), QStringLiteral("ADI VE SOYADI : MEHMET YILMAZ"));
    EXPECT_TRUE(t.contains(QStringLiteral(".../.../2026 Zabıta-ALİ MEMUR")));
    EXPECT_FALSE(t.contains(QStringLiteral("ZEYNEP")));
    // "9" has no class text, and unlike the first layout the category then disappears too.
    in.licence.set(QStringLiteral("SINIF"), QStringLiteral("9"));
    t = render(licences::TQRRUHSAT3(in), QStringLiteral("TQRRUHSAT3-sinifsiz"));
    EXPECT_EQ(line(154.1), QStringLiteral("İŞYERİ SINIFI :")) << "the whole class line is empty";
}

// With a manager set, the name and identity number print; with an empty Person, the captions still
// print with nothing after their colons.
TEST_F(Certificates, ManagerCertificateWithAndWithoutManager) {
    in.manager = {103,
                  QStringLiteral("34567890123"),
                  QStringLiteral("G"),
                  QStringLiteral("SELİM ECZACI"),
                  {},
                  {},
                  QStringLiteral("BURSA - 1970-09-09"),
                  {},
                  QStringLiteral("BAHÇELİEVLER/ÇANKAYA"),
                  {}};
    QString t = render(licences::TQRMUDUR(in), QStringLiteral("TQRMUDUR"));
    EXPECT_TRUE(t.contains(QStringLiteral("MESUL MÜDÜR BELGESİ")));
    EXPECT_TRUE(t.contains(QStringLiteral("SELİM ECZACI")));
    EXPECT_TRUE(t.contains(QStringLiteral("34567890123")));
    in.manager = {};
    t = render(licences::TQRMUDUR(in), QStringLiteral("TQRMUDUR-bos"));
    EXPECT_EQ(line(115.8), QStringLiteral("Adı Soyadı................:"));
    EXPECT_EQ(line(123.7), QStringLiteral("T.C.Kimlik No...........:"));
}

// The permit layout omits the partner even when linked, and the liveMusic variant switches the
// title.
TEST_F(Certificates, PermitTitleAndSentenceAtPrint) {
    withPartner();
    QString t = render(licences::TQRIZIN(in), QStringLiteral("TQRIZIN"));
    EXPECT_TRUE(t.contains(QStringLiteral("İÇKİSİZ İSTİRAHAT VE EĞLENCE YERİ İŞLETME İZİN BELGESİ")));
    EXPECT_TRUE(t.contains(QStringLiteral("Yönetmeliğine Göre01.02.2024 Tarih ve ..... Sayılı Onay")));
    EXPECT_TRUE(t.contains(QStringLiteral("AHMET BAŞKAN Belediye Başkanı")));
    EXPECT_FALSE(t.contains(QStringLiteral("ZEYNEP")));
    in.variants.liveMusic = true;
    t = render(licences::TQRIZIN(in), QStringLiteral("TQRIZIN-canli"));
    EXPECT_TRUE(t.contains(QStringLiteral("CANLI MÜZİK VE EĞLENCE YERİ İŞLETME İZİN BELGESİ")));
}

// A text of `n` characters with wide letters and few blanks: the worst a field can hold.
QString longest(int n) {
    const QString pattern = QStringLiteral("WĞMÜŞÖÇİWMĞÜ ");
    QString t;
    while (t.size() < n)
        t += pattern;
    return t.left(n);
}

// Every field of every certificate at its column's full length: no printed word may run over
// another item, and nothing may leave the paper.
class LongestValues : public Certificates, public ::testing::WithParamInterface<const char*> {};

TEST_P(LongestValues, NeverOverprintAnotherItem) {
    licences::Licence& l = in.licence;
    // Each licence column gets text of its listed length; SNO and ALAN take the largest 32-bit and
    // 16-bit signed values.
    const std::pair<const char*, int> columns[] = {
        {"UNVANI", 100}, {"FAALIYET", 100}, {"FKONU", 100},   {"VERDA", 30},     {"VERNO", 25},
        {"ADA", 15},     {"PAFTA", 15},     {"PARSEL", 15},   {"ONAYLAYAN", 30}, {"ONAYLAYAN1", 30},
        {"MEMUR1", 30},  {"MEMUR2", 30},    {"MEMUR3", 30},   {"MUNV1", 20},     {"MUNV2", 20},
        {"MUNV3", 20},   {"ONAYUNV", 100},  {"ONAYUNV1", 100}};
    for (const auto& [column, width] : columns)
        l.set(QLatin1String(column), longest(width));
    l.set(QStringLiteral("SNO"), 2147483647);
    l.set(QStringLiteral("ALAN"), 32767);
    l.set(QStringLiteral("SINIF"), QStringLiteral("2"));
    l.set(QStringLiteral("ACIK"), longest(400));
    l.set(QStringLiteral("TEKSICNO1"), 102);
    const auto person = [](int sicil) {
        return licences::Person{sicil,
                                QStringLiteral("99999999999"),
                                QStringLiteral("G"),
                                longest(51),
                                longest(50),
                                longest(25),
                                longest(30) + QStringLiteral(" - 31.12.1999"),
                                longest(50),
                                longest(92),
                                longest(92)};
    };
    in.holder = person(101);
    in.partner = person(102);
    in.manager = person(103);
    in.address = longest(250);
    in.category = longest(50);
    in.typeName = longest(50);
    in.institutionName = longest(50);
    in.BASKAN = longest(30);
    in.workingYear = QStringLiteral("2026");
    in.yearWrite = true;
    const QString name = QString::fromLatin1(GetParam());
    // The three TQRRUHSAT names go through licenceCertificate, which picks the layout by
    // layoutKind. The manager and permit layouts are built directly.
    in.layoutKind = name == QLatin1String("TQRRUHSAT2")   ? QStringLiteral("2")
                    : name == QLatin1String("TQRRUHSAT3") ? QStringLiteral("3")
                                                          : QString();
    const Layout layout = name == QLatin1String("TQRMUDUR")  ? licences::TQRMUDUR(in)
                          : name == QLatin1String("TQRIZIN") ? licences::TQRIZIN(in)
                                                             : licences::licenceCertificate(in);
    render(layout, name + QStringLiteral("-longest"));
    ASSERT_FALSE(page.words.isEmpty());
    // The paper is 210 mm wide; half a millimetre of slack on each side allows for rounding of the
    // read-back boxes.
    for (const PdfWord& w : page.words) {
        EXPECT_GE(w.box.left(), -0.5) << w.text.toStdString();
        EXPECT_LE(w.box.right(), 210.5) << w.text.toStdString();
    }
    // Words of one line touch at most; words of different items must not share any ink.
    int overprints = 0;
    // Each pair is compared once. Shrinking both boxes by 0.15 mm on every side lets neighbouring
    // words that only touch pass. The test stops after the sixth overprint has been reported.
    for (int i = 0; i < page.words.size(); ++i)
        for (int j = i + 1; j < page.words.size(); ++j) {
            const QRectF a = page.words[i].box.adjusted(0.15, 0.15, -0.15, -0.15);
            const QRectF b = page.words[j].box.adjusted(0.15, 0.15, -0.15, -0.15);
            if (!a.intersects(b)) continue;
            ++overprints;
            ADD_FAILURE() << name.toStdString() << ": \"" << page.words[i].text.toStdString() << "\" over \""
                          << page.words[j].text.toStdString() << "\"";
            if (overprints > 5) return;
        }
}

// Each instance is named after its layout.
INSTANTIATE_TEST_SUITE_P(Certificates, LongestValues,
                         ::testing::Values("TQRRUHSAT", "TQRRUHSAT2", "TQRRUHSAT3", "TQRMUDUR", "TQRIZIN"),
                         [](const auto& info) { return std::string(info.param); });

// The petrol-station certificate: depots as printed lines, read back from the PDF.
class PetrolCertificate : public Certificates {
  protected:
    // The base SetUp runs first so that the petrol values are laid over the common licence. The
    // address has no Kapıno part.
    void SetUp() override {
        Certificates::SetUp();
        in.petrol = true;
        in.classBox = QStringLiteral("1. Sınıf");
        in.categoryBox = QStringLiteral("Sıhhi Müessese");
        in.address = QStringLiteral("CUMHURİYET MAH., GÜL SOK., NO 5");
    }
    // Depots are numbered from 1 and named DEPOn, with a volume of 1000 × n in "Lt." For example,
    // depot 3 reads "3 DEPO3 3000 Lt.".
    void depots(int count) {
        in.depots.clear();
        for (int n = 1; n <= count; ++n)
            in.depots.append(
                {n, 7, n, QStringLiteral("DEPO%1").arg(n), QString::number(1000 * n), QStringLiteral("Lt.")});
    }
    // Depot numbers printed in the "No" column of the eight depot lines, top to bottom.
    QStringList printedDepotNumbers() const {
        // The eight line tops are about 5.3 mm apart. Only words at or right of 26.5 mm are read,
        // and the first of them is the depot number. Empty lines are skipped, so the list's length
        // equals the number of depot lines printed.
        QStringList numbers;
        for (double top : {158.1, 163.4, 168.7, 174.0, 179.3, 184.5, 189.8, 195.1})
            if (const QString l = line(top, 26.5); !l.isEmpty()) numbers << l.section(QLatin1Char(' '), 0, 0);
        return numbers;
    }
};

// Zero, three and ten depots cover an empty table, a partial one, and one longer than the eight
// lines. With ten, only numbers 1 to 8 print.
TEST_F(PetrolCertificate, PrintsTheFirstEightDepotsByNumberWithTheVolumeRightAligned) {
    const struct {
        int depots;
        QStringList printed;
    } cases[] = {{0, {}}, {3, {"1", "2", "3"}}, {10, {"1", "2", "3", "4", "5", "6", "7", "8"}}};
    for (const auto& c : cases) {
        depots(c.depots);
        const QString text = render(licences::TQRRUHSAT1(in), QStringLiteral("petrol-%1").arg(c.depots));
        EXPECT_TRUE(text.contains(QStringLiteral("depoların hacmi*")))
            << "the caption prints with no depots too";
        EXPECT_EQ(printedDepotNumbers(), c.printed) << c.depots << " depots";
        EXPECT_FALSE(page.contains(QStringLiteral("DEPO9"))) << "depots after the eighth are left off";
        if (c.depots >= 3) {
            // The third line's top is 158.1 + 5.3 × 2 = 168.7 mm.
            EXPECT_EQ(line(158.1 + 5.3 * 2), QStringLiteral("3 DEPO3 3000 Lt."));
            // The volume ends at the right edge of its box (133.6 + 33.1 mm).
            const PdfWord unit = page.all(QStringLiteral("Lt.")).first();
            EXPECT_NEAR(unit.box.right(), 166.7, 1.0);
            // The number ends about 1 mm left of its unit, within 1.5 mm.
            EXPECT_NEAR(page.one(QStringLiteral("3000")).box.right(), unit.box.left() - 1.0, 1.5);
        }
    }
    // A five-digit volume must still end at the same right edge; reading from 130 mm leaves out
    // the number and name columns.
    in.depots = {{1, 7, 1, QStringLiteral("MOTORİN"), QStringLiteral("30000"), QStringLiteral("Lt.")}};
    render(licences::TQRRUHSAT1(in), QStringLiteral("petrol-30000"));
    EXPECT_EQ(line(158.1, 130), QStringLiteral("30000 Lt."));
    EXPECT_NEAR(page.one(QStringLiteral("Lt.")).box.right(), 166.7, 1.0);
}

TEST_F(PetrolCertificate, DepotLinesAreHiddenAgainAtEveryRun) {
    depots(1);
    // The item is changed by hand on the already built layout. Only the report run itself can hide
    // the item again.
    Layout layout = licences::TQRRUHSAT1(in);
    // What an earlier run left visible does not survive the next run of the report.
    Item& left = layout.item(QStringLiteral("DADI5"));
    left.text = QStringLiteral("ESKİDEPO");
    left.visible = true;
    const QString text = render(layout, QStringLiteral("petrol-rerun"));
    EXPECT_FALSE(text.contains(QStringLiteral("ESKİDEPO")));
    EXPECT_TRUE(text.contains(QStringLiteral("DEPO1")));
}

// A holder of type T prints under KURUM; G and K print the person's name. The year line, read from
// 87 mm, follows yearWrite, and VERDA and VERNO print joined by " / ".
TEST_F(PetrolCertificate, HolderNameByPersonTypeAndTheComputedLines) {
    in.holder.KURUM = QStringLiteral("ÖRNEK PETROL A.Ş.");
    for (const char* tur : {"G", "T", "K"}) {
        in.holder.TUR = QLatin1String(tur);
        render(licences::TQRRUHSAT1(in), QStringLiteral("petrol-holder-%1").arg(QLatin1String(tur)));
        const QString expected = in.holder.TUR == QLatin1String("T") ? QStringLiteral("ÖRNEK PETROL A.Ş.")
                                                                     : QStringLiteral("MEHMET YILMAZ");
        EXPECT_EQ(line(65.5, 64), expected) << tur;
    }
    in.licence.set(QStringLiteral("VERDA"), QStringLiteral("ÇANKAYA"));
    for (bool yearWrite : {false, true}) {
        in.yearWrite = yearWrite;
        render(licences::TQRRUHSAT1(in), QStringLiteral("petrol-year-%1").arg(yearWrite));
        EXPECT_EQ(line(59.2, 87), yearWrite ? QStringLiteral("2026 / 12") : QStringLiteral("12"));
    }
    EXPECT_EQ(line(83.0, 64), QStringLiteral("ÇANKAYA / 9876543210"));
    // classBox and categoryBox print after the caption's colon with no blank before them and one
    // blank between them.
    EXPECT_EQ(line(140.2), QStringLiteral("Sınıfı..........................:1. Sınıf Sıhhi Müessese"));
}

// The items are read straight from the built layout, without rendering. FAALIYET reads PETROL even
// though the licence's FAALIYET is BAKKAL, and ADRES is the input address unchanged.
TEST_F(PetrolCertificate, ManagerCertificateWithThePetrolValues) {
    in.manager = in.partner;
    in.manager.TUR = QStringLiteral("T");
    in.manager.KURUM = QStringLiteral("KURUM ADI");
    in.institutionExplanation = QStringLiteral("Kurum açıklaması");
    Layout l = licences::TQRMUDUR(in);
    EXPECT_EQ(l.item(QStringLiteral("ADSOY")).text, QStringLiteral("ZEYNEP KAYA"))
        << "ADSOY, not the organisation";
    EXPECT_EQ(l.item(QStringLiteral("FAALIYET")).text, QStringLiteral("PETROL"));
    EXPECT_EQ(l.item(QStringLiteral("ACIKLAMA")).text, QStringLiteral("Kurum açıklaması"));
    EXPECT_EQ(l.item(QStringLiteral("ADRES")).text, in.address);
}

} // namespace
} // namespace tests
