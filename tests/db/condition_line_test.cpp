/*
 * Tests db::ConditionLine and db::likeText. ConditionLine joins only the conditions added with a
 * true flag into one WHERE clause and keeps one bound value per applied condition, in the order
 * they were added.
 */
#include <db/statements.h>

#include <gtest/gtest.h>

namespace {

// conditions pairs an apply flag with condition text; expected is the full text the line must
// produce.
struct Case {
    std::vector<std::pair<bool, const char*>> conditions;
    const char* expected;
};

class ConditionLines : public ::testing::TestWithParam<Case> {};

TEST_P(ConditionLines, FirstStartsWithWhereFurtherOnesWithAnd) {
    db::ConditionLine line;
    int value = 0;
    for (const auto& [set, text] : GetParam().conditions)
        line.addIf(set, QString::fromUtf8(text), {++value});
    EXPECT_EQ(line.text(), QString::fromUtf8(GetParam().expected));
    // One value per condition that applied, in the order of the line.
    QVariantList expectedValues;
    // Repeats the same numbering, keeping only the numbers of applied conditions.
    value = 0;
    for (const auto& [set, text] : GetParam().conditions) {
        ++value;
        if (set) expectedValues << value;
    }
    EXPECT_EQ(line.values(), expectedValues);
}

// Covers no conditions and none applied (both yield empty text), a single condition, a skip at the
// start and a skip in the middle.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConditionLines,
    ::testing::Values(
        Case{{}, ""}, Case{{{false, "I.MKOD=:MK"}, {false, "I.CKOD=:CK"}}, ""},
        Case{{{true, "I.MKOD=:MK"}}, "WHERE I.MKOD=:MK"},
        Case{{{false, "I.MKOD=:MK"}, {true, "I.ISKOD=:GK"}, {true, "I.YIL=:YL"}},
             "WHERE I.ISKOD=:GK AND I.YIL=:YL"},
        Case{{{true, "I.MKOD=:MK"},
              {true, "I.CKOD=:CK"},
              {false, "I.ISKOD=:GK"},
              {true, "DURUM=:DD"},
              {true, "S.ADI||' '||S.SOYADI LIKE :ADS"}},
             "WHERE I.MKOD=:MK AND I.CKOD=:CK AND DURUM=:DD AND S.ADI||' '||S.SOYADI LIKE :ADS"}));

TEST(LikeText, WrapsInPercentOnBothSides) {
    EXPECT_EQ(db::likeText(QStringLiteral("ÇAR")), QStringLiteral("%ÇAR%"));
}

} // namespace
