/*
 * Checks the SQL text and bound values that reports::licenceListStatement and
 * reports::licencePickerStatement build from a filter, and the computed-column helpers of
 * LicenceListModel. Each statement is split on newlines and single lines are compared, so the
 * tests fix the line layout as well as the content. The parameterised cases fix the order of the
 * WHERE parts and the order of their values. The plain tests cover every sort line, the join line
 * and the model's name and address joins.
 */
#include <reports/licence_list_model.h>
#include <reports/licence_list_statement.h>

#include <gtest/gtest.h>

namespace tests {
namespace {

using reports::LicenceListFilter;
using reports::LicenceSort;

// One parameterised case. values are the bound values in the order of their placeholders in the
// condition line.
struct ConditionCase {
    const char* name;
    LicenceListFilter filter;
    const char* condition; // expected condition line; empty: none
    QVariantList values;
};

class ListCondition : public ::testing::TestWithParam<ConditionCase> {};

// A statement without a condition has six lines. With a condition it has seven, and the condition
// is at index 5. A default filter always ends with the number order.
TEST_P(ListCondition, BuiltInTheFixedFilterOrder) {
    const ConditionCase& c = GetParam();
    const reports::Statement s = reports::licenceListStatement(c.filter);
    const QStringList lines = s.text.split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    // The first character tells whether the case expects a condition, because an empty condition
    // string means none.
    if (*c.condition) {
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines.at(5), QString::fromUtf8(c.condition));
    } else {
        EXPECT_EQ(lines.size(), 6) << "no condition line";
    }
    EXPECT_EQ(lines.last(), QStringLiteral("ORDER BY I.YIL,I.SNO DESC"));
    EXPECT_EQ(s.values, c.values);
}

// Builds a default-constructed filter and lets the lambda set only the fields one case needs, so
// each case keeps the defaults of the fields it leaves alone.
LicenceListFilter make(std::function<void(LicenceListFilter&)> f) {
    LicenceListFilter filter;
    f(filter);
    return filter;
}

// The search value is bound with a trailing % added. The clerk's own % and _ are kept as they are,
// so they work as LIKE wildcards: "%BAKKAL" becomes "%BAKKAL%".
const ConditionCase kConditions[] = {
    {"none", {}, "", {}},
    {"year_only",
     make([](auto& f) { f.year = QStringLiteral("2026"); }),
     "WHERE I.YIL=:YL",
     {QStringLiteral("2026")}},
    {"every_filter",
     make([](auto& f) {
         // With every filter set, the parts come in the fixed order MK, CK, GK, YL, DD, ADS,
         // whatever order the lambda sets the fields in.
         f.MK = 7;
         f.CK = 4;
         f.GK = 2;
         f.year = QStringLiteral("2026");
         f.DD = QStringLiteral("K");
         f.search = QStringLiteral("AHM");
     }),
     "WHERE I.MKOD=:MK AND I.CKOD=:CK AND I.ISKOD=:GK AND I.YIL=:YL AND DURUM=:DD AND S.ADI||' '||S.SOYADI "
     "LIKE :ADS",
     {7, 4, 2, QStringLiteral("2026"), QStringLiteral("K"), QStringLiteral("AHM%")}},
    {"status_then_workplace_name_search",
     make([](auto& f) {
         // searchByName=false moves the LIKE from the holder's joined name to UNVANI. The status
         // part still comes first.
         f.DD = QStringLiteral("A");
         f.search = QStringLiteral("%BAKKAL");
         f.searchByName = false;
     }),
     "WHERE DURUM=:DD AND UNVANI LIKE :ADS",
     {QStringLiteral("A"), QStringLiteral("%BAKKAL%")}},
    {"type_and_search_only",
     make([](auto& f) {
         // The _ is not escaped either, so "A_I%" lets it stand for any one character.
         f.GK = 1;
         f.search = QStringLiteral("A_I");
     }),
     "WHERE I.ISKOD=:GK AND S.ADI||' '||S.SOYADI LIKE :ADS",
     {1, QStringLiteral("A_I%")}},
    {"neighbourhood_and_year",
     make([](auto& f) {
         f.MK = 3;
         f.year = QStringLiteral("2025");
     }),
     "WHERE I.MKOD=:MK AND I.YIL=:YL",
     {3, QStringLiteral("2025")}},
};
// Each case is named by its name field, so a failure reports the case by name rather than by
// index.
INSTANTIATE_TEST_SUITE_P(Cases, ListCondition, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// Sort and join lines are read by position. The last line is the order, and index 1 is the join to
// SICIL.
TEST(ListStatement, OrderLinesAndJoins) {
    const std::pair<LicenceSort, const char*> orders[] = {{LicenceSort::Number, "ORDER BY I.YIL,I.SNO DESC"},
                                                          {LicenceSort::Type, "ORDER BY T.ISTUR"},
                                                          {LicenceSort::Name, "ORDER BY ADI,SOYADI"},
                                                          {LicenceSort::Neighbourhood, "ORDER BY MAHALLE"},
                                                          {LicenceSort::WorkplaceName, "ORDER BY I.UNVANI"}};
    for (const auto& [sort, line] : orders) {
        LicenceListFilter f;
        f.sort = sort;
        EXPECT_EQ(reports::licenceListStatement(f).text.split(QLatin1Char('\n')).last(), QLatin1String(line));
    }
    LicenceListFilter f;
    EXPECT_EQ(reports::licenceListStatement(f).text.split(QLatin1Char('\n')).at(1),
              QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"));
    // A workplace-name search must keep the LEFT JOIN of the default statement. Otherwise licences
    // whose TEKSICNO has no SICIL row would drop out of the list.
    f.search = QStringLiteral("X");
    f.searchByName = false;
    EXPECT_EQ(reports::licenceListStatement(f).text.split(QLatin1Char('\n')).at(1),
              QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"))
        << "a workplace-name search keeps licences without a holder";
}

TEST(PickerStatement, ConditionLine) {
    // With no name, type or year, the picker statement has three lines (two newlines) and no WHERE
    // line.
    EXPECT_EQ(reports::licencePickerStatement({}, std::nullopt, {}).text.count(QLatin1Char('\n')), 2);
    const reports::Statement s =
        reports::licencePickerStatement(QStringLiteral("MEHMET YILMAZ"), 2, QStringLiteral("2026"));
    EXPECT_EQ(s.text.split(QLatin1Char('\n')).last(),
              QStringLiteral("WHERE S.ADI||' '||S.SOYADI=:AD AND I.ISKOD=:GK AND I.YIL=:YL"));
    EXPECT_EQ(s.values, (QVariantList{QStringLiteral("MEHMET YILMAZ"), 2, QStringLiteral("2026")}));
    EXPECT_EQ(reports::licencePickerStatement({}, std::nullopt, QStringLiteral("2025"))
                  .text.split(QLatin1Char('\n'))
                  .last(),
              QStringLiteral("WHERE I.YIL=:YL"));
}

// BILGI joins name and surname with one space. In the MAHCAD cases, a 15-character neighbourhood
// and a 10-character street give the neighbourhood plus the first 5 street characters, 20 in all.
// When either part is empty, the other comes back alone with no separator.
TEST(ListModel, ComputedColumns) {
    EXPECT_EQ(reports::LicenceListModel::BILGI(QStringLiteral("ALİ"), QStringLiteral("VELİ")),
              QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(
        reports::LicenceListModel::MAHCAD(QStringLiteral("ABCDEFGHIJKLMNO"), QStringLiteral("0123456789")),
        QStringLiteral("ABCDEFGHIJKLMNO01234"))
        << "15 and 10 characters: the first 5 of the street";
    EXPECT_EQ(reports::LicenceListModel::MAHCAD({}, QStringLiteral("GÜL")), QStringLiteral("GÜL"));
    EXPECT_EQ(reports::LicenceListModel::MAHCAD(QStringLiteral("MERKEZ"), {}), QStringLiteral("MERKEZ"));
}

} // namespace
} // namespace tests
