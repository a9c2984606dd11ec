/*
 * Tests ui::WorkDialog: closing, keys and error handling. The fixture lays out two line edits and
 * a default button that counts its presses, sends messages to a RecordingMessages, and spies on
 * finished. The window closes only through closeWith or a command that calls it: the close box,
 * reject() and an unbound Esc leave it open. Bound commands are run by their keys, buttons or
 * runCommand, and failures become one Error message. Enter moves to the next field except on
 * buttons, list grids and multi-line text, and Esc with an open popup closes only the popup.
 */
#include "widget_helpers.h"

#include <db/db_error.h>
#include <support/recording_messages.h>
#include <ui/list_grid.h>
#include <ui/work_dialog.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using Kind = ui::MessageService::Kind;

// A work window with two fields and a default button that counts its presses.
class WorkDialog : public ::testing::Test {
  protected:
    // The widgets are made in member initialisers with the dialog as parent, so here they only
    // need laying out. The click counter lets tests prove Enter never presses the default button.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(button);
        button->setDefault(true);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonPresses; });
    }
    // closeWith is used because, as the tests below show, close() and reject() leave the window
    // visible.
    void TearDown() override { dialog.closeWith(0); }

    // Shows the window and puts the cursor in the first field.
    void open() {
        // A failed ASSERT returns only from open(), not from the test. The focus check makes sure
        // keys sent to first reach a focused field.
        ASSERT_TRUE(tests::showActive(&dialog));
        first->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), first);
    }

    // Declared before dialog because dialog takes it by reference, and members are built in
    // declaration order.
    tests::RecordingMessages messages;
    ui::WorkDialog dialog{messages};
    QLineEdit* first = new QLineEdit(&dialog);
    QLineEdit* second = new QLineEdit(&dialog);
    QPushButton* button = new QPushButton(QStringLiteral("Kaydet"), &dialog);
    int buttonPresses = 0;
    // Each finished emission is recorded, and its first argument is the result code, read as
    // at(0).at(0).
    QSignalSpy finished{&dialog, &QDialog::finished};
};

TEST_F(WorkDialog, CloseBoxIsRefusedWithoutPermission) {
    open();
    // A freshly shown window starts without close permission, so close() returns false.
    EXPECT_FALSE(dialog.closePermission());
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    // The same through the window system, as the title bar's close box does it.
    dialog.windowHandle()->close();
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 0);
}

// With no command bound to Esc, reject() and Esc leave the window open, whether Esc is sent to a
// field or to the dialog itself.
TEST_F(WorkDialog, RejectAndEscDoNothingWithoutABoundCommand) {
    open();
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(WorkDialog, EscRunsTheCommandBoundToIt) {
    int runs = 0;
    dialog.bindCommand(QStringLiteral("Vazgeç"), QKeySequence(Qt::Key_Escape), [&] {
        ++runs;
        // The bound command closes the window itself, so finished carries Rejected only because of
        // this call.
        dialog.closeWith(QDialog::Rejected);
    });
    open();
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

TEST_F(WorkDialog, CloseWithClosesWithTheResult) {
    open();
    dialog.closeWith(1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), 1);
}

// Permission does not carry over: after a closeWith, the second showing again refuses close() and
// reject(), and finished stays at the first closing's count.
TEST_F(WorkDialog, EachShowingStartsWithoutPermission) {
    open();
    dialog.closeWith(1);
    ASSERT_FALSE(dialog.isVisible());
    open();
    EXPECT_FALSE(dialog.closePermission());
    EXPECT_FALSE(dialog.close());
    dialog.reject();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(WorkDialog, BoundKeyWorksInAChildField) {
    int runs = 0;
    // bindCommand returns the QAction it makes and lists it in commandMenu(). Its shortcut reaches
    // the command from either field.
    QAction* action =
        dialog.bindCommand(QStringLiteral("Listele"), QKeySequence(Qt::Key_F5), [&] { ++runs; });
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(dialog.commandMenu()->actions().contains(action));
    open();
    QTest::keyClick(first, Qt::Key_F5);
    EXPECT_EQ(runs, 1);
    second->setFocus();
    QTest::keyClick(second, Qt::Key_F5);
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(messages.empty());
}

// A DbError thrown by a key-bound command is caught and turned into a single Error message
// carrying the exception's text.
TEST_F(WorkDialog, FailingBoundCommandShowsItsErrorAndTheWindowStays) {
    dialog.bindCommand(QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F2), [] {
        throw db::DbError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    });
    open();
    QTest::keyClick(first, Qt::Key_F2);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].kind, Kind::Error);
    EXPECT_EQ(messages.last(), QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    EXPECT_TRUE(dialog.isVisible());
}

// Enter on the main keyboard and on the number pad (which carries the keypad modifier).
struct EnterKey {
    // key and modifiers go straight to QTest::keyClick; name labels the instance.
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Lets gtest print only the name in failure output instead of the raw bytes of the struct.
void PrintTo(const EnterKey& k, std::ostream* os) {
    *os << k.name;
}

class EnterInAField : public WorkDialog, public ::testing::WithParamInterface<EnterKey> {};

// For both Enter keys, focus moves from first to second, the default button is not pressed and the
// dialog does not finish.
TEST_P(EnterInAField, MovesToTheNextFieldAndNeverPressesTheDefaultButton) {
    open();
    QTest::keyClick(first, GetParam().key, GetParam().modifiers);
    EXPECT_EQ(QApplication::focusWidget(), second);
    EXPECT_EQ(buttonPresses, 0);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(finished.count(), 0);
}

// The last argument names each instance after its parameter, giving
// Keys/EnterInAField.<test>/Return and .../KeypadEnter.
INSTANTIATE_TEST_SUITE_P(Keys, EnterInAField,
                         ::testing::Values(EnterKey{Qt::Key_Return, Qt::NoModifier, "Return"},
                                           EnterKey{Qt::Key_Enter, Qt::KeypadModifier, "KeypadEnter"}),
                         [](const auto& info) { return std::string(info.param.name); });

// On a check box, Return moves focus along the tab order and presses no button. The test also
// expects the button made default in SetUp to report isDefault() false.
TEST_F(WorkDialog, EnterOnACheckBoxMovesOnAndPressesNoOtherButton) {
    auto* check = new QCheckBox(QStringLiteral("Yılı Yaz"), &dialog);
    auto* after = new QLineEdit(&dialog);
    dialog.layout()->addWidget(check);
    dialog.layout()->addWidget(after);
    // Puts after right after check in the tab order, so the expected focus target after Return is
    // fixed.
    QWidget::setTabOrder(check, after);
    open();
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Return);
    EXPECT_EQ(buttonPresses, 0);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_FALSE(button->isDefault());
    EXPECT_TRUE(dialog.isVisible());
}

// Return on a focused push button clicks only that button, never the dialog's default one.
TEST_F(WorkDialog, EnterOnAFocusedButtonPressesThatButtonOnly) {
    auto* other = new QPushButton(QStringLiteral("Diğer"), &dialog);
    dialog.layout()->addWidget(other);
    int otherPresses = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherPresses; });
    open();
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(otherPresses, 1);
    EXPECT_EQ(buttonPresses, 0);
}

// After setUpListGrid, Return on the current row emits doubleClicked for that row instead of
// reaching the default button. Row 1 is chosen so that a signal for the wrong row, such as row 0,
// would fail the check.
TEST_F(WorkDialog, EnterInAListGridOpensTheRowAsADoubleClick) {
    QStandardItemModel model(3, 1);
    for (int r = 0; r < 3; ++r)
        model.setItem(r, 0, new QStandardItem(QString::number(r)));
    auto* grid = new QTableView(&dialog);
    grid->setModel(&model);
    ui::setUpListGrid(grid);
    dialog.layout()->addWidget(grid);
    QSignalSpy opened(grid, &QAbstractItemView::doubleClicked);
    open();
    grid->setFocus();
    grid->setCurrentIndex(model.index(1, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(opened.count(), 1);
    EXPECT_EQ(opened.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(buttonPresses, 0);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(WorkDialog, EscWithAnOpenDropDownClosesOnlyTheDropDown) {
    int exits = 0;
    dialog.bindCommand(QStringLiteral("Çıkış"), QKeySequence(Qt::Key_Escape), [&] {
        ++exits;
        dialog.closeWith(QDialog::Rejected);
    });
    auto* combo = new QComboBox(&dialog);
    combo->addItems({QStringLiteral("TÜMÜ"), QStringLiteral("2025"), QStringLiteral("2024")});
    dialog.layout()->addWidget(combo);
    open();
    combo->setFocus();
    combo->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Through the window system, as a key from the keyboard comes: the shortcuts are tried first.
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(dialog.isVisible());
    // Closed list: Esc is the window's again.
    ASSERT_TRUE(tests::showActive(&dialog));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Escape);
    EXPECT_EQ(exits, 1);
}

TEST_F(WorkDialog, EscWithAnOpenMenuClosesOnlyTheMenu) {
    int exits = 0;
    dialog.bindCommand(QStringLiteral("Çıkış"), QKeySequence(Qt::Key_Escape), [&] { ++exits; });
    QMenu menu(&dialog);
    menu.addAction(QStringLiteral("Genel İşyeri"));
    open();
    menu.popup(dialog.mapToGlobal(QPoint(10, 10)));
    // Waiting for exposure gives the menu a window handle that can receive the key.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    QTest::keyClick(menu.windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(dialog.isVisible());
}

// The first row of pixels of a widget as painted: ink there means that something was cut at the top.
bool inkOnTopRow(QWidget* w) {
    // The background is sampled at the right edge, halfway down, taken to be empty. For a 60×20
    // label that is pixel (59,10). Any other colour in row 0 counts as ink.
    const QImage image = w->grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() / 2);
    for (int y = 0; y < 1; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background) return true;
    return false;
}

// Captions with accented capitals sit in a grid with no vertical spacing above line edits. None
// may show ink on its top row, which would mean an accent was cut off.
TEST(WorkDialogText, CaptionsWithTurkishCapitalsKeepTheirAccents) {
    tests::RecordingMessages messages;
    ui::WorkDialog dialog(messages);
    auto* grid = new QGridLayout(&dialog);
    grid->setVerticalSpacing(0);
    QList<QLabel*> captions;
    for (const QString& text :
         {QStringLiteral(" Ünvanı"), QStringLiteral("İŞYERİ"), QStringLiteral("ŞÜKRÜ ĞÖÇ")}) {
        auto* l = new QLabel(text, &dialog);
        // captions.size() is read before the append, so the labels land in columns 0, 1 and 2.
        grid->addWidget(l, 0, int(captions.size()));
        captions << l;
    }
    for (int c = 0; c < captions.size(); ++c)
        grid->addWidget(new QLineEdit(&dialog), 1, c);
    ASSERT_TRUE(tests::showActive(&dialog));
    for (QLabel* l : captions)
        EXPECT_FALSE(inkOnTopRow(l)) << l->text().toStdString() << " is cut at the top";
    dialog.closeWith(0);
}

// Unlike single-line fields, Return in a QPlainTextEdit inserts a newline and keeps focus there.
TEST(WorkDialogText, EnterInAMultiLineFieldStartsANewLine) {
    tests::RecordingMessages messages;
    ui::WorkDialog dialog(messages);
    auto* layout = new QVBoxLayout(&dialog);
    auto* notes = new QPlainTextEdit(&dialog);
    auto* next = new QLineEdit(&dialog);
    layout->addWidget(notes);
    layout->addWidget(next);
    ASSERT_TRUE(tests::showActive(&dialog));
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("a"));
    QTest::keyClick(notes, Qt::Key_Return);
    QTest::keyClicks(notes, QStringLiteral("b"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("a\nb"));
    EXPECT_EQ(QApplication::focusWidget(), notes);
    dialog.closeWith(0);
}

// A command's failure: what it throws and the text the user must see.
struct Failure {
    // command is handed to runCommand; text is the message expected, equal to what was thrown.
    const char* name;
    std::function<void()> command;
    QString text;
};

void PrintTo(const Failure& f, std::ostream* os) {
    *os << f.name;
}

class FailingCommand : public WorkDialog, public ::testing::WithParamInterface<Failure> {};

// runCommand returns false when the command throws. It records exactly one Error, not a question,
// with the thrown text, and leaves the window open without close permission.
TEST_P(FailingCommand, ShowsItsTextOnceAsAnErrorAndTheWindowStaysOpen) {
    open();
    EXPECT_FALSE(dialog.runCommand(GetParam().command));
    // On failure, all recorded texts are printed joined by "|", so extra messages can be seen.
    ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.entries()[0].kind, Kind::Error);
    EXPECT_FALSE(messages.entries()[0].question);
    EXPECT_EQ(messages.last(), GetParam().text);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.closePermission());
    EXPECT_EQ(finished.count(), 0);
}

// Covers a DbError and a std::runtime_error; the runtime_error's narrow what() text must come back
// with its Turkish letters intact.
INSTANTIATE_TEST_SUITE_P(
    Errors, FailingCommand,
    ::testing::Values(Failure{"DbError", [] { throw db::DbError(QStringLiteral("Kayıt kilitli: İŞYERİ")); },
                              QStringLiteral("Kayıt kilitli: İŞYERİ")},
                      Failure{"RuntimeError", [] { throw std::runtime_error("Dosya açılamadı"); },
                              QStringLiteral("Dosya açılamadı")}),
    [](const auto& info) { return std::string(info.param.name); });

// A command that returns normally makes runCommand return true, runs once and shows no message.
TEST_F(WorkDialog, SucceedingCommandShowsNothing) {
    open();
    int runs = 0;
    EXPECT_TRUE(dialog.runCommand([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messages.empty());
}

} // namespace

namespace {

// A command's button, key and action are one: the button follows the action's state, and both
// go through the window's error boundary.
TEST_F(WorkDialog, CommandButtonFollowsItsActionAndRunsThroughTheBoundary) {
    int runs = 0;
    bool fail = false;
    // commandButton makes a button bound to an action that command() can later find by the same
    // caption.
    QPushButton* save = dialog.commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [&] {
        ++runs;
        if (fail) throw db::DbError(QStringLiteral("string right truncation"));
    });
    dialog.layout()->addWidget(save);
    open();
    QAction* action = dialog.command(QStringLiteral("F5-Kayıt"));
    ASSERT_NE(action, nullptr);
    // The test expects autoDefault off on a command button.
    EXPECT_FALSE(save->autoDefault());

    save->click();
    QTest::keyClick(first, Qt::Key_F5);
    // The click and the F5 key each run the command once.
    EXPECT_EQ(runs, 2);

    // Disabling the action disables the button too, and neither the click nor the key runs the
    // command.
    action->setEnabled(false);
    EXPECT_FALSE(save->isEnabled());
    save->click();
    QTest::keyClick(first, Qt::Key_F5);
    EXPECT_EQ(runs, 2) << "neither the button nor the key runs a switched-off command";

    action->setEnabled(true);
    EXPECT_TRUE(save->isEnabled());
    // Hiding and showing the action hides and shows the button, and it stays enabled.
    action->setVisible(false);
    EXPECT_FALSE(save->isVisible());
    action->setVisible(true);
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(save->isEnabled());

    // A throw from a button click goes to the messages just as one from a key does.
    fail = true;
    save->click();
    EXPECT_EQ(messages.last(), QStringLiteral("string right truncation"));
    EXPECT_TRUE(dialog.isVisible()) << "a failed command leaves the window open";
}

} // namespace
