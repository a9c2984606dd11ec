/*
 * Tests the user administration window TFRMUSERSTAN with its user, right and password-change
 * dialogs over a database of three users. The window gets its steps through UserAdminSteps. The
 * fixture answers the password prompt from promptAnswer and counts it, and opens the real TFRMUSER
 * or TFRMHAKLAR. It records each opening in `opened`, lets the test act on the dialog and then
 * cancels it if it is still open. Results are read from the USERS and RIGHTS tables, the grids,
 * the messages shown and which buttons the rights of keys 49 and 50 enable.
 */
#include "security_fixture.h"

#include <security/password_change_dialog.h>
#include <security/right_dialog.h>
#include <security/user_dialog.h>
#include <security/users_window.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using security::TFRMUSER;
using security::TFRMUSERSTAN;

// Users TEZU (1), AYŞE (2, "ab12") and MEHMET (3, "m3"); the signed-in user and the answers of
// the password prompt are set per test. The list's dialogs are the real ones, driven through
// their commands by `userAction` and `rightAction`.
class Users : public tests::SecurityTest {
  protected:
    void SetUp() override {
        tests::SecurityTest::SetUp();
        addUser(QStringLiteral("AYŞE"), 2, QStringLiteral("ab12"), QStringLiteral("AYŞE YILMAZ"));
        addUser(QStringLiteral("MEHMET"), 3, QStringLiteral("m3"));
        // Both ordinary users get every right on keys 43, 49 and 50, so each test that needs less
        // removes rights explicitly.
        for (int user : {2, 3})
            for (int key : {43, 49, 50})
                addRight(user, key, "E", "E", "E", "E");
        // TEZU, user 1, signs in last so that the service user's rights are the ones loaded.
        signInAs(QStringLiteral("TEZU"), 1);
    }
    void TearDown() override {
        window.reset();
        tests::SecurityTest::TearDown();
    }
    TFRMUSERSTAN& open() {
        security::UserAdminSteps steps;
        // Returning nullopt stands for a cancelled prompt. Every call counts, so tests can check
        // whether the window asked at all.
        steps.askPassword = [this]() -> std::optional<QString> {
            ++prompts;
            return promptAnswer;
        };
        steps.editUser = [this](int mode, int number) {
            TFRMUSER d(*context);
            // Mode 2 opens the chosen user for change; any other mode opens an empty form for
            // adding.
            if (mode == 2)
                d.openChange(number);
            else
                d.openAdd();
            d.show();
            // Records the pair (mode, user number) so tests can check which dialog opened and how.
            opened.push_back({mode, number});
            if (userAction) userAction(d);
            // Cancelling a dialog the action left open makes the step return, the way a modal
            // dialog would.
            if (d.isVisible()) d.IPTAL();
        };
        steps.editRight = [this](int number, int key) {
            security::TFRMHAKLAR d(*context, number, key);
            d.show();
            // Records the pair (user number, key) of the right being edited.
            opened.push_back({number, key});
            if (rightAction) rightAction(d);
            if (d.isVisible()) d.IPTAL();
        };
        window = std::make_unique<TFRMUSERSTAN>(*context, steps);
        window->show();
        return *window;
    }
    int userCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM USERS")).toInt(); }
    static void fill(TFRMUSER& d, const QString& name, const QString& password, const QString& repeat) {
        d.fullName()->setText(QStringLiteral("YENİ KULLANICI"));
        d.userName()->setText(name);
        d.password()->setText(password);
        d.repeat()->setText(repeat);
        // Saving is attempted straight away; a refusal leaves the dialog open with a message.
        d.KAYIT();
    }

    std::unique_ptr<TFRMUSERSTAN> window;
    int prompts = 0;
    std::optional<QString> promptAnswer = QStringLiteral("TEZU");
    std::vector<std::pair<int, int>> opened;
    std::function<void(TFRMUSER&)> userAction;
    std::function<void(security::TFRMHAKLAR&)> rightAction;
};

TEST_F(Users, ListsUsersAndTheSelectedUsersRightsByName) {
    TFRMUSERSTAN& w = open();
    EXPECT_EQ(w.usersGrid()->model()->rowCount(), 3);
    ASSERT_TRUE(w.selectUser(QStringLiteral("AYŞE")));
    QAbstractItemModel* rights = w.rightsGrid()->model();
    ASSERT_EQ(rights->rowCount(), 3);
    // Reads the display text of one cell. Column 1 holds the section name of the row's key.
    const auto shown = [&](int row, int column) { return rights->index(row, column).data().toString(); };
    EXPECT_EQ(shown(0, 1), QStringLiteral("Mahalle Tanımları"));
    EXPECT_EQ(shown(2, 1), QStringLiteral("Şifre Değiştirme"));
    // The stored "E" appears as a word in column 3, not as the raw letter.
    EXPECT_EQ(shown(0, 3), QStringLiteral("Evet"));
    EXPECT_TRUE(w.rightsGrid()->isColumnHidden(0)); // HNO
}

TEST_F(Users, NewUserGetsUserOnesKeysWithEntryAndChangeOnly) {
    userAction = [](TFRMUSER& d) {
        fill(d, QStringLiteral("ALİ"), QStringLiteral("çam1"), QStringLiteral("çam1"));
    };
    open().EKLE();
    EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
    ASSERT_EQ(opened.size(), 1u);
    // A first element of 1 shows the add form was opened, not the change form.
    EXPECT_EQ(opened[0].first, 1);
    // The new user gets number 4, the one after the three existing users.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HNO FROM USERS WHERE USR='ALİ'")).toInt(), 4);
    EXPECT_EQ(storedPassword(QStringLiteral("ALİ")), QStringLiteral("çam1"));
    // The column holds the scrambled form, which storedPassword turns back into "çam1".
    EXPECT_NE(scalar(QStringLiteral("SELECT PSSWD FROM USERS WHERE HNO=4")).toString(),
              QStringLiteral("çam1"));
    const int keysOfUserOne = scalar(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=1")).toInt();
    // User 1 holds 28 rows. The new user gets one row for each of them, and all but one of those
    // rows read E, H, E, H.
    EXPECT_EQ(keysOfUserOne, 28);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=4")).toInt(), keysOfUserOne);
    EXPECT_EQ(scalar(QStringLiteral(
                         "SELECT COUNT(*) FROM RIGHTS WHERE HNO=4 AND G='E' AND K='H' AND D='E' AND S='H'"))
                  .toInt(),
              keysOfUserOne - 1);
    // Key 22 is the exception and gets H, H, E, H instead.
    EXPECT_EQ(scalar(QStringLiteral("SELECT G||K||D||S FROM RIGHTS WHERE HNO=4 AND KOD=22")).toString(),
              QStringLiteral("HHEH"));
    EXPECT_EQ(window->usersGrid()->model()->rowCount(), 4); // the list was reopened
}

struct UserRefusal {
    int mode;
    const char* name;
    const char* password;
    const char* repeat;
    const char* message; // empty: saved
};

class UserRecord : public Users, public ::testing::WithParamInterface<UserRefusal> {};

TEST_P(UserRecord, RefusesOrSaves) {
    const UserRefusal c = GetParam();
    TFRMUSER d(*context);
    // Mode 2 edits AYŞE, user 2. Otherwise the form adds a new user.
    if (c.mode == 2)
        d.openChange(2);
    else
        d.openAdd();
    d.show();
    fill(d, QString::fromUtf8(c.name), QString::fromUtf8(c.password), QString::fromUtf8(c.repeat));
    const QString message = QString::fromUtf8(c.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(storedPassword(QString::fromUtf8(c.name)), QString::fromUtf8(c.password));
    } else {
        EXPECT_TRUE(messages.last().startsWith(message)) << messages.last().toStdString();
        // The refusal of a password never shows any of its characters: it is that text alone.
        if (message.startsWith(QStringLiteral("DİKKAT! Şifrede"))) {
            EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Şifrede kullanılamayan bir karakter var"));
        }
        EXPECT_TRUE(d.isVisible());
        // A refusal writes nothing: the user count stays 3 and AYŞE keeps her password.
        EXPECT_EQ(userCount(), 3);
        EXPECT_EQ(storedPassword(QStringLiteral("AYŞE")), QStringLiteral("ab12"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserRecord,
    ::testing::Values(UserRefusal{1, "", "a", "a", "KULLANICI ADI HATALI.."},
                      UserRefusal{1, "   ", "a", "a", "KULLANICI ADI HATALI.."},
                      UserRefusal{1, "VELİ", "abc", "abd", "ŞİFRENİZİ KONTROL EDİNİZ.."},
                      UserRefusal{1, "MEHMET", "a", "a", "BU KULLANICI ADI KAYITLIDIR.."},
                      UserRefusal{2, "MEHMET", "a", "a", "BU KULLANICI ADI KAYITLIDIR.."},
                      UserRefusal{1, "VELİ", "kışın", "kışın",
                                  "DİKKAT! Şifrede kullanılamayan bir karakter var"},
                      UserRefusal{2, "AYŞE", "ж1", "ж1", "DİKKAT! Şifrede kullanılamayan"},
                      UserRefusal{2, "AYŞE", "yeni", "yeni", ""}, UserRefusal{2, "AYŞE2", "Ü9", "Ü9", ""},
                      UserRefusal{1, "VELİ", "", "", ""}));

TEST_F(Users, ChangeShowsTheStoredFormAndTheServiceUsersNameIsFixed) {
    TFRMUSER d(*context);
    d.openChange(1);
    d.show();
    EXPECT_EQ(d.userName()->text(), QStringLiteral("TEZU"));
    EXPECT_FALSE(d.userName()->isEnabled());
    // The password field shows the stored scrambled text, which is the scrambled form of "TEZU"
    // checked in sifrele_test.cpp.
    EXPECT_EQ(d.password()->text(), QStringLiteral("ZLb^"));
    EXPECT_TRUE(d.repeat()->text().isEmpty());
    // The repeat field is empty while the password field is not, so the two differ and saving is
    // refused.
    d.KAYIT(); // unchanged password fields differ
    EXPECT_EQ(messages.last(), QStringLiteral("ŞİFRENİZİ KONTROL EDİNİZ.."));
}

TEST_F(Users, ChangingTheServiceUserIsOnlyForItself) {
    signInAs(QStringLiteral("AYŞE"), 2);
    promptAnswer = QStringLiteral("ab12");
    TFRMUSERSTAN& w = open();
    w.selectUser(QStringLiteral("TEZU"));
    w.DEGISTIR();
    // When someone other than TEZU tries to change TEZU, the refusal comes before any prompt or
    // dialog.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("DİKKAT! Bu Kullanıcı üzerinde değişiklik yapamazsınız.")});
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(opened.empty());
    w.selectUser(QStringLiteral("MEHMET"));
    w.DEGISTIR();
    ASSERT_EQ(opened.size(), 1u);
    // MEHMET, user 3, does open in change mode.
    EXPECT_EQ(opened[0], std::make_pair(2, 3));
}

TEST_F(Users, ChangeNeedsTheRecordRightAsWell) {
    // AYŞE keeps the change right on key 49 but loses the record right.
    sql(QStringLiteral("UPDATE RIGHTS SET K='H', D='E' WHERE HNO=2 AND KOD=49"));
    signInAs(QStringLiteral("AYŞE"), 2);
    TFRMUSERSTAN& w = open();
    EXPECT_FALSE(w.addButton()->isEnabled());
    EXPECT_TRUE(w.changeButton()->isEnabled());
    w.selectUser(QStringLiteral("MEHMET"));
    // The change button is enabled, yet neither command prompts, opens a dialog or shows a
    // message.
    w.DEGISTIR();
    w.EKLE();
    EXPECT_EQ(prompts, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(messages.empty());
}

struct ButtonCase {
    const char* UDUR;
    const char* rights; // K, D, S of key 49; empty: no row
    bool add, change, remove;
};

class UserButtons : public Users, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(UserButtons, FollowTheRightsOfKey49) {
    const ButtonCase c = GetParam();
    // The row is removed first so that an empty rights string means AYŞE holds no row at all.
    sql(QStringLiteral("DELETE FROM RIGHTS WHERE HNO=2 AND KOD=49"));
    const QString r = QLatin1String(c.rights);
    if (!r.isEmpty())
        addRight(2, 49, "E", r.mid(0, 1).toLatin1(), r.mid(1, 1).toLatin1(), r.mid(2, 1).toLatin1());
    signInAs(QStringLiteral("AYŞE"), 2);
    // Set after signInAs, because signInAs always writes "1".
    context->institution.UDUR = QLatin1String(c.UDUR);
    TFRMUSERSTAN& w = open();
    EXPECT_EQ(w.addButton()->isEnabled(), c.add);
    EXPECT_EQ(w.changeButton()->isEnabled(), c.change);
    EXPECT_EQ(w.deleteButton()->isEnabled(), c.remove);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UserButtons,
    ::testing::Values(ButtonCase{"1", "EEE", true, true, true}, ButtonCase{"1", "HEH", false, true, false},
                      ButtonCase{"1", "EHE", true, false, true}, ButtonCase{"1", "", false, false, false},
                      ButtonCase{"0", "HHH", true, true, true}, ButtonCase{"0", "", true, true, true}));

struct DeleteCase {
    const char* signedIn;
    int number;
    const char* selected;
    std::optional<const char*> typed; // nullopt: prompt cancelled
    bool confirm;
    const char* message; // empty: no message
    bool deleted;
};

class DeleteUser : public Users, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteUser, RefusesOrDeletes) {
    const DeleteCase c = GetParam();
    signInAs(QString::fromUtf8(c.signedIn), c.number);
    promptAnswer = c.typed ? std::optional(QString::fromUtf8(*c.typed)) : std::nullopt;
    // Answers the confirmation question that deleting asks.
    messages.answer(c.confirm);
    TFRMUSERSTAN& w = open();
    const QString selected = QString::fromUtf8(c.selected);
    ASSERT_TRUE(w.selectUser(selected));
    // The user number is read before SIL, because a deletion removes the user from the list.
    const int number = w.selectedUserNumber();
    w.SIL();
    const QString message = QString::fromUtf8(c.message);
    // An expected empty message still allows the confirmation question to be the last entry shown.
    if (message.isEmpty())
        EXPECT_TRUE(messages.texts().isEmpty() || messages.entries().back().question)
            << messages.last().toStdString();
    else
        EXPECT_EQ(messages.last(), message);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM USERS WHERE USR=?"), {selected}).toInt(),
              c.deleted ? 0 : 1);
    // A deleted user's rights rows go with it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RIGHTS WHERE HNO=?"), {number}).toInt() == 0,
              c.deleted);
    EXPECT_EQ(w.usersGrid()->model()->rowCount(), c.deleted ? 2 : 3);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteUser,
    ::testing::Values(
        DeleteCase{"TEZU", 1, "MEHMET", "TEZU", true, "", true},
        DeleteCase{"TEZU", 1, "MEHMET", "TEZU", false, "", false},
        DeleteCase{"TEZU", 1, "MEHMET", std::nullopt, true, "", false},
        DeleteCase{"TEZU", 1, "MEHMET", "tezu", true, "Yanlış Şifre Girdiniz...", false},
        DeleteCase{"TEZU", 1, "TEZU", "TEZU", true, "TEZU Kullanıcısını Silemezsiniz....", false},
        DeleteCase{"AYŞE", 2, "TEZU", "ab12", true, "TEZU Kullanıcısını Silemezsiniz....", false},
        DeleteCase{"AYŞE", 2, "AYŞE", "ab12", true, "DİKKAT! Aktif Kullanıcı Silinemez....", false}));

TEST_F(Users, EditsOneRightAndKeepsTheSelection) {
    rightAction = [](security::TFRMHAKLAR& d) {
        EXPECT_EQ(d.choice(3)->currentText(), QStringLiteral("Evet"));
        // Index 1 sets the right to H. Choices 1 and 3 are K and S, so E, E, E, E becomes E, H, E,
        // H.
        d.choice(3)->setCurrentIndex(1);
        d.choice(1)->setCurrentIndex(1);
        d.KAYIT();
    };
    TFRMUSERSTAN& w = open();
    w.selectUser(QStringLiteral("AYŞE"));
    ASSERT_TRUE(w.selectKey(49));
    w.editSelectedRight();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], std::make_pair(2, 49));
    EXPECT_EQ(scalar(QStringLiteral("SELECT G||K||D||S FROM RIGHTS WHERE HNO=2 AND KOD=49")).toString(),
              QStringLiteral("EHEH"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT G||K||D||S FROM RIGHTS WHERE HNO=3 AND KOD=49")).toString(),
              QStringLiteral("EEEE"));
    EXPECT_EQ(w.selectedKey(), 49);
    EXPECT_EQ(w.selectedUserName(), QStringLiteral("AYŞE"));
}

TEST_F(Users, RightsOfTheServiceUserAndWithoutTheRecordRightAreRefused) {
    TFRMUSERSTAN& w = open();
    w.selectUser(QStringLiteral("TEZU"));
    w.selectKey(43);
    w.editSelectedRight();
    EXPECT_EQ(messages.last(), QStringLiteral("TEZU Kullanıcısının Yetkilerini Değiştiremezsiniz...."));
    // Overwrites the record right loaded when the window opened. Editing another user's right is
    // then refused for lack of it.
    context->lastRights.K = QStringLiteral("H");
    w.selectUser(QStringLiteral("AYŞE"));
    w.selectKey(43);
    w.editSelectedRight();
    EXPECT_EQ(messages.last(), QStringLiteral("İşlem Yapma Yetkiniz Yoktur.."));
    EXPECT_TRUE(opened.empty());
}

TEST_F(Users, EscClosesOnlyThroughItsCommand) {
    TFRMUSERSTAN& w = open();
    // An ordinary close is ignored; only CIKIS hides the window.
    w.close();
    EXPECT_TRUE(w.isVisible());
    w.CIKIS();
    EXPECT_FALSE(w.isVisible());
}

class PasswordChange : public Users {
  protected:
    security::TFRMPASDEG& openChange(const QString& user) {
        change = std::make_unique<security::TFRMPASDEG>(*context);
        // Set before show so the dialog loads that user's full name.
        change->userName = user;
        change->show();
        return *change;
    }
    void TearDown() override {
        change.reset();
        Users::TearDown();
    }
    void type(security::TFRMPASDEG& d, const char* old, const char* fresh, const char* repeat) {
        d.oldPassword()->setText(QString::fromUtf8(old));
        d.newPassword()->setText(QString::fromUtf8(fresh));
        d.repeat()->setText(QString::fromUtf8(repeat));
        // Each call tries to save, so a sequence of calls replays successive attempts in the same
        // dialog.
        d.KAYIT();
    }
    std::unique_ptr<security::TFRMPASDEG> change;
};

TEST_F(PasswordChange, ChecksTheOldPasswordAndTheRepeat) {
    signInAs(QStringLiteral("AYŞE"), 2);
    security::TFRMPASDEG& d = openChange(QStringLiteral("AYŞE"));
    EXPECT_EQ(d.fullName()->text(), QStringLiteral("AYŞE YILMAZ"));
    // The old password is compared case-sensitively.
    type(d, "AB12", "yeni", "yeni");
    EXPECT_EQ(messages.last(), QStringLiteral("ESKİ ŞİFRE HATALI.."));
    // The repeat differs from the new password by one letter, dotless ı against i.
    type(d, "ab12", "yeni", "yenı");
    EXPECT_EQ(messages.last(), QStringLiteral("ŞİFRENİZİ KONTROL EDİNİZ.."));
    type(d, "ab12", "ış", "ış");
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("DİKKAT! Şifrede kullanılamayan")));
    // None of the three refused attempts changed the stored password.
    EXPECT_EQ(storedPassword(QStringLiteral("AYŞE")), QStringLiteral("ab12"));
    EXPECT_TRUE(d.isVisible());
    type(d, "ab12", "ÇÜaö", "ÇÜaö");
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(storedPassword(QStringLiteral("AYŞE")), QStringLiteral("ÇÜaö"));
    EXPECT_EQ(storedPassword(QStringLiteral("MEHMET")), QStringLiteral("m3"));
}

TEST_F(PasswordChange, NeedsTheRecordOrTheChangeRightOfKey50) {
    // With both K and D set to H on key 50, the save button is disabled. Running KAYIT anyway
    // leaves the password unchanged.
    sql(QStringLiteral("UPDATE RIGHTS SET K='H', D='H' WHERE HNO=2 AND KOD=50"));
    signInAs(QStringLiteral("AYŞE"), 2);
    security::TFRMPASDEG& d = openChange(QStringLiteral("AYŞE"));
    EXPECT_FALSE(d.saveButton()->isEnabled());
    type(d, "ab12", "yeni", "yeni");
    EXPECT_EQ(storedPassword(QStringLiteral("AYŞE")), QStringLiteral("ab12"));
    sql(QStringLiteral("UPDATE RIGHTS SET D='E' WHERE HNO=2 AND KOD=50"));
    signInAs(QStringLiteral("AYŞE"), 2);
    // Cancelling and showing the dialog again makes it re-read the rights loaded by the new
    // sign-in.
    d.IPTAL();
    d.show();
    EXPECT_TRUE(d.saveButton()->isEnabled());
    context->institution.UDUR = QStringLiteral("0");
    sql(QStringLiteral("UPDATE RIGHTS SET D='H' WHERE HNO=2 AND KOD=50"));
    signInAs(QStringLiteral("AYŞE"), 2);
    // Written again after signInAs, because signInAs resets UDUR to "1". With "0", saving is on
    // even though D is H.
    context->institution.UDUR = QStringLiteral("0");
    d.IPTAL();
    d.show();
    EXPECT_TRUE(d.saveButton()->isEnabled());
}

} // namespace
