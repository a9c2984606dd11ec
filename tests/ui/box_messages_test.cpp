/*
 * Tests `ui::BoxMessages` against real `QMessageBox` windows. `ask`, `show`, `warn` and `error`
 * block until the box closes, so each test calls `whenBoxOpens` first. The timer then fires inside
 * the box's own event loop, records the box's appearance into `Seen` with `look`, and clicks or
 * closes the box so the blocking call returns. The checks cover Turkish captions and button texts,
 * "Hayır" as the default answer to questions, the Enter and Esc keys, and the hidden details text
 * of errors.
 */
#include <support/qt_printers.h>
#include <ui/messages.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Calls `handle` with the message box once it is open: the timer fires inside the box's own
// event loop. Gives up (closing any stray box) after about five seconds.
void whenBoxOpens(std::function<void(QMessageBox&)> handle, int triesLeft = 500) {
    // The first try fires at once, and each later try waits 10 ms; 500 tries at 10 ms make about
    // five seconds. `handle` is moved into each new timer.
    QTimer::singleShot(triesLeft == 500 ? 0 : 10, qApp, [handle = std::move(handle), triesLeft]() mutable {
        // A box can already be the active modal widget before it is shown, hence the visibility
        // check.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box && box->isVisible()) {
            handle(*box);
            return;
        }
        // Re-arms a fresh timer instead of looping, so the event loop runs between tries and can
        // show the box.
        if (triesLeft > 0) return whenBoxOpens(std::move(handle), triesLeft - 1);
        ADD_FAILURE() << "no message box opened";
        // Closing any leftover box lets the blocked call return, so the failure is reported
        // instead of the test hanging.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(0);
    });
}

// What the open box looked like.
struct Seen {
    // Distinguishes a box that was really seen from a default-constructed `Seen`.
    bool opened = false;
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttonTexts;
    QString defaultText, yesText, noText;
    bool defaultIsNo = false;
};

Seen look(QMessageBox& box) {
    Seen s;
    s.opened = true;
    s.title = box.windowTitle();
    s.text = box.text();
    s.icon = box.icon();
    for (QAbstractButton* b : box.buttons())
        s.buttonTexts << b->text();
    if (box.defaultButton()) s.defaultText = box.defaultButton()->text();
    if (box.button(QMessageBox::Yes)) s.yesText = box.button(QMessageBox::Yes)->text();
    if (box.button(QMessageBox::No)) s.noText = box.button(QMessageBox::No)->text();
    // Compares pointers, so only the standard No button counts, whatever texts other buttons
    // carry.
    s.defaultIsNo = box.defaultButton() && box.defaultButton() == box.button(QMessageBox::No);
    return s;
}

// `name` becomes the test's name suffix, `click` is the button pressed, and `expected` is the
// answer `ask` must return.
struct Answer {
    const char* name;
    QMessageBox::StandardButton click;
    bool expected;
};

class AskBox : public ::testing::TestWithParam<Answer> {};

TEST_P(AskBox, PreselectsHayirAndReturnsTheClickedAnswer) {
    ui::BoxMessages messages;
    Seen seen;
    whenBoxOpens([&](QMessageBox& box) {
        seen = look(box);
        // If the button is missing, `done(0)` still closes the box, so `ask` returns and the
        // assertions can report.
        if (QAbstractButton* b = box.button(GetParam().click))
            b->click();
        else
            box.done(0);
    });
    const bool answer = messages.ask(QStringLiteral("Kayıt silinsin mi?"));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.text, QStringLiteral("Kayıt silinsin mi?"));
    EXPECT_EQ(seen.title, QStringLiteral("Onay"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttonTexts.size(), 2);
    EXPECT_TRUE(seen.defaultIsNo);
    EXPECT_EQ(seen.defaultText, QStringLiteral("Hayır"));
    EXPECT_EQ(seen.noText, QStringLiteral("Hayır"));
    EXPECT_EQ(seen.yesText, QStringLiteral("Evet"));
    EXPECT_EQ(answer, GetParam().expected);
}

// Test names allow only ASCII letters, digits and underscores, hence "Hayir" spelled without the
// dotless i.
INSTANTIATE_TEST_SUITE_P(Answers, AskBox,
                         ::testing::Values(Answer{"Evet", QMessageBox::Yes, true},
                                           Answer{"Hayir", QMessageBox::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Enter answers with the preselected button, Esc with "Hayır" too.
class AskKey : public ::testing::TestWithParam<Qt::Key> {};

TEST_P(AskKey, AnswersHayir) {
    ui::BoxMessages messages;
    bool opened = false;
    whenBoxOpens([&](QMessageBox& box) {
        opened = true;
        // The key goes to the focused widget, normally the default button, so that Enter triggers
        // it.
        QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
        QTest::keyClick(target, GetParam());
        // A box still open after the key is closed with Yes, which also makes the `EXPECT_FALSE`
        // on the answer fail.
        if (box.isVisible()) {
            ADD_FAILURE() << "the key did not answer";
            box.button(QMessageBox::Yes)->click();
        }
    });
    EXPECT_FALSE(messages.ask(QStringLiteral("Çıkılsın mı?"), QStringLiteral("Çıkış")));
    EXPECT_TRUE(opened);
}

INSTANTIATE_TEST_SUITE_P(Keys, AskKey, ::testing::Values(Qt::Key_Return, Qt::Key_Escape));

TEST(AskBoxTitle, GivenTitleIsShown) {
    ui::BoxMessages messages;
    Seen seen;
    whenBoxOpens([&](QMessageBox& box) {
        seen = look(box);
        box.button(QMessageBox::No)->click();
    });
    messages.ask(QStringLiteral("Çıkılsın mı?"), QStringLiteral("Çıkış"));
    EXPECT_EQ(seen.title, QStringLiteral("Çıkış"));
}

struct Shown {
    ui::MessageService::Kind kind;
    QMessageBox::Icon icon;
    const char* caption;
};

// Prints the caption, so parameterized failures name the kind.
void PrintTo(const Shown& s, std::ostream* os) {
    *os << s.caption;
}

class ShowBox : public ::testing::TestWithParam<Shown> {};

TEST_P(ShowBox, HasOneTamamButtonAndTheKindsCaptionAndIcon) {
    ui::BoxMessages messages;
    Seen seen;
    whenBoxOpens([&](QMessageBox& box) {
        seen = look(box);
        // Clicks the first button if there is one, otherwise closes the box so `show` returns.
        box.buttons().value(0, nullptr) ? box.buttons().first()->click() : box.done(0);
    });
    messages.show(GetParam().kind, QStringLiteral("İşlem tamamlandı."));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.buttonTexts, QStringList{QStringLiteral("Tamam")});
    EXPECT_EQ(seen.text, QStringLiteral("İşlem tamamlandı."));
    EXPECT_EQ(seen.title, QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(seen.icon, GetParam().icon);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowBox,
    ::testing::Values(Shown{ui::MessageService::Kind::Information, QMessageBox::Information, "Bilgi"},
                      Shown{ui::MessageService::Kind::Warning, QMessageBox::Warning, "Dikkat"},
                      Shown{ui::MessageService::Kind::Error, QMessageBox::Critical, "Hata"}));

TEST(ShowBoxTitle, GivenTitleReplacesTheCaption) {
    ui::BoxMessages messages;
    Seen seen;
    whenBoxOpens([&](QMessageBox& box) {
        seen = look(box);
        box.button(QMessageBox::Ok)->click();
    });
    messages.warn(QStringLiteral("Sicil bulunamadı."), QStringLiteral("Arama"));
    EXPECT_EQ(seen.title, QStringLiteral("Arama"));
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(seen.buttonTexts, QStringList{QStringLiteral("Tamam")});
}

} // namespace

// A database failure: the clerk's message in the box, the engine's text only behind "Ayrıntılar",
// whose caption stays Turkish when it is clicked.
TEST(DetailsBox, KeepsTheEnginesTextBehindAyrintilar) {
    ui::BoxMessages messages;
    Seen seen;
    QString details, afterClick;
    bool detailsShownBeforeClick = true;
    whenBoxOpens([&](QMessageBox& box) {
        seen = look(box);
        details = box.detailedText();
        for (QAbstractButton* b : box.buttons())
            if (b->text() == QStringLiteral("Ayrıntılar")) {
                // The details text lives in a `QTextEdit` child that must stay hidden until
                // "Ayrıntılar" is clicked.
                auto* text = box.findChild<QTextEdit*>();
                detailsShownBeforeClick = text && text->isVisible();
                b->click();
                // Lets events pending from the click run before the button's caption is read.
                QApplication::processEvents();
                afterClick = b->text();
            }
        // Closes the box whatever was found, so `error` returns.
        box.done(0);
    });
    messages.error(QStringLiteral("DİKKAT! Veritabanı sunucusu ile bağlantı koptu."),
                   QStringLiteral("Error reading data from the connection."));
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.text, QStringLiteral("DİKKAT! Veritabanı sunucusu ile bağlantı koptu."));
    EXPECT_EQ(seen.title, QStringLiteral("Hata"));
    EXPECT_TRUE(seen.buttonTexts.contains(QStringLiteral("Ayrıntılar")));
    EXPECT_TRUE(seen.buttonTexts.contains(QStringLiteral("Tamam")));
    EXPECT_FALSE(detailsShownBeforeClick);
    EXPECT_EQ(details, QStringLiteral("Error reading data from the connection."));
    EXPECT_EQ(afterClick, QStringLiteral("Ayrıntıları Gizle"));
}
