// The sicil list runs its statement in a form whose order is led by TUR when a kind is chosen.
// For every order and filter, both return the same rows in the same order on a small register
// with Turkish letters, names missing and equal names: equal sort keys row by row and the same
// rows within each run of equal keys, where the list's order leaves the order open.
#include <registry/search_statement.h>
#include <registry/sicil_list.h>

#include <db/statements.h>
#include <support/database_fixture.h>

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Row = QStringList;

class SicilListRunForm : public tests::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        const char* const holders[][4] = {
            {"1", "G", "ALİ", "ÇELİK"},  {"2", "T", "ZEKİ", "AKSOY"}, {"3", "K", "SEVİM", "ŞAHİN"}, {"4", "T", "ALİ", "ÇELİK"},
            {"5", "G", "ışık", "öz"},    {"6", "G", "IŞIK", "ÖZ"},    {"7", "T", nullptr, "İNCE"},  {"8", "K", nullptr, nullptr},
            {"9", "G", "İPEK", nullptr}, {"10", "G", "ALI", "CELIK"}, {"11", "T", "ÇAĞRI", "ŞEN"},  {"12", "G", "ALİ", "ÇELİK"},
            {"13", "K", "ÜMİT", "ĞÜL"},  {"14", "G", nullptr, "AKSOY"},
        };
        for (const auto& h : holders) {
            const int n = QString::fromUtf8(h[0]).toInt();
            const auto text = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
            sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO,TUR,ADI,SOYADI,KURUM) VALUES (?,?,?,?,?)"),
                {n, QString::fromUtf8(h[1]), text(h[2]), text(h[3]), h[1][0] == 'G' ? QVariant() : QVariant(QStringLiteral("KURUM %1").arg(n))});
            if (n % 3 != 0) sql(QStringLiteral("INSERT INTO ADRES (TEKSICNO, TEL1) VALUES (?, '5550000')"), {n});
        }
    }

    std::vector<Row> run(const QString& statement, const QVariantList& params) {
        std::vector<Row> rows;
        QSqlQuery q = db::run(*connection, statement, params);
        while (q.next()) {
            Row row;
            for (int c = 0; c < q.record().count(); ++c) row << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(SicilListRunForm, ReturnsTheListStatementsRowsInItsOrder) {
    const char* const kinds[] = {nullptr, "G", "T", "K"};
    const int expectedRows[] = {14, 7, 4, 3};
    for (int order = 0; order < 3; ++order) {
        for (int filter = 0; filter < 4; ++filter) {
            const std::string what = "order " + std::to_string(order) + ", filter " + std::to_string(filter);
            QVariantList params;
            if (kinds[filter]) params << QLatin1String(kinds[filter]);
            const std::vector<Row> expected = run(registry::TFRMSICLST::statement(order, filter), params);
            const std::vector<Row> rewritten = run(registry::sicilListQuery(order, filter != 0), params);
            EXPECT_EQ(int(expected.size()), expectedRows[filter]) << what;
            ASSERT_EQ(expected.size(), rewritten.size()) << what;
            // Columns: 0 TEKSICNO, 2 ADI, 3 SOYADI.
            const auto key = [order](const Row& r) {
                return order == 0 ? Row{r[0]} : order == 1 ? Row{r[2], r[3]} : Row{r[3], r[2]};
            };
            std::size_t start = 0;
            for (std::size_t i = 0; i <= expected.size(); ++i) {
                if (i < expected.size()) {
                    ASSERT_EQ(key(expected[i]), key(rewritten[i])) << what << ", row " << i;
                    if (key(expected[i]) == key(expected[start])) continue;
                }
                std::vector<Row> a(expected.begin() + start, expected.begin() + i), b(rewritten.begin() + start, rewritten.begin() + i);
                std::sort(a.begin(), a.end());
                std::sort(b.begin(), b.end());
                EXPECT_EQ(a, b) << what << ", rows " << start << ".." << i;
                start = i;
            }
        }
    }
}

// A filtered list is led by the kind in its order, so the (TUR, ...) indexes serve it.
TEST_F(SicilListRunForm, FilteredOrderIsLedByTheKind) {
    EXPECT_TRUE(registry::sicilListQuery(1, true).endsWith(QStringLiteral("WHERE TUR=:TUR ORDER BY S.TUR,ADI,SOYADI")));
    EXPECT_EQ(registry::sicilListQuery(2, false), registry::TFRMSICLST::statement(2, 0));
}

} // namespace
