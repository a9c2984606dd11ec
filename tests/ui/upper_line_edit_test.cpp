/*
 * Checks that UpperLineEdit turns typed text into Turkish capitals: "i" becomes "İ", "ı" becomes
 * "I", and accented letters keep their accents. This holds whether the text comes from
 * tests::typeText or from QTest::keyClicks. The cursor stays just after what was typed. The first
 * test shows a plain QLineEdit keeps the letters as typed, so the capitals come from the widget.
 */
#include "widget_helpers.h"

#include <support/qt_printers.h>
#include <ui/upper_line_edit.h>

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

TEST(TypingHelper, DeliversTurkishLettersUnchangedToAPlainField) {
    // Guards the test below: the capitals must come from UpperLineEdit, not from the typing.
    QLineEdit plain;
    tests::typeText(&plain, QStringLiteral("istanbul ılık çiğdem"));
    EXPECT_EQ(plain.text(), QStringLiteral("istanbul ılık çiğdem"));
}

TEST(UpperLineEdit, TypedTextBecomesTurkishCapitals) {
    ui::UpperLineEdit edit;
    tests::typeText(&edit, QStringLiteral("istanbul ılık çiğdem"));
    EXPECT_EQ(edit.text(), QStringLiteral("İSTANBUL ILIK ÇİĞDEM"));
    // The cursor ends after the last capital, so converting the text does not move it back to the
    // start.
    EXPECT_EQ(edit.cursorPosition(), edit.text().size());
}

TEST(UpperLineEdit, AsciiTypedWithKeyClicksBecomesCapitals) {
    ui::UpperLineEdit edit;
    // keyClicks only sends ASCII here, yet "i" still becomes "İ", so the Turkish rule also applies
    // to plain ASCII input.
    QTest::keyClicks(&edit, QStringLiteral("izmir mah. 5"));
    EXPECT_EQ(edit.text(), QStringLiteral("İZMİR MAH. 5"));
}

TEST(UpperLineEdit, TypingInTheMiddleKeepsTheCursorThere) {
    ui::UpperLineEdit edit;
    edit.setText(QStringLiteral("ANKARA"));
    edit.setCursorPosition(3);
    tests::typeText(&edit, QStringLiteral("ı"));
    // "ı" typed at position 3 of ANKARA goes in between K and A as "I", giving ANKIARA, and the
    // cursor moves to 4.
    EXPECT_EQ(edit.text(), QStringLiteral("ANKIARA"));
    EXPECT_EQ(edit.cursorPosition(), 4);
    tests::typeText(&edit, QStringLiteral("i"));
    EXPECT_EQ(edit.text(), QStringLiteral("ANKIİARA"));
    EXPECT_EQ(edit.cursorPosition(), 5);

    edit.setCursorPosition(0);
    tests::typeText(&edit, QStringLiteral("ş"));
    EXPECT_EQ(edit.text(), QStringLiteral("ŞANKIİARA"));
    EXPECT_EQ(edit.cursorPosition(), 1);
}

} // namespace
