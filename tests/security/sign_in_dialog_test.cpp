/*
 * Drives the sign-in dialog TFRMPSSWD against a database holding two users. Each attempt fills the
 * name and password fields and runs TAMAM. A right pair signs in: it sets the context's user
 * number and full name and hides the dialog. A refusal shows a message, raises tryCounter by one
 * and moves the focus. Four failures in one showing end the dialog with Exit, and each new showing
 * starts the count again. Closing the dialog other than through its commands is ignored.
 */
#include "security_fixture.h"

#include <security/sign_in_dialog.h>
#include <ui/widget_helpers.h>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using security::TFRMPSSWD;

// The sign-in dialog over a database holding TEZU (password "TEZU") and AYŞE (password "öÇ1b").
class SignIn : public tests::SecurityTest {
  protected:
    void SetUp() override {
        tests::SecurityTest::SetUp();
        addUser(QStringLiteral("AYŞE"), 2, QStringLiteral("öÇ1b"), QStringLiteral("AYŞE YILMAZ"));
        // Cleared so that the name field starts empty. The registry test sets a name before
        // showing the dialog to see it filled in.
        context->userName.clear();
        // Built after AYŞE is added and the name is cleared, so the dialog sees both.
        dialog = std::make_unique<TFRMPSSWD>(*context);
    }
    void TearDown() override {
        // The dialog holds a reference to the context, so it is destroyed before the fixture tears
        // down.
        dialog.reset();
        tests::SecurityTest::TearDown();
    }
    // Mirrors what a user does: typing into both fields and then pressing the accept command.
    void attempt(const QString& name, const QString& password) {
        dialog->nameField()->setText(name);
        dialog->passwordField()->setText(password);
        dialog->TAMAM();
    }
    std::unique_ptr<TFRMPSSWD> dialog;
};

TEST_F(SignIn, AdmitsTheServiceUserWithItsInitialPassword) {
    dialog->show();
    attempt(QStringLiteral("TEZU"), QStringLiteral("TEZU"));
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::SignedIn);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(context->userNumber, 1);
    EXPECT_EQ(context->userFullName, QStringLiteral("SERVİS KULLANICISI"));
    EXPECT_EQ(dialog->typedUserName(), QStringLiteral("TEZU"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SignIn, TurkishPasswordOfAnotherUser) {
    dialog->show();
    attempt(QStringLiteral("AYŞE"), QStringLiteral("öÇ1b"));
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::SignedIn);
    EXPECT_EQ(context->userNumber, 2);
}

struct Refusal {
    const char* name;
    const char* password;
    const char* message;
};

class SignInRefusal : public SignIn, public ::testing::WithParamInterface<Refusal> {};

TEST_P(SignInRefusal, ShowsItsMessageAndCountsTheAttempt) {
    ASSERT_TRUE(tests::showActive(dialog.get()));
    attempt(QString::fromUtf8(GetParam().name), QString::fromUtf8(GetParam().password));
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::None);
    // The counter starts at 1, so a single refusal leaves it at 2.
    EXPECT_EQ(dialog->tryCounter(), 2);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(context->userNumber, 0);
    // A wrong password sends the focus back to the password field. Any other refusal sends it to
    // the name field.
    QWidget* expectedFocus = QString::fromUtf8(GetParam().message).contains(QStringLiteral("ŞİFRE"))
                                 ? dialog->passwordField()
                                 : dialog->nameField();
    EXPECT_EQ(dialog->focusWidget(), expectedFocus);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignInRefusal,
    ::testing::Values(Refusal{"TEZU", "tezu", " YANLIŞ ŞİFRE "},
                      Refusal{"tezu", "TEZU", " KULLANICI ADI HATALI"},
                      Refusal{"TEZU ", "TEZU", " KULLANICI ADI HATALI"},
                      Refusal{"", "", " KULLANICI ADI HATALI"},
                      Refusal{"TEZU", "TEZUX", " YANLIŞ ŞİFRE "}, // longer than five never matches
                      Refusal{"AYŞE", "öÇ1b😀", " YANLIŞ ŞİFRE "}, Refusal{"AYŞE", "", " YANLIŞ ŞİFRE "},
                      Refusal{"ВАСЯ", "ж", " KULLANICI ADI HATALI"},
                      Refusal{"AYŞEAYŞEAYŞE", "x", " KULLANICI ADI HATALI"}));

// Three failures leave the counter at 4 with the dialog still open. A right fourth attempt is
// still accepted, and no message is added for it.
TEST_F(SignIn, ThreeFailuresThenTheRightPasswordSignsIn) {
    dialog->show();
    for (int i = 0; i < 3; ++i)
        attempt(QStringLiteral("TEZU"), QStringLiteral("X"));
    EXPECT_EQ(dialog->tryCounter(), 4);
    EXPECT_TRUE(dialog->isVisible());
    attempt(QStringLiteral("TEZU"), QStringLiteral("TEZU"));
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::SignedIn);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(messages.entries().size(), 3u);
}

// Name errors and password errors count together toward the limit. The fourth failure still shows
// its own message before the dialog ends with Exit.
TEST_F(SignIn, TheFourthFailureShowsItsMessageAndEnds) {
    dialog->show();
    attempt(QStringLiteral("TEZU"), QStringLiteral("X"));
    attempt(QStringLiteral("NOBODY"), QStringLiteral("X"));
    attempt(QStringLiteral("TEZU"), QStringLiteral("X"));
    attempt(QStringLiteral("TEZU"), QStringLiteral("X"));
    EXPECT_EQ(messages.texts().size(), 4);
    EXPECT_EQ(messages.last(), QStringLiteral(" YANLIŞ ŞİFRE "));
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::Exit);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(context->userNumber, 0);
}

// Showing the dialog again resets the counter to 1 and the result to None, and it clears the
// password field.
TEST_F(SignIn, EachShowingStartsAgainAtTheFirstAttempt) {
    dialog->show();
    attempt(QStringLiteral("TEZU"), QStringLiteral("X"));
    dialog->CIKIS();
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::Exit);
    dialog->show();
    EXPECT_EQ(dialog->tryCounter(), 1);
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::None);
    EXPECT_TRUE(dialog->passwordField()->text().isEmpty());
}

TEST_F(SignIn, RegistryUserIsFilledInAndEnterSignsIn) {
    // Set before the dialog is shown, so the name field is filled and the focus starts in the
    // password field.
    context->userName = QStringLiteral("TEZU");
    ASSERT_TRUE(tests::showActive(dialog.get()));
    EXPECT_EQ(dialog->nameField()->text(), QStringLiteral("TEZU"));
    EXPECT_EQ(dialog->focusWidget(), dialog->passwordField());
    tests::typeText(dialog->passwordField(), QStringLiteral("TEZU"));
    QTest::keyClick(dialog->passwordField(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::SignedIn);
}

TEST_F(SignIn, EnterInTheNameFieldMovesToThePassword) {
    ASSERT_TRUE(tests::showActive(dialog.get()));
    dialog->nameField()->setFocus();
    tests::typeText(dialog->nameField(), QStringLiteral("TEZU"));
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    EXPECT_EQ(dialog->focusWidget(), dialog->passwordField());
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::None);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SignIn, CannotBeClosedOtherwise) {
    ASSERT_TRUE(tests::showActive(dialog.get()));
    dialog->close();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), TFRMPSSWD::Result::None);
}

} // namespace
