/*
 * Tests how a signed-in user's rights are loaded from the RIGHTS table, looked up by key and
 * applied to commands. Each fixture test adds rows with addRight and signs in through the fixture,
 * which sets UDUR to "1" and runs RIGHTSAKTAR. HAKBUL then gives one key's four rights G, K, D, S,
 * or four empty strings where the user holds no row. HAKVER and governCommands are checked across
 * UDUR values and sign-in states.
 */
#include "security_fixture.h"

#include <ui/form_keys.h>
#include <ui/rights.h>

#include <QAction>

#include <gtest/gtest.h>

namespace {

// Builds a Rights value from its four fields in the order G, K, D and S, the same order addRight
// takes them.
ui::Rights rights(const char* g, const char* k, const char* d, const char* s) {
    return {QLatin1String(g), QLatin1String(k), QLatin1String(d), QLatin1String(s)};
}

// Two values match only when all four fields are equal.
bool same(const ui::Rights& a, const ui::Rights& b) { return a.G == b.G && a.K == b.K && a.D == b.D && a.S == b.S; }

class Rights : public tests::SecurityTest {
protected:
    // Signs in with an empty user name. Because the fixture's signInAs reloads the rights each
    // time, a later sign-in replaces whatever an earlier one loaded.
    void signInAs(int user) { tests::SecurityTest::signInAs(QString(), user); }
};

} // namespace

TEST(RightsTable, FirstRowWithTheKeyWins) {
    // The database's key (HNO, KOD) keeps a user from holding two rows of one key; a database
    // of the sibling system may have them, and then the row returned first counts.
    ui::RightsTable t;
    t.setRow(0, QStringLiteral("43"), rights("E", "E", "H", "H"));
    t.setRow(1, QStringLiteral("43"), rights("H", "H", "E", "E"));
    EXPECT_TRUE(same(t.HAKBUL(QStringLiteral("43")), rights("E", "E", "H", "H")));
    EXPECT_TRUE(same(t.HAKBUL(QStringLiteral("44")), rights("", "", "", "")));
}

TEST_F(Rights, LoadsTheSignedInUsersRows) {
    addRight(7, 43, "E", "H", "E", "H");
    addRight(7, 49, "H", "E", "H", "E");
    addRight(8, 50, "E", "E", "E", "E");
    signInAs(7);
    EXPECT_TRUE(same(context->rights.HAKBUL(QStringLiteral("43")), rights("E", "H", "E", "H")));
    EXPECT_TRUE(same(context->rights.HAKBUL(QStringLiteral("49")), rights("H", "E", "H", "E")));
    EXPECT_TRUE(same(context->rights.HAKBUL(QStringLiteral("50")), rights("", "", "", ""))); // another user's row
}

TEST_F(Rights, RowsAfterTheThirtyFifthAreNeverFound) {
    for (int key = 101; key <= 140; ++key) addRight(7, key, "E", "E", "E", "E");
    signInAs(7);
    int found = 0;
    for (int key = 101; key <= 140; ++key) found += context->rights.HAKBUL(QString::number(key)).K == QLatin1String("E");
    // Forty keys, 101 to 140, are stored for user 7, yet exactly 35 of them are found after
    // sign-in. Which 35 is not checked.
    EXPECT_EQ(found, 35);
}

TEST_F(Rights, ANewSignInKeepsNothingOfThePreviousUser) {
    addRight(7, 41, "E", "E", "E", "E");
    addRight(7, 43, "E", "E", "E", "E");
    addRight(7, 49, "E", "E", "E", "E");
    addRight(8, 50, "E", "H", "H", "H");
    signInAs(7);
    // User 7 signs in first so that its three keys are loaded. After user 8 signs in, only user
    // 8's key 50 may remain.
    signInAs(8);
    EXPECT_TRUE(same(context->rights.HAKBUL(QStringLiteral("50")), rights("E", "H", "H", "H")));
    for (const char* key : {"41", "43", "49"}) EXPECT_TRUE(context->rights.HAKBUL(QLatin1String(key)).K.isEmpty()) << key;
}

TEST_F(Rights, ServiceUserHoldsEveryRightOfEveryListedKey) {
    signInAs(1);
    // User 1 is given no rows in this test, yet each listed key reads E in all four rights and has
    // a section name.
    for (int key : {1, 22, 41, 43, 47, 49, 50, 52}) {
        EXPECT_TRUE(same(context->rights.HAKBUL(QString::number(key)), rights("E", "E", "E", "E"))) << key;
        EXPECT_FALSE(ui::sectionName(key).isEmpty()) << key;
    }
}

struct HakverCase {
    const char* UDUR;
    bool rowPresent;
    bool looksUp;        // a result is given (sign-in on)
    const char* expectK; // the record right of that result
};

class Hakver : public Rights, public ::testing::WithParamInterface<HakverCase> {};

TEST_P(Hakver, AppliesRightsOnlyWithSignIn) {
    const HakverCase c = GetParam();
    // Without the row and with UDUR "1", HAKVER still gives a result, but its K is empty.
    if (c.rowPresent) addRight(7, 49, "E", "H", "E", "H");
    signInAs(7);
    // Set after signInAs, because signInAs always writes "1".
    context->institution.UDUR = QLatin1String(c.UDUR);
    // A sentinel value: if HAKVER looks nothing up, lastRights keeps "x".
    context->lastRights = rights("x", "x", "x", "x");
    const std::optional<ui::Rights> r = ui::HAKVER(*context, 49);
    ASSERT_EQ(r.has_value(), c.looksUp);
    if (!c.looksUp) {
        EXPECT_EQ(context->lastRights.K, QStringLiteral("x")); // nothing looked up
        return;
    }
    EXPECT_EQ(r->K, QLatin1String(c.expectK));
    EXPECT_EQ(context->lastRights.K, QLatin1String(c.expectK));
}

// UDUR "0" or empty gives no result. Only "1" looks the rights up, giving K "H" from the row, or
// an empty K when the row is missing.
INSTANTIATE_TEST_SUITE_P(SignInModes, Hakver,
                         ::testing::Values(HakverCase{"0", true, false, ""}, HakverCase{"", true, false, ""},
                                           HakverCase{"1", true, true, "H"}, HakverCase{"1", false, true, ""}));

TEST_F(Rights, SignInTurnedOnDuringTheSessionAppliesFromTheNextSignIn) {
    addRight(7, 49, "H", "H", "H", "H");
    context->institution.UDUR = QStringLiteral("1");
    context->userNumber = 0; // nobody signed in at the start of this session
    EXPECT_FALSE(ui::HAKVER(*context, 49).has_value()) << "commands stay enabled until somebody signs in";
    signInAs(7);
    ASSERT_TRUE(ui::HAKVER(*context, 49).has_value());
    EXPECT_EQ(context->lastRights.K, QStringLiteral("H"));
}

TEST(FormKeys, SectionNames) {
    EXPECT_EQ(ui::sectionName(22), QStringLiteral("Tahsilat İptal İşlemi"));
    EXPECT_EQ(ui::sectionName(47), QStringLiteral("Ç.T.V. Bina Grubu Tanımları"));
    // Key 5 has no section name, so a null QString comes back.
    EXPECT_EQ(ui::sectionName(5), QString());
}

namespace {

// The rights table decides which commands of a governed window are on; their keys and buttons
// follow the actions.
struct GovernCase {
    const char* name;
    bool signIn;
    const char* k;
    const char* d;
    const char* s;
    bool add, change, remove;
};

class GovernedCommands : public Rights, public ::testing::WithParamInterface<GovernCase> {};

TEST_P(GovernedCommands, RightsSwitchTheActions) {
    const GovernCase& c = GetParam();
    // G is always E here; only K, D and S vary between cases.
    addRight(7, ui::kUsersKey, "E", c.k, c.d, c.s);
    if (c.signIn) signInAs(7);
    QAction add(QStringLiteral("Ekle")), change(QStringLiteral("Değiştir")), remove(QStringLiteral("Sil"));
    // Add follows K, Change follows D and Delete follows S. The OnlyTheGrantedOnes case shows
    // this: K E, D H and S E turn on add and remove only.
    ui::governCommands(*context, ui::kUsersKey,
                       {{&add, ui::Right::Add}, {&change, ui::Right::Change}, {&remove, ui::Right::Delete}});
    EXPECT_EQ(add.isEnabled(), c.add);
    EXPECT_EQ(change.isEnabled(), c.change);
    EXPECT_EQ(remove.isEnabled(), c.remove);
}

// The first case never signs in, so the rights are never loaded. All three actions stay on even
// though the row withholds every right.
INSTANTIATE_TEST_SUITE_P(Cases, GovernedCommands,
                         ::testing::Values(GovernCase{"WithoutSignInEverythingIsOn", false, "H", "H", "H", true, true, true},
                                           GovernCase{"OnlyTheGrantedOnes", true, "E", "H", "E", true, false, true},
                                           GovernCase{"NoneGranted", true, "H", "H", "H", false, false, false}),
                         [](const ::testing::TestParamInfo<GovernCase>& info) { return std::string(info.param.name); });

} // namespace
