#include "../reports/engine/pdf_words.h"

#include <reports/engine/layout.h>
#include <reports/engine/paged_report.h>
#include <reports/engine/report_output.h>
#include <reports/field_query_model.h>
#include <reports/licence_report_output.h>
#include <reports/licence_summary.h>
#include <support/database_fixture.h>

#include <db/statements.h>

#include <QRadioButton>
#include <QTemporaryDir>

#include <map>

namespace tests {
namespace {

using reports::SummaryFilter;

struct Counts {
    QString name;
    int c1 = 0, c2 = 0, c3 = 0, total = 0;
    bool operator==(const Counts&) const = default;
};
void PrintTo(const Counts& c, std::ostream* os) {
    *os << c.name.toStdString() << " " << c.c1 << "/" << c.c2 << "/" << c.c3 << " = " << c.total;
}

// Types with odd codes: a type code without its ISTUR row, classes outside the three, categories
// outside the two, empty and missing values.
class LicenceSummaryTest : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI) VALUES (101,'G','MEHMET','YILMAZ')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (-3,'EKSİ KODLU')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (1,'BAKKAL')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (2,'LOKANTA')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (4,'HİÇ RUHSATSIZ')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (30000,'BÜYÜK KODLU')"));
        int kayno = 0;
        const auto add = [&](int iskod, const QVariant& sinif, const QVariant& snf) {
            ++kayno;
            sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,SINIF,SNF,UNVANI) "
                               "VALUES (?,'1',?,'2026',101,?,?,?,'X')"),
                {kayno, kayno, iskod, sinif, snf});
        };
        const QVariant null;
        // BAKKAL: class 1 only.
        add(1, "0", "1");
        add(1, "0", "2");
        add(1, "0", "1");
        // LOKANTA: every class and odd values.
        add(2, "1", "1");
        add(2, "2", "2");
        add(2, "2", "1");
        add(2, "3", "1"); // no fourth class
        add(2, null, "2");
        add(2, "", "1");
        add(2, "1", null);
        add(2, "1", "3");
        // A type whose licences have no class of the three: listed with zeros.
        add(-3, "X", "1");
        add(-3, null, null);
        // A type code without its ISTUR row.
        add(77, "0", "2");
        add(30000, "2", "1");
    }

    std::map<int, Counts> grouped(SummaryFilter f) {
        std::map<int, Counts> m;
        const reports::Statement s = reports::summaryStatement(f);
        QSqlQuery q = db::run(*connection, s.text, s.values);
        while (q.next())
            m[q.value(QStringLiteral("ISKOD")).toInt()] =
                Counts{q.value(QStringLiteral("ISTUR")).toString(), q.value(QStringLiteral("1SNF")).toInt(),
                       q.value(QStringLiteral("2SNF")).toInt(), q.value(QStringLiteral("3SNF")).toInt(),
                       q.value(QStringLiteral("TOPLAM")).toInt()};
        return m;
    }
    // The type list and three counts per row, one statement each.
    std::map<int, Counts> perRow(SummaryFilter f) {
        std::map<int, Counts> m;
        const reports::Statement types = reports::summaryTypeListStatement();
        QSqlQuery q = db::run(*connection, types.text);
        while (q.next()) {
            const int code = q.value(0).toInt();
            Counts c{q.value(1).toString()};
            int* counts[] = {&c.c1, &c.c2, &c.c3};
            for (int n = 1; n <= 3; ++n) {
                QSqlQuery count = db::run(*connection, reports::summaryCountStatement(f, n).text, {code});
                EXPECT_TRUE(count.next());
                *counts[n - 1] = count.value(0).toInt();
            }
            c.total = c.c1 + c.c2 + c.c3;
            m[code] = c;
        }
        return m;
    }
};

TEST_F(LicenceSummaryTest, GroupedCountsEqualThePerRowCountsUnderEveryFilter) {
    for (SummaryFilter f : {SummaryFilter::All, SummaryFilter::Sanitary, SummaryFilter::NonSanitary}) {
        SCOPED_TRACE(int(f));
        const std::map<int, Counts> g = grouped(f);
        EXPECT_EQ(g, perRow(f));
        EXPECT_EQ(g.size(), 5u) << "every type that occurs, whatever the filter";
    }
    const std::map<int, Counts> all = grouped(SummaryFilter::All);
    EXPECT_EQ(all.at(1), (Counts{QStringLiteral("BAKKAL"), 3, 0, 0, 3}));
    EXPECT_EQ(all.at(2), (Counts{QStringLiteral("LOKANTA"), 0, 3, 2, 5}));
    EXPECT_EQ(all.at(-3), (Counts{QStringLiteral("EKSİ KODLU"), 0, 0, 0, 0}));
    EXPECT_EQ(all.at(77), (Counts{QString(), 1, 0, 0, 1}));
    EXPECT_EQ(grouped(SummaryFilter::Sanitary).at(2), (Counts{QStringLiteral("LOKANTA"), 0, 1, 1, 2}));
    EXPECT_EQ(grouped(SummaryFilter::NonSanitary).at(2), (Counts{QStringLiteral("LOKANTA"), 0, 0, 1, 1}));
    EXPECT_EQ(grouped(SummaryFilter::NonSanitary).at(1), (Counts{QStringLiteral("BAKKAL"), 1, 0, 0, 1}));
}

TEST_F(LicenceSummaryTest, WindowShowsTheCountsOfTheChosenFilter) {
    reports::TFRMISACICM w(*context);
    w.show();
    const reports::FieldQueryModel* m = w.model();
    ASSERT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Sınıfı (1)"));
    const auto row = [&](const QString& name) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toString() == name) {
                QStringList cells;
                for (int c = 1; c < 5; ++c)
                    cells << m->data(m->index(r, c)).toString();
                return cells;
            }
        return QStringList();
    };
    EXPECT_EQ(row(QStringLiteral("LOKANTA")), (QStringList{"0", "3", "2", "5"}));
    w.filterButton(SummaryFilter::Sanitary)->click();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(row(QStringLiteral("LOKANTA")), (QStringList{"0", "1", "1", "2"}));
    EXPECT_EQ(row(QStringLiteral("BAKKAL")), (QStringList{"2", "0", "0", "2"}));
    // Activation sets the filter back to "Tümü".
    w.CIKIS();
    w.show();
    EXPECT_EQ(w.filter(), SummaryFilter::All);
    EXPECT_EQ(row(QStringLiteral("BAKKAL")), (QStringList{"3", "0", "0", "3"}));
}

TEST_F(LicenceSummaryTest, PrintedSummaryReadBackFromPdf) {
    reports::TFRMISACICM w(*context);
    w.show();
    w.setFilter(SummaryFilter::NonSanitary);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("icmal.pdf"));
    w.setShowReport([&](reports::engine::Layout& l) {
        reports::engine::PagedReport pages(l);
        ASSERT_EQ(reports::engine::writePdf(pages, pdf), reports::engine::OutputResult::Done);
    });
    w.YAZDIR();
    const PdfText t = readPdf(pdf);
    EXPECT_EQ(t.pages, 1);
    EXPECT_EQ(t.all(QStringLiteral("İCMALİ")).size(), 1);
    // Margins 10 mm; title band 14.6, detail rows 7.6 high.
    EXPECT_NEAR(t.one(QStringLiteral("İCMALİ")).box.top(), 10.0 + 2.6, 0.5);
    EXPECT_NEAR(t.one(QStringLiteral("Toplam")).box.top(), 10.0 + 9.6, 0.5);
    const PdfWord bakkal = t.one(QStringLiteral("BAKKAL"));
    EXPECT_NEAR(bakkal.box.left(), 10.0 + 50.7, 0.5);
    // Rows in the order of the type code: -3, 1, 2, 77, 30000.
    EXPECT_NEAR(bakkal.box.top(), 10.0 + 14.6 + 7.6 + 0.9, 0.5);
    EXPECT_NEAR(t.one(QStringLiteral("LOKANTA")).box.top(), 10.0 + 14.6 + 2 * 7.6 + 0.9, 0.5);
    // BAKKAL under the non-sanitary filter: one licence of class 1, total 1.
    QVector<PdfWord> line;
    for (const PdfWord& word : t.words)
        if (std::abs(word.box.top() - bakkal.box.top()) < 0.5 && word.text != QLatin1String("BAKKAL"))
            line << word;
    ASSERT_EQ(line.size(), 4);
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    const double lefts[] = {82.9, 97.6, 112.3, 126.9};
    const char* values[] = {"1", "0", "0", "1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(line[i].text, QLatin1String(values[i]));
        EXPECT_NEAR(line[i].box.left(), 10.0 + lefts[i], 0.5);
    }
}

TEST_F(LicenceSummaryTest, EmptyLicencesGiveTheTitleBandAlone) {
    sql(QStringLiteral("DELETE FROM ISACMA"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bos.pdf"));
    QString error;
    ASSERT_TRUE(reports::writeLicenceSummaryPdf(*connection, SummaryFilter::All, pdf, &error))
        << error.toStdString();
    const PdfText t = readPdf(pdf);
    EXPECT_EQ(t.pages, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("İCMALİ")));
    EXPECT_FALSE(t.contains(QStringLiteral("BAKKAL")));
}

} // namespace
} // namespace tests
