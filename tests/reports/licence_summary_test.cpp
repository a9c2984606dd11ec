/*
 * Checks the licence-type summary three ways against one another: a grouped statement, the counts
 * that triggers keep in ISACMASAY, and a per-row reference that lists the types and runs one count
 * statement per class. The fixture fills ISTUR and ISACMA with awkward data. rows() turns any
 * summary result into a map keyed by type code, so the results of different statements compare
 * with ==. Later tests drive the TFRMISACICM window: which source it reads, how leaving it
 * compacts ISACMASAY, how its filter buttons change the grid, and where printed words land on the
 * PDF page.
 */
#include "printed_pdf.h"

#include <reports/field_query_model.h>
#include <reports/licence_report_output.h>
#include <reports/licence_summary.h>
#include <support/database_fixture.h>

#include <db/statements.h>

#include <QRadioButton>
#include <QTemporaryDir>

#include <limits>
#include <map>

namespace tests {
namespace {

using reports::SummaryFilter;

// One summary row: the type name, the counts under the first, second and third class columns, and
// their total. The defaulted == lets whole maps of rows be compared.
struct Counts {
    QString name;
    int c1 = 0, c2 = 0, c3 = 0, total = 0;
    bool operator==(const Counts&) const = default;
};
// gtest finds this overload by argument-dependent lookup, so a failing EXPECT_EQ prints rows as
// name c1/c2/c3 = total.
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
        // Type 4 gets an ISTUR row but no licence below, so it must not appear among the listed
        // types.
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (4,'HİÇ RUHSATSIZ')"));
        sql(QStringLiteral("INSERT INTO ISTUR (ISKOD,ISTUR) VALUES (30000,'BÜYÜK KODLU')"));
        // KAYNO and SNO both take this running number from 1 upward, so later steps can name
        // licences by it: 1 to 3 are BAKKAL, 4 to 11 LOKANTA, 12 and 13 type -3, 14 type 77 and 15
        // type 30000.
        int kayno = 0;
        const auto add = [&](int iskod, const QVariant& sinif, const QVariant& snf) {
            ++kayno;
            sql(QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,SINIF,SNF,UNVANI) "
                               "VALUES (?,'1',?,'2026',101,?,?,?,'X')"),
                {kayno, kayno, iskod, sinif, snf});
        };
        // A null QVariant binds SQL NULL, which the cases keep apart from the empty string used
        // for an empty class.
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
        // One class '2', category '1' licence, so under NonSanitary this type is a row of zeros
        // that must still be listed.
        add(30000, "2", "1");
    }

    std::map<int, Counts> grouped(SummaryFilter f) { return rows(reports::summaryStatement(f)); }
    std::map<int, Counts> kept(SummaryFilter f) { return rows(reports::keptSummaryStatement(f)); }
    // An empty type code is kept under kNoCode.
    static constexpr int kNoCode = std::numeric_limits<int>::min();
    static int code(const QVariant& v) { return v.isNull() ? kNoCode : v.toInt(); }
    // Reads columns by name, so the column order of the statement does not matter; a second row
    // with the same code would overwrite the first in the map.
    std::map<int, Counts> rows(const reports::Statement& s) {
        std::map<int, Counts> m;
        QSqlQuery q = db::run(*connection, s.text, s.values);
        while (q.next())
            m[code(q.value(QStringLiteral("ISKOD")))] =
                Counts{q.value(QStringLiteral("ISTUR")).toString(), q.value(QStringLiteral("1SNF")).toInt(),
                       q.value(QStringLiteral("2SNF")).toInt(), q.value(QStringLiteral("3SNF")).toInt(),
                       q.value(QStringLiteral("TOPLAM")).toInt()};
        return m;
    }
    // The type list and three counts per row, one statement each.
    std::map<int, Counts> perRow(SummaryFilter f) {
        // The reference the other statements are judged by. Each listed type is bound as the only
        // parameter of the class-n count statement, for n from 1 to 3, and the total is summed
        // here rather than read.
        std::map<int, Counts> m;
        const reports::Statement types = reports::summaryTypeListStatement();
        QSqlQuery q = db::run(*connection, types.text);
        while (q.next()) {
            const QVariant type = q.value(0);
            Counts c{q.value(1).toString()};
            int* counts[] = {&c.c1, &c.c2, &c.c3};
            for (int n = 1; n <= 3; ++n) {
                QSqlQuery count = db::run(*connection, reports::summaryCountStatement(f, n).text, {type});
                // A count statement must return one row even when the count is zero.
                EXPECT_TRUE(count.next());
                *counts[n - 1] = count.value(0).toInt();
            }
            c.total = c.c1 + c.c2 + c.c3;
            m[code(type)] = c;
        }
        return m;
    }
};

// Under each filter the grouped map must equal the per-row map and hold five types: -3, 1, 2, 77
// and 30000.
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
    // Sanitary LOKANTA: KAYNO 4 (class '1') and KAYNO 6 (class '2') have category '1', giving
    // 0/1/1 = 2.
    EXPECT_EQ(grouped(SummaryFilter::Sanitary).at(2), (Counts{QStringLiteral("LOKANTA"), 0, 1, 1, 2}));
    // NonSanitary LOKANTA counts only KAYNO 5 (class '2', category '2'). KAYNO 8 also has category
    // '2' but no class, so it is not counted.
    EXPECT_EQ(grouped(SummaryFilter::NonSanitary).at(2), (Counts{QStringLiteral("LOKANTA"), 0, 0, 1, 1}));
    EXPECT_EQ(grouped(SummaryFilter::NonSanitary).at(1), (Counts{QStringLiteral("BAKKAL"), 1, 0, 0, 1}));
}

// The counts the triggers keep as licences are saved, changed and removed, against the per-row
// counts, under every filter and after every step; the grouped statement alike.
TEST_F(LicenceSummaryTest, KeptCountsEqualThePerRowCountsAfterEveryChange) {
    const QVariant null;
    const QString insert =
        QStringLiteral("INSERT INTO ISACMA (KAYNO,TUR,SNO,YIL,TEKSICNO,ISKOD,SINIF,SNF,UNVANI) "
                       "VALUES (?,'1',?,'2026',101,?,?,?,'X')");
    struct Step {
        const char* what;
        QString statement;
        QVariantList values;
    };
    // Steps run in order and each builds on the state the earlier ones left, so the KAYNO values
    // name rows from SetUp or from the inserts here.
    const std::vector<Step> steps{
        {"as made", {}, {}},
        // A database whose type code was declared without NOT NULL.
        {"type code may be empty", "ALTER TABLE ISACMA ALTER ISKOD DROP NOT NULL", {}},
        {"licence without type", insert, {100, 100, null, "0", "1"}},
        {"another without type, class or category", insert, {101, 101, null, null, null}},
        {"a new type", insert, {102, 102, 5, "2", "2"}},
        {"class changes", "UPDATE ISACMA SET SINIF='1' WHERE KAYNO IN (1,102)", {}},
        {"class emptied", "UPDATE ISACMA SET SINIF=NULL WHERE KAYNO=2", {}},
        {"category changes", "UPDATE ISACMA SET SNF='2' WHERE ISKOD=2", {}},
        {"category emptied", "UPDATE ISACMA SET SNF=NULL WHERE KAYNO=4", {}},
        {"type changes", "UPDATE ISACMA SET ISKOD=1 WHERE KAYNO=5", {}},
        {"type emptied", "UPDATE ISACMA SET ISKOD=NULL WHERE KAYNO=6", {}},
        {"type given", "UPDATE ISACMA SET ISKOD=77 WHERE KAYNO=100", {}},
        {"other columns", "UPDATE ISACMA SET UNVANI='Y'", {}},
        {"delete one", "DELETE FROM ISACMA WHERE KAYNO=1", {}},
        {"delete the last of a type", "DELETE FROM ISACMA WHERE ISKOD=5", {}},
        {"delete those without type", "DELETE FROM ISACMA WHERE ISKOD IS NULL", {}},
        {"delete all", "DELETE FROM ISACMA", {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The first step runs nothing, so the SetUp state itself is compared first.
        if (!step.statement.isEmpty()) sql(step.statement, step.values);
        for (SummaryFilter f : {SummaryFilter::All, SummaryFilter::Sanitary, SummaryFilter::NonSanitary}) {
            SCOPED_TRACE(int(f));
            const std::map<int, Counts> expected = perRow(f);
            EXPECT_EQ(kept(f), expected);
            EXPECT_EQ(grouped(f), expected);
        }
    }
    // Once every licence is gone, the kept statement must return no rows at all, not rows with
    // zero counts.
    EXPECT_TRUE(kept(SummaryFilter::All).empty());
}

// The window reads the kept counts when the database has them filled, else the grouped statement:
// counts made wrong on purpose show which one it read.
TEST_F(LicenceSummaryTest, WindowReadsTheKeptCountsOnlyWhenTheDatabaseHasThemFilled) {
    // Adds 40 BAKKAL licences of class '0' and category '1' to the kept table only. The window
    // then shows 43 when it reads the kept counts and 3 when it reads the grouped statement.
    sql(QStringLiteral("INSERT INTO ISACMASAY (ISKOD,SINIF,SNF,ADET) VALUES (1,'0','1',40)"));
    struct Case {
        const char* what;
        QStringList statements;
        QString bakkal; // "Sınıfı (1)" of BAKKAL
    };
    // The cases' statements accumulate: the last case drops the table whose comment the previous
    // case has already cleared.
    const std::vector<Case> cases{
        {"kept counts", {}, "43"},
        {"table not filled yet", {"COMMENT ON TABLE ISACMASAY IS NULL"}, "3"},
        {"table missing", {"DROP TRIGGER ISACMASAY_ISACMA", "DROP TABLE ISACMASAY"}, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& statement : c.statements)
            sql(statement);
        // A fresh window for each case, so each one chooses its source after that case's
        // statements have run.
        reports::TFRMISACICM w(*context);
        w.show();
        const reports::FieldQueryModel* m = w.model();
        ASSERT_EQ(m->rowCount(), 5);
        // Row 1 is BAKKAL because rows follow the type code and -3 comes first.
        EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("BAKKAL"));
        EXPECT_EQ(m->data(m->index(1, 1)).toString(), c.bakkal);
        w.CIKIS();
    }
}

// Leaving the window collapses the kept rows once they are many more than the keys; the counts
// stay what they were.
TEST_F(LicenceSummaryTest, LeavingCollapsesManyKeptRows) {
    // 1200 toggles of KAYNO 1 between class '0' and '1' end on '0', so the counts return to where
    // they began while the kept table grows past the 2000 rows the next assertion requires.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < 1200) DO BEGIN "
                       "UPDATE ISACMA SET SINIF=IIF(SINIF='0','1','0') WHERE KAYNO=1; I = I + 1; END END"));
    const std::map<int, Counts> before = kept(SummaryFilter::All);
    ASSERT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMASAY")).toInt(), 2000);
    reports::TFRMISACICM w(*context);
    w.show();
    const reports::FieldQueryModel* m = w.model();
    ASSERT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("BAKKAL"));
    // Column 4 is the total, still 3 after all the toggles.
    EXPECT_EQ(m->data(m->index(1, 4)).toString(), QStringLiteral("3"));
    w.CIKIS();
    // After leaving, the number of kept rows must equal the number of keys whose summed ADET is
    // not zero.
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT COUNT(*) FROM ISACMASAY")).toInt(),
        scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 X FROM ISACMASAY GROUP BY ISKOD,SINIF,SNF "
                              "HAVING SUM(ADET)<>0)"))
            .toInt());
    EXPECT_EQ(kept(SummaryFilter::All), before);
    EXPECT_EQ(before, perRow(SummaryFilter::All));
}

TEST_F(LicenceSummaryTest, WindowShowsTheCountsOfTheChosenFilter) {
    reports::TFRMISACICM w(*context);
    w.show();
    const reports::FieldQueryModel* m = w.model();
    ASSERT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Sınıfı (1)"));
    // Finds a row by the name in column 0 and returns its three counts and total as text, or an
    // empty list when no row has that name.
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
    // Clicking the button requeries at once; BAKKAL drops to 2 because KAYNO 2 has category '2'.
    w.filterButton(SummaryFilter::Sanitary)->click();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(row(QStringLiteral("LOKANTA")), (QStringList{"0", "1", "1", "2"}));
    EXPECT_EQ(row(QStringLiteral("BAKKAL")), (QStringList{"2", "0", "0", "2"}));
    // Activation sets the filter back to "Tümü".
    w.CIKIS();
    w.show();
    EXPECT_EQ(w.filter(), SummaryFilter::All);
    // Under All, BAKKAL is back to 3/0/0 = 3.
    EXPECT_EQ(row(QStringLiteral("BAKKAL")), (QStringList{"3", "0", "0", "3"}));
}

TEST_F(LicenceSummaryTest, PrintedSummaryReadBackFromPdf) {
    reports::TFRMISACICM w(*context);
    w.show();
    // NonSanitary leaves BAKKAL one counted licence, KAYNO 2, so its row reads 1/0/0 = 1.
    w.setFilter(SummaryFilter::NonSanitary);
    const PdfText t = printedPdf(w);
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
    // Collects the other words printed on BAKKAL's line; tops within 0.5 mm count as the same
    // line. Exactly four are expected: the three counts and the total.
    for (const PdfWord& word : t.words)
        if (std::abs(word.box.top() - bakkal.box.top()) < 0.5 && word.text != QLatin1String("BAKKAL"))
            line << word;
    ASSERT_EQ(line.size(), 4);
    std::sort(line.begin(), line.end(),
              [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
    // Left edges of the four count columns, in millimetres from the left margin.
    const double lefts[] = {82.9, 97.6, 112.3, 126.9};
    const char* values[] = {"1", "0", "0", "1"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(line[i].text, QLatin1String(values[i]));
        EXPECT_NEAR(line[i].box.left(), 10.0 + lefts[i], 0.5);
    }
}

TEST_F(LicenceSummaryTest, EmptyLicencesGiveTheTitleBandAlone) {
    // With no licences, writing straight to a file without the window must still give one page
    // with the title band.
    sql(QStringLiteral("DELETE FROM ISACMA"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("bos.pdf"));
    QString error;
    // On failure, the message the writer filled in is printed with the assertion.
    ASSERT_TRUE(reports::writeLicenceSummaryPdf(*connection, SummaryFilter::All, pdf, &error))
        << error.toStdString();
    const PdfText t = readPdf(pdf);
    EXPECT_EQ(t.pages, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("İCMALİ")));
    EXPECT_FALSE(t.contains(QStringLiteral("BAKKAL")));
}

} // namespace
} // namespace tests
