/*
 * Tests the holder search. searchStatement builds an indexed statement for each criterion, and it
 * is checked against likeStatement and against expected row orders with Turkish letters, blanks
 * and wildcards. SicilRowsModel reads a first screenful and then the rest on demand. The
 * TFRMSICARA window keeps the stored criterion, searches while typing or on Enter, hands over a
 * chosen number and creates holders. SearchData loads twelve holders, and numbers() runs a
 * statement and returns its first column in order.
 */
#include <registry/search_statement.h>
#include <registry/sicil_form.h>
#include <registry/sicil_rows_model.h>
#include <registry/sicil_search.h>

#include <db/statements.h>
#include <support/database_fixture.h>
#include <ui/turkish.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QSqlQuery>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace registry;

// Holders with Turkish letters, one surname with a blank, one holder typed in small letters
// before names were capitalised, companies and a public body.
class SearchData : public tests::DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Each row is number, kind, name, surname, company and identity number, with empty strings
        // stored as NULL. Only the T and K holders have a company, and only the G holders have an
        // identity number.
        const char* rows[][6] = {
            {"1", "G", "ALİ", "ÇELİK", "", "11111111110"},
            {"2", "G", "AYŞE", "ÇELİKER", "", "22222222220"},
            {"3", "G", "ŞÜKRÜ", "ÖZ", "", "33333333330"},
            {"4", "G", "İSMAİL", "IŞIK", "", "44444444440"},
            {"5", "G", "IŞIL", "İNCE", "", "55555555550"},
            {"6", "G", "AHMET", "ÇELİK DEMİR", "", "66666666660"},
            {"7", "G", "ZEKİ", "ÇELİK", "", "77777777770"},
            {"8", "G", "ayşe", "çiçek", "", "88888888880"},
            {"9", "G", "ĞANİ", "ÜNAL", "", "99999999990"},
            {"10", "T", "MEHMET", "İNAN", "ÇAĞ İNŞAAT LTD", ""},
            {"11", "K", "SEVİM", "ŞAHİN", "İL SAĞLIK MÜDÜRLÜĞÜ", ""},
            {"12", "T", "ORHAN", "ÖZ", "IŞIK GIDA A.Ş.", ""},
        };
        for (const auto& r : rows) {
            sql(QStringLiteral(
                    "INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI, KURUM, TCKNO) VALUES (?, ?, ?, ?, ?, ?)"),
                {QString::fromUtf8(r[0]).toInt(), QString::fromUtf8(r[1]), QString::fromUtf8(r[2]),
                 QString::fromUtf8(r[3]), r[4][0] ? QVariant(QString::fromUtf8(r[4])) : QVariant(),
                 r[5][0] ? QVariant(QString::fromUtf8(r[5])) : QVariant()});
        }
    }

    QList<int> numbers(const SearchStatement& s) {
        QList<int> out;
        // The first column is read as the holder number, in the statement's own order.
        QSqlQuery q = db::run(*connection, s.sql, s.params);
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
};

// The indexed STARTING WITH search gives the same rows as the LIKE search, for every prefix of
// every name in capitals or small letters. The order is the same, with two exceptions where it
// follows the text as written: a surname with a blank ("ÇELİK DEMİR AHMET" before "ÇELİK ZEKİ")
// and a name stored in small letters (compared by its letters first, its case last).
TEST_F(SearchData, PrefixSearchMatchesTheLikeSearch) {
    QStringList texts;
    QSqlQuery q =
        db::run(*connection, QStringLiteral("SELECT SOYADI||' '||ADI, ADI||' '||SOYADI, KURUM FROM SICIL"));
    while (q.next())
        for (int i = 0; i < 3; ++i)
            texts << q.value(i).toString();
    QSet<QString> prefixes;
    for (const QString& full : texts)
        for (int n = 0; n <= full.size(); ++n)
            prefixes << full.left(n) << ui::turkishLower(full.left(n)) << ui::turkishUpper(full.left(n));
    int compared = 0;
    for (int criterion : {BySurname, ByName, ByInstitution}) {
        for (const QString& prefix : prefixes) {
            const auto fast = searchStatement(criterion, prefix);
            ASSERT_TRUE(fast);
            // Only the empty prefix may give a statement without STARTING WITH.
            ASSERT_TRUE(fast->sql.contains(QLatin1String("STARTING WITH")) || prefix.isEmpty());
            QList<int> quick = numbers(*fast), like = numbers(likeStatement(criterion, prefix));
            // Sorted copies are compared first, so the two searches must find the same rows
            // whatever their order.
            QList<int> quickSorted = quick, likeSorted = like;
            std::sort(quickSorted.begin(), quickSorted.end());
            std::sort(likeSorted.begin(), likeSorted.end());
            ASSERT_EQ(quickSorted, likeSorted) << criterion << " '" << prefix.toStdString() << "'";
            // Holder 8 is stored in small letters and is removed before comparing order. The order
            // check is also skipped when holders 6 and 7 are both found by surname, because there
            // the orders differ.
            quick.removeAll(8);
            like.removeAll(8);
            if (!(criterion == BySurname && quick.contains(6) && quick.contains(7))) {
                ASSERT_EQ(quick, like) << criterion << " '" << prefix.toStdString() << "'";
            }
            ++compared;
        }
    }
    // Requiring over 500 comparisons keeps the loop from passing on a prefix set that came out
    // nearly empty.
    EXPECT_GT(compared, 500);
    // Checked directly, the "ÇELİK" surname search puts 6 (ÇELİK DEMİR) before 7 (ÇELİK ZEKİ), and
    // the LIKE search puts them the other way.
    EXPECT_EQ(numbers(*searchStatement(BySurname, QStringLiteral("ÇELİK"))), (QList<int>{1, 6, 7, 2}));
    EXPECT_EQ(numbers(likeStatement(BySurname, QStringLiteral("ÇELİK"))), (QList<int>{1, 7, 6, 2}));
    // With no name typed, the fast search lists AYŞE(2) before ayşe(8), and the LIKE search lists
    // 8 before 2.
    EXPECT_EQ(numbers(*searchStatement(ByName, QString())),
              (QList<int>{6, 1, 2, 8, 9, 5, 4, 10, 12, 11, 3, 7}));
    EXPECT_EQ(numbers(likeStatement(ByName, QString())), (QList<int>{6, 1, 8, 2, 9, 5, 4, 10, 12, 11, 3, 7}));
}

// The name becomes the test's name through the naming lambda at the end of the instantiation. The
// expected numbers are given in order.
struct SearchCase {
    const char* name;
    int criterion;
    const char* text;
    std::vector<int> expected;
};

class SearchCriteria : public SearchData, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SearchCriteria, FindInOrder) {
    const SearchCase& c = GetParam();
    // Every case must give a statement, and the numbers it returns are compared in order.
    const auto s = searchStatement(c.criterion, QString::fromUtf8(c.text));
    ASSERT_TRUE(s);
    const QList<int> found = numbers(*s);
    EXPECT_EQ(std::vector<int>(found.begin(), found.end()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchCriteria,
    ::testing::Values(
        SearchCase{"SicilNo", BySicilNo, "7", {7}}, SearchCase{"SicilNoMissing", BySicilNo, "70", {}},
        SearchCase{"SicilNoEmptyListsAll", BySicilNo, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        SearchCase{"SurnameStart", BySurname, "ÇEL", {1, 6, 7, 2}},
        SearchCase{"SurnameAndFirstName", BySurname, "ÇELİK Z", {7}},
        SearchCase{"SurnameBlankNarrows", BySurname, "ÖZ ", {12, 3}},
        SearchCase{"DottedCapitalI", BySurname, "İ", {10, 5}},
        SearchCase{"DotlessCapitalI", BySurname, "IŞ", {4}},
        SearchCase{"SurnameWildcard", BySurname, "%ŞIK", {4}}, SearchCase{"FirstName", ByName, "AY", {2}},
        SearchCase{"FirstNameSoftG", ByName, "ĞA", {9}},
        SearchCase{"FirstNameAndSurname", ByName, "IŞIL İ", {5}},
        SearchCase{"Identity", ByIdentity, "44444444440", {4}},
        SearchCase{"IdentityPartNotFound", ByIdentity, "4444", {}},
        SearchCase{"Institution", ByInstitution, "I", {12}},
        SearchCase{"InstitutionDotted", ByInstitution, "İL S", {11}},
        SearchCase{"InstitutionAll", ByInstitution, "", {10, 12, 11}},
        SearchCase{"InstitutionWildcard", ByInstitution, "_Ş", {12}},
        SearchCase{"InstitutionWildcardInside", ByInstitution, "%SAĞ", {11}}),
    [](const auto& info) { return std::string(info.param.name); });

// A search reads its first screenful at once and the rest only as the grid scrolls: all rows in
// the statement's order, none twice, none left out, at the seam of the two reads too.
TEST_F(SearchData, TheRowsModelReadsTheFirstScreenThenOnAsTheGridScrolls) {
    db::UpdateTransaction t(*connection);
    // Rows are inserted in one transaction. The count 2*kFirstRows+37 ends on a partial read.
    // Surnames KAYA(i*37 mod 101) repeat and come out of insert order; i=3 gets KAYA10.
    for (int i = 0; i < 2 * SicilRowsModel::kFirstRows + 37; ++i)
        db::run(*connection,
                QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI) VALUES (?, 'G', ?, ?)"),
                {1000 + i, QStringLiteral("AD%1").arg(i % 7), QStringLiteral("KAYA%1").arg((i * 37) % 101)});
    t.commit();
    const SearchStatement many = *searchStatement(BySurname, QStringLiteral("KAYA"));
    SicilRowsModel model({SicilRowsModel::Column::Number}, QStringLiteral("Adı Soyadı"));
    model.run(*connection, many.sql, many.params);
    // The first run reads exactly one screenful, and more must remain.
    EXPECT_EQ(model.rowCount(), SicilRowsModel::kFirstRows);
    ASSERT_TRUE(model.canFetchMore());
    QList<int> shown;
    while (model.canFetchMore())
        model.fetchMore();
    for (int r = 0; r < model.rowCount(); ++r)
        shown << model.numberAt(r);
    // After fetching to the end, the rows must match the full statement in order with none
    // repeated, which covers the seams between reads.
    EXPECT_EQ(shown, numbers(many));
    EXPECT_EQ(QSet<int>(shown.begin(), shown.end()).size(), shown.size());

    const SearchStatement few = *searchStatement(BySurname, QStringLiteral("ÇELİK"));
    // The same model is run again on a short result. It must drop the earlier rows and have
    // nothing left to fetch.
    model.run(*connection, few.sql, few.params);
    EXPECT_FALSE(model.canFetchMore());
    QList<int> fewShown;
    for (int r = 0; r < model.rowCount(); ++r)
        fewShown << model.numberAt(r);
    EXPECT_EQ(fewShown, numbers(few));
}

TEST(SearchStatementText, ANumberSearchWithLettersIsRefused) {
    // Letters in a number search give no statement at all.
    EXPECT_FALSE(searchStatement(BySicilNo, QStringLiteral("12a")));
    EXPECT_TRUE(searchStatement(BySicilNo, QStringLiteral("12")));
}

class SicilSearch : public SearchData {
  protected:
    void SetUp() override {
        SearchData::SetUp();
        form = std::make_unique<TFRMSICBIL>(*context);
        window = std::make_unique<TFRMSICARA>(*context, *form);
    }
    void TearDown() override {
        // The window is closed only if a test left it open, such as after a failed choose.
        if (window->isVisible()) window->closeWith(0);
        window.reset();
        form.reset();
        SearchData::TearDown();
    }
    QList<int> listed() {
        QList<int> out;
        for (int r = 0; r < window->rows()->rowCount(); ++r)
            out << window->rows()->numberAt(r);
        return out;
    }
    std::unique_ptr<TFRMSICBIL> form;
    std::unique_ptr<TFRMSICARA> window;
};

TEST_F(SicilSearch, OpensWithTheStoredCriterionAndSearchesWhileTyping) {
    // ARASIC holds the criterion the window opens on; here "1" lists all twelve holders at once.
    context->settings.ARASIC = QStringLiteral("1");
    window->show();
    EXPECT_EQ(window->criterion(), 1);
    EXPECT_EQ(listed().size(), 12);
    EXPECT_EQ(window->rows()->headerData(1, Qt::Horizontal).toString(),
              QStringLiteral("Sicil Açıklama Bilgisi"));
    EXPECT_EQ(window->rows()->data(window->rows()->index(0, 1)).toString(), QStringLiteral("ALİ ÇELİK"));
    // The trailing blank ends the surname, so ÇELİKER(2) and ÇELİK DEMİR's name are left out: only
    // 1, 6 and 7 remain.
    window->searchBox()->setText(QStringLiteral("ÇELİK "));
    EXPECT_EQ(listed(), (QList<int>{1, 6, 7}));

    // Another criterion lists everyone in its order and holds for the next opening.
    window->setCriterion(ByInstitution);
    // Changing the criterion writes it back to ARASIC, empties the box and lists everyone under
    // the new order. The next opening then starts on 4.
    EXPECT_EQ(context->settings.ARASIC, QStringLiteral("4"));
    EXPECT_TRUE(window->searchBox()->text().isEmpty());
    EXPECT_EQ(listed(), (QList<int>{10, 12, 11}));
    EXPECT_EQ(window->rows()->data(window->rows()->index(0, 1)).toString(), QStringLiteral("ÇAĞ İNŞAAT LTD"));
    window->exitWindow();
    window->show();
    EXPECT_EQ(window->criterion(), 4);
}

TEST_F(SicilSearch, SearchOnEnterStyleWaitsForEnter) {
    // With ARASEK "M", typing alone does not search, so all twelve stay listed until Enter reaches
    // the box.
    context->settings.ARASEK = QStringLiteral("M");
    context->settings.ARASIC = QStringLiteral("2");
    window->show();
    window->searchBox()->setText(QStringLiteral("ZEKİ"));
    EXPECT_EQ(listed().size(), 12);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window->searchBox(), &enter);
    EXPECT_EQ(listed(), QList<int>{7});
    // The search on Enter leaves the window open.
    EXPECT_TRUE(window->isVisible());
    // A new criterion lists every holder in its order; "Kamu/Tüzel" leaves out natural persons.
    window->setCriterion(ByInstitution);
    EXPECT_TRUE(window->searchBox()->text().isEmpty());
    EXPECT_EQ(listed(), (QList<int>{10, 12, 11}));
    window->setCriterion(BySurname);
    EXPECT_EQ(listed().size(), 12);
    // Back on surname, Turkish order puts ÇELİK ALİ(1) first.
    EXPECT_EQ(listed().front(), 1);
}

TEST_F(SicilSearch, ChoosingHandsTheNumberOver) {
    window->show();
    window->searchBox()->setText(QStringLiteral("99"));
    // 99 is not a holder, so nothing is chosen and the window stays open.
    window->choose();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("DİKKAT! Sicil Seçimi Yapılamadı...")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->chosen(), std::nullopt);
    window->searchBox()->setText(QStringLiteral("9"));
    window->choose();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->chosen(), std::optional<int>(9));
    // The chosen number is also passed on through the context's handOff.
    EXPECT_EQ(context->handOff.selectedSicil, 9);
}

TEST_F(SicilSearch, ANumberWithLettersGivesAClearMessageAndAnEmptyList) {
    window->show();
    // Typing alone triggers the check, and it shows exactly one message with an empty list.
    window->searchBox()->setText(QStringLiteral("1a"));
    EXPECT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("geçerli bir sicil numarası değildir")));
    EXPECT_EQ(window->rows()->rowCount(), 0);
}

TEST_F(SicilSearch, NewHolderFromTheSearch) {
    window->show();
    // Cancelled: the window stays, the list is read again.
    QTimer::singleShot(0, form.get(), [this] { form->cancel(); });
    window->createHolder();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(listed().size(), 12);

    QTimer::singleShot(0, form.get(), [this] {
        form->edit(QStringLiteral("ADI"))->setText(QStringLiteral("NUR"));
        form->edit(QStringLiteral("SOYADI"))->setText(QStringLiteral("GÜL"));
        form->edit(QStringLiteral("TCKNO"))->setText(QStringLiteral("12121212120"));
        form->save();
    });
    // The generator is set after the lambda is queued but before the form opens, so the saved
    // holder gets 13. The window then closes with 13 chosen and handed off.
    db::setGenerator(*connection, QStringLiteral("GEN_TEKSICNO"), 12);
    window->createHolder();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->chosen(), std::optional<int>(13));
    EXPECT_EQ(context->handOff.selectedSicil, 13);
}

} // namespace
