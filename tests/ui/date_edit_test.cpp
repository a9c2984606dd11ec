/*
 * Tests `ui::DateEdit`, a masked line edit shown as "__/__/____" that holds day, month and year,
 * and the free function `parseMaskedDate`. The typed cases use a real, active window with a second
 * line edit, so that focus can be moved away before `check` runs. `check` must pass silently for a
 * blank box or a real date. For an impossible date it must record one warning naming the shown
 * text, put the focus back into the date box and leave the text for correcting.
 * `RecordingMessages` collects what would have been shown.
 */
#include "widget_helpers.h"

#include <support/recording_messages.h>
#include <ui/date_edit.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Kind = ui::MessageService::Kind;

// A blank box is not an error: `check` passes it without any message.
TEST(DateEdit, EmptyMaskIsBlankAndHasNoDate) {
    tests::RecordingMessages messages;
    ui::DateEdit edit;
    EXPECT_EQ(edit.displayText(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(edit.isBlank());
    EXPECT_FALSE(edit.date().has_value());
    EXPECT_TRUE(edit.check(messages));
    EXPECT_TRUE(messages.empty());
}

TEST(DateEdit, SetDateAndClearDateRoundTrip) {
    ui::DateEdit edit;
    edit.setDate(QDate(2026, 12, 8));
    // Day and month are zero-padded: 8 December 2026 shows as "08/12/2026".
    EXPECT_EQ(edit.displayText(), QStringLiteral("08/12/2026"));
    EXPECT_FALSE(edit.isBlank());
    EXPECT_EQ(edit.date(), QDate(2026, 12, 8));

    edit.setDate(QDate(2024, 2, 29));
    EXPECT_EQ(edit.date(), QDate(2024, 2, 29));

    edit.clearDate();
    EXPECT_TRUE(edit.isBlank());
    EXPECT_FALSE(edit.date().has_value());
    EXPECT_EQ(edit.displayText(), QStringLiteral("__/__/____"));

    edit.setDate(QDate(2001, 1, 1));
    edit.setDate(QDate()); // an invalid date clears the box
    EXPECT_TRUE(edit.isBlank());
    EXPECT_FALSE(edit.date().has_value());
}

// What is typed into the box (day, month, year) and the date it must give; an invalid
// expected date means the box holds no date and check() must refuse it.
struct Typed {
    const char* keys;
    QDate expected;
};

void PrintTo(const Typed& t, std::ostream* os) {
    *os << '"' << t.keys << "\" -> "
        << (t.expected.isValid() ? t.expected.toString(Qt::ISODate).toStdString() : std::string("no date"));
}

class TypedDate : public ::testing::TestWithParam<Typed> {
  protected:
    // The window must be shown and active for the key clicks to reach the focused box. Typing
    // happens once in `SetUp`, so both tests see the same text.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        ASSERT_TRUE(tests::showActive(&window));
        edit->setFocus();
        QTest::keyClicks(edit, QString::fromLatin1(GetParam().keys));
    }

    // `window` is declared before `edit` and `other` because their initializers use its address
    // and members are built in declaration order; the window, as parent, deletes both.
    QWidget window;
    ui::DateEdit* edit = new ui::DateEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    tests::RecordingMessages messages;
};

TEST_P(TypedDate, GivesTheDateOrNone) {
    const QDate expected = GetParam().expected;
    // Even an impossible date leaves text in the box, so it is never blank after typing.
    EXPECT_FALSE(edit->isBlank()) << edit->displayText().toStdString();
    if (expected.isValid()) {
        EXPECT_EQ(edit->date(), expected) << edit->displayText().toStdString();
        // The mask takes it as complete, so that leaving the box or Enter finishes the editing.
        EXPECT_TRUE(edit->hasAcceptableInput()) << edit->displayText().toStdString();
    } else
        EXPECT_FALSE(edit->date().has_value()) << edit->displayText().toStdString();
}

TEST_P(TypedDate, CheckRefusesOnlyImpossibleDates) {
    // Focus is moved away first, so the test can observe `check` bringing it back into the date
    // box.
    other->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), other);
    const QString shown = edit->displayText();

    const bool ok = edit->check(messages);

    if (GetParam().expected.isValid()) {
        EXPECT_TRUE(ok);
        EXPECT_TRUE(messages.empty()) << messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), other);
        return;
    }
    EXPECT_FALSE(ok);
    ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(messages.entries()[0].kind, Kind::Warning);
    EXPECT_FALSE(messages.entries()[0].question);
    // For "31/02/2026", the warning must include "31/02/2026" exactly as displayed.
    EXPECT_TRUE(messages.last().contains(shown)) << messages.last().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the cursor goes back into the date box";
    EXPECT_EQ(edit->displayText(), shown) << "the wrong date stays for correcting";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDate,
    ::testing::Values(Typed{"08122026", QDate(2026, 12, 8)},    // digits only, the mask adds the slashes
                      Typed{"08/12/2026", QDate(2026, 12, 8)},  // with the slashes typed
                      Typed{"8/12/2026", QDate(2026, 12, 8)},   // one-digit day
                      Typed{"1/2/2026", QDate(2026, 2, 1)},     // one-digit day and month
                      Typed{"31/12/1999", QDate(1999, 12, 31)}, //
                      Typed{"29/02/2024", QDate(2024, 2, 29)},  // leap year
                      Typed{"29/02/2000", QDate(2000, 2, 29)},  // leap year by the 400 rule
                      Typed{"31/02/2026", QDate()},             // February has no 31st
                      Typed{"29/02/2025", QDate()},             // not a leap year
                      Typed{"29/02/1900", QDate()},             // not a leap year by the 100 rule
                      Typed{"31/04/2026", QDate()},             // April has 30 days
                      Typed{"00/12/2026", QDate()},             // no day 0
                      Typed{"12/13/2026", QDate()},             // no month 13
                      Typed{"12/3/20", QDate()}));              // year incomplete

// Raw box text in which a blank digit may be '_' or a space.
struct Masked {
    const char* text;
    QDate expected;
};

void PrintTo(const Masked& m, std::ostream* os) {
    *os << '"' << m.text << '"';
}

class ParseMaskedDate : public ::testing::TestWithParam<Masked> {};

TEST_P(ParseMaskedDate, ReadsDayMonthYear) {
    const auto d = ui::parseMaskedDate(QString::fromUtf8(GetParam().text));
    if (GetParam().expected.isValid())
        EXPECT_EQ(d, GetParam().expected);
    else
        EXPECT_FALSE(d.has_value()) << d->toString(Qt::ISODate).toStdString();
}

// A single-digit day may sit on either side of its blank. An extra year digit, dots as separators
// or a missing year are refused.
INSTANTIATE_TEST_SUITE_P(Cases, ParseMaskedDate,
                         ::testing::Values(Masked{"08/12/2026", QDate(2026, 12, 8)},
                                           Masked{"8_/12/2026", QDate(2026, 12, 8)},
                                           Masked{"_8/12/2026", QDate(2026, 12, 8)},
                                           Masked{" 8/ 1/2026", QDate(2026, 1, 8)}, // blanks as spaces
                                           Masked{"29/02/2024", QDate(2024, 2, 29)},
                                           Masked{"31/02/2026", QDate()}, Masked{"29/02/2025", QDate()},
                                           Masked{"__/__/____", QDate()}, Masked{"12/__/2026", QDate()},
                                           Masked{"__/12/2026", QDate()}, Masked{"12/03/20__", QDate()},
                                           Masked{"12/03/20266", QDate()}, Masked{"08.12.2026", QDate()},
                                           Masked{"08/12", QDate()}, Masked{"", QDate()}));

} // namespace
