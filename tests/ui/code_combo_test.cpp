/*
 * Tests `ui::CodeCombo`, whose entries read "code-text". The code is the part before the first
 * dash. `setCode` must select only an entry whose code matches exactly and must clear the
 * selection otherwise. `textOf` returns the part after the code without changing the selection.
 */
#include <support/qt_printers.h>
#include <ui/code_combo.h>

#include <gtest/gtest.h>

namespace {

class CodeCombo : public ::testing::Test {
  protected:
    // "10-On" comes before "1-Evli" so that a code matched by its beginning would be found.
    ui::CodeCombo combo{{QStringLiteral("10-On"), QStringLiteral("1-Evli"), QStringLiteral("2-Bekar"),
                         QStringLiteral("3-Boşanmış-Dul")}};
};

TEST_F(CodeCombo, StartsWithNothingChosen) {
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.code(), QString());
}

// "3-Boşanmış-Dul" shows that only the first dash splits the code from the text.
TEST_F(CodeCombo, CodeIsTheTextBeforeTheFirstDash) {
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.code(), QStringLiteral("1"));
    combo.setCurrentIndex(0);
    EXPECT_EQ(combo.code(), QStringLiteral("10"));
    combo.setCurrentIndex(3);
    EXPECT_EQ(combo.code(), QStringLiteral("3"));
    EXPECT_EQ(ui::CodeCombo::codeOf(QStringLiteral("1-Evli")), QStringLiteral("1"));
    EXPECT_EQ(ui::CodeCombo::codeOf(QStringLiteral("10-On")), QStringLiteral("10"));
}

// "1" must select index 1 even though "10-On" at index 0 also begins with "1".
TEST_F(CodeCombo, SetCodeChoosesTheEntryOfExactlyThatCode) {
    combo.setCode(QStringLiteral("1"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("1-Evli"));
    EXPECT_EQ(combo.code(), QStringLiteral("1"));
    combo.setCode(QStringLiteral("10"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("10-On"));
    EXPECT_EQ(combo.code(), QStringLiteral("10"));
    combo.setCode(QStringLiteral("2"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("2-Bekar"));
}

// An unknown or empty code clears a selection made earlier, rather than leaving it in place.
TEST_F(CodeCombo, UnknownOrEmptyCodeChoosesNothing) {
    combo.setCode(QStringLiteral("2"));
    ASSERT_EQ(combo.code(), QStringLiteral("2"));
    combo.setCode(QStringLiteral("9"));
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.code(), QString());

    combo.setCode(QStringLiteral("2"));
    combo.setCode(QString());
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.code(), QString());

    combo.setCode(QStringLiteral("Evli")); // a text is not a code
    EXPECT_EQ(combo.currentIndex(), -1);
}

// The text keeps any later dashes, and an unknown or empty code gives an empty string.
TEST_F(CodeCombo, TextOfGivesTheTextAfterTheCode) {
    EXPECT_EQ(combo.textOf(QStringLiteral("1")), QStringLiteral("Evli"));
    EXPECT_EQ(combo.textOf(QStringLiteral("10")), QStringLiteral("On"));
    EXPECT_EQ(combo.textOf(QStringLiteral("3")), QStringLiteral("Boşanmış-Dul"));
    EXPECT_EQ(combo.textOf(QStringLiteral("9")), QString());
    EXPECT_EQ(combo.textOf(QString()), QString());
    EXPECT_EQ(combo.currentIndex(), -1) << "textOf does not choose";
}

} // namespace
