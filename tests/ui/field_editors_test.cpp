/*
 * Tests the field editors that guard a work window's input. Number and amount boxes refuse what
 * their column cannot hold, and text is checked against the database's code page. Each refusal is
 * one warning that quotes the field's caption, which is taken from the label beside the field.
 * Each test records messages in a RecordingMessages collector and inspects it after the call. The
 * CheckFields fixture builds a two-tab WorkDialog so checkFields can be shown to refuse the first
 * bad field, focus it and bring its tab forward. fitEditor is tested matching each box to its
 * column's type.
 */
#include "widget_helpers.h"

#include <support/recording_messages.h>
#include <ui/amount_edit.h>
#include <ui/date_edit.h>
#include <ui/field_binding.h>
#include <ui/field_check.h>
#include <ui/number_edit.h>
#include <ui/work_dialog.h>

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Kind = ui::MessageService::Kind;

// ---- Numbers: a value outside the column's range is refused, never wrapped or cut.

struct NumberCase {
    // Used both as the generated test name and by PrintTo in failure output.
    const char* name;
    qint64 minimum, maximum;
    QString typed;
    // The value the edit should read after typing; with nullopt, value() is empty and check() must
    // refuse.
    std::optional<qint64> value; // nullopt: refused
};

// Without this, gtest would print the case as raw bytes; the name alone identifies it.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.name;
}

// Shares its name with the widget, so the widget is always written as ui::NumberEdit inside these
// tests.
class NumberEdit : public ::testing::TestWithParam<NumberCase> {};

// The edit sits in a form row so that its caption comes from the row's label, which the refusal
// must quote.
TEST_P(NumberEdit, AcceptsOnlyNumbersOfItsRangeAndNamesFieldAndLimitsWhenRefusing) {
    const NumberCase& c = GetParam();
    tests::RecordingMessages messages;
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* edit = new ui::NumberEdit(c.minimum, c.maximum, &window);
    form->addRow(QStringLiteral("Alanı (m2)"), edit);
    // Typed key by key, so characters the edit rejects never enter: "-5" with minimum 0 reads 5,
    // and "4a2" reads 42.
    tests::typeText(edit, c.typed);
    EXPECT_EQ(edit->value(), c.value);
    // check() succeeds exactly when a value was read, so a readable value leaves no message
    // behind.
    EXPECT_EQ(edit->check(messages), c.value.has_value());
    if (c.value) {
        EXPECT_TRUE(messages.empty());
    } else {
        // A refused value gives exactly one warning, not one per typed key or per limit.
        ASSERT_EQ(messages.entries().size(), 1u);
        EXPECT_EQ(messages.entries()[0].kind, Kind::Warning);
        EXPECT_EQ(messages.last(),
                  ui::NumberEdit::refusal(QStringLiteral("Alanı (m2)"), c.minimum, c.maximum));
        EXPECT_TRUE(messages.last().contains(QStringLiteral("\"Alanı (m2)\"")));
        // The limit is grouped with a dot, so 32767 shows as "32.767". For any other maximum the
        // || makes this check pass.
        EXPECT_TRUE(messages.last().contains(QStringLiteral("32.767")) || c.maximum != 32767);
        // What was typed stays for the clerk to correct.
        EXPECT_EQ(edit->text(), c.typed);
    }
}

// The limits are kSmallIntMax, whose top is 32767 as SmallIntInRange shows, and kIntegerMax, whose
// top is 2147483647 as IntegerTop shows. One past either top is refused rather than wrapped or
// cut, and so is 0 against a minimum of 1.
INSTANTIATE_TEST_SUITE_P(
    Ranges, NumberEdit,
    ::testing::Values(
        NumberCase{"SmallIntInRange", 0, ui::NumberEdit::kSmallIntMax, QStringLiteral("32767"), 32767},
        NumberCase{"SmallIntAbove", 0, ui::NumberEdit::kSmallIntMax, QStringLiteral("99999"), std::nullopt},
        NumberCase{"SmallIntJustAbove", 0, ui::NumberEdit::kSmallIntMax, QStringLiteral("32768"),
                   std::nullopt},
        NumberCase{"IntegerAbove", 1, ui::NumberEdit::kIntegerMax, QStringLiteral("9999999999"),
                   std::nullopt},
        NumberCase{"IntegerTop", 1, ui::NumberEdit::kIntegerMax, QStringLiteral("2147483647"), 2147483647},
        NumberCase{"BelowMinimum", 1, ui::NumberEdit::kIntegerMax, QStringLiteral("0"), std::nullopt},
        NumberCase{"NoMinusWhereNoneAllowed", 0, 100, QStringLiteral("-5"), 5},
        NumberCase{"LettersNeverEnter", 0, 100, QStringLiteral("4a2"), 42}),
    [](const auto& info) { return std::string(info.param.name); });

// The caption is in double quotes and both limits are grouped with dots, so kIntegerMax reads
// 2.147.483.647.
TEST(NumberEditRefusal, GivesTheLimitsTheTurkishWay) {
    EXPECT_EQ(ui::NumberEdit::refusal(QStringLiteral("Sicil No"), 1, ui::NumberEdit::kIntegerMax),
              QStringLiteral("DİKKAT! \"Sicil No\" alanına 1 ile 2.147.483.647 arasında bir sayı giriniz."));
}

// ---- Amounts: the Turkish way and the plain way.

struct AmountCase {
    QString typed;
    // nullopt means the text cannot be read as an amount.
    std::optional<double> amount;
};

// Prints the typed text, so a failing case shows what the clerk would have typed.
void PrintTo(const AmountCase& c, std::ostream* os) {
    *os << c.typed.toStdString();
}

class AmountParse : public ::testing::TestWithParam<AmountCase> {};

// Presence is asserted first, so the dereference below only runs when both sides hold a value.
TEST_P(AmountParse, ReadsTurkishAndPlainAmounts) {
    const auto got = ui::parseAmount(GetParam().typed);
    ASSERT_EQ(got.has_value(), GetParam().amount.has_value()) << GetParam().typed.toStdString();
    if (got) {
        // A double comparison within a few ulps, since 1250000.05 and 1250.55 cannot be stored
        // exactly.
        EXPECT_DOUBLE_EQ(*got, *GetParam().amount);
    }
}

// A comma is always the decimal mark, with at most two decimals, so "1,255" is refused. A lone dot
// followed by three digits groups thousands ("1.250" is 1250), while one or two digits make it the
// decimal mark ("1250.5"). Groups before a comma must be three digits, so "12.50,5" is refused.
// Two commas, a short group such as "1.25.0", or a bare "." are also refused.
INSTANTIATE_TEST_SUITE_P(Texts, AmountParse,
                         ::testing::Values(AmountCase{QStringLiteral("1.250,50"), 1250.5},
                                           AmountCase{QStringLiteral("700,5"), 700.5},
                                           AmountCase{QStringLiteral("1250.5"), 1250.5},
                                           AmountCase{QStringLiteral("1250.55"), 1250.55},
                                           AmountCase{QStringLiteral("1250"), 1250},
                                           AmountCase{QStringLiteral("1.250"), 1250},
                                           AmountCase{QStringLiteral("1.250.000,05"), 1250000.05},
                                           AmountCase{QStringLiteral(",5"), 0.5},
                                           AmountCase{QStringLiteral("1,255"), std::nullopt},
                                           AmountCase{QStringLiteral("12.50,5"), std::nullopt},
                                           AmountCase{QStringLiteral("1,2,3"), std::nullopt},
                                           AmountCase{QStringLiteral("1.25.0"), std::nullopt},
                                           AmountCase{QStringLiteral("."), std::nullopt}));

// While the clerk types, the text is left as typed. Once focus leaves, the text is rewritten the
// Turkish way with two decimals.
TEST(AmountEdit, TypedAmountKeepsEveryKeystrokeAndReadsBackTheTurkishWay) {
    tests::RecordingMessages messages;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* amount = new ui::AmountEdit(&window);
    auto* next = new QLineEdit(&window);
    layout->addWidget(amount);
    layout->addWidget(next);
    // The window must be active for setFocus and the focus change below to happen at all; the
    // assert stops the test otherwise.
    ASSERT_TRUE(tests::showActive(&window));
    amount->setFocus();
    tests::typeText(amount, QStringLiteral("1.250,50"));
    EXPECT_EQ(amount->text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(amount->value(), 1250.5);
    amount->clear();
    tests::typeText(amount, QStringLiteral("1250.5"));
    // Leaving the box rewrites "1250.5" as "1.250,50"; the value read stays 1250.5.
    next->setFocus();
    EXPECT_EQ(amount->text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(amount->value(), 1250.5);
    // setValue formats directly, so 700.5 shows as "700,50" without any focus change.
    amount->setValue(700.5);
    EXPECT_EQ(amount->text(), QStringLiteral("700,50"));
    // nullopt empties the box, and a blank amount passes check() without a message.
    amount->setValue(std::nullopt);
    EXPECT_TRUE(amount->isBlank());
    EXPECT_TRUE(amount->check(messages));
    EXPECT_TRUE(messages.empty());
}

// "1,255" has three decimals, so no value is read and the warning quotes the form row's label.
TEST(AmountEdit, UnreadableAmountIsRefusedNamingTheField) {
    tests::RecordingMessages messages;
    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* amount = new ui::AmountEdit(&window);
    form->addRow(QStringLiteral("Tahakkuk Tutarı"), amount);
    tests::typeText(amount, QStringLiteral("1,255"));
    EXPECT_FALSE(amount->value());
    EXPECT_FALSE(amount->check(messages));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("\"Tahakkuk Tutarı\"")))
        << messages.last().toStdString();
}

// ---- The code page of the database.

TEST(Cp1254Check, TurkishTextFitsCyrillicAndEmojiDoNot) {
    // Turkish letters and the euro sign fit code page 1254; Cyrillic and emoji have no place in
    // it.
    EXPECT_TRUE(ui::fitsCp1254(QStringLiteral("ĞÜŞİÖÇ ğüşıöç €")));
    EXPECT_FALSE(ui::fitsCp1254(QStringLiteral("Москва")));
    EXPECT_FALSE(ui::fitsCp1254(QStringLiteral("KAFE 😀")));
    tests::RecordingMessages messages;
    // The warning names the field in quotes but never repeats the refused text, as the last check
    // shows.
    EXPECT_FALSE(ui::checkCp1254(QStringLiteral("Москва"), QStringLiteral("İşyeri Ünvanı (Adı)"), messages));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("\"İşyeri Ünvanı (Adı)\"")));
    EXPECT_FALSE(messages.last().contains(QStringLiteral("Москва")));
}

// The caption is looked up when fieldCaption is called, so the order of adding the labels does not
// matter. The label in the same grid row is used even when the field sits inside a nested row
// layout. A leading space and a trailing colon are trimmed: " Mahalle :" gives "Mahalle".
// setFieldCaption overrides any label.
TEST(FieldCaption, ComesFromTheLabelBesideTheField) {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    auto* inGrid = new QLineEdit(&window);
    grid->addWidget(new QLabel(QStringLiteral("Vergi Dairesi / No"), &window), 0, 0);
    auto* row = new QHBoxLayout;
    auto* inRow = new QLineEdit(&window);
    row->addWidget(inRow);
    grid->addLayout(row, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral(" Mahalle :"), &window), 1, 0);
    grid->addWidget(inGrid, 0, 1);
    auto* set = new QLineEdit(&window);
    grid->addWidget(set, 2, 1);
    ui::setFieldCaption(set, QStringLiteral("Makbuz No"));
    EXPECT_EQ(ui::fieldCaption(inGrid), QStringLiteral("Vergi Dairesi / No"));
    EXPECT_EQ(ui::fieldCaption(inRow), QStringLiteral("Mahalle"));
    EXPECT_EQ(ui::fieldCaption(set), QStringLiteral("Makbuz No"));
}

// Polished first, so the style has been applied before the shown text is compared. Four
// characters, two of them non-ASCII, show as exactly four asterisks while text() keeps them.
TEST(PasswordField, ShowsOneAsteriskPerCharacter) {
    QLineEdit field;
    ui::maskAsPassword(&field);
    field.ensurePolished();
    field.setText(QStringLiteral("aÇ1ş"));
    EXPECT_EQ(field.displayText(), QStringLiteral("****"));
    EXPECT_EQ(field.text(), QStringLiteral("aÇ1ş"));
}

// ---- A window's check before its save.

class CheckFields : public ::testing::Test {
  public:
    // Two tabs: name and notes on the first, date, area and a read-only field on the second. The
    // read-only field holds Cyrillic text, yet SoundFieldsPass still passes, so checkFields leaves
    // read-only fields alone. The area is limited to 0..32767.
    void SetUp() override {
        auto* layout = new QVBoxLayout(&dialog);
        auto* pages = new QTabWidget(&dialog);
        layout->addWidget(pages);
        auto* first = new QWidget;
        auto* firstForm = new QFormLayout(first);
        firstForm->addRow(QStringLiteral("Adı"), name);
        firstForm->addRow(QStringLiteral("Açıklama"), notes);
        auto* second = new QWidget;
        auto* secondForm = new QFormLayout(second);
        secondForm->addRow(QStringLiteral("Veriliş Tarihi"), date);
        secondForm->addRow(QStringLiteral("Alanı (m2)"), area);
        secondForm->addRow(QStringLiteral("Salt Okunur"), readOnly);
        readOnly->setReadOnly(true);
        readOnly->setText(QStringLiteral("Москва"));
        pages->addTab(first, QStringLiteral("Bir"));
        pages->addTab(second, QStringLiteral("İki"));
        this->pages = pages;
        area->setRange(0, ui::NumberEdit::kSmallIntMax);
    }
    // Closes the dialog so that no test leaves an open window behind for the next.
    void TearDown() override { dialog.closeWith(0); }

    // Declared before the dialog, which takes it by reference. Members are built in declaration
    // order, so it exists first and is destroyed last.
    tests::RecordingMessages messages;
    ui::WorkDialog dialog{messages};
    // Created without a parent; the addRow calls in SetUp reparent each field into a tab, so the
    // dialog's widget tree deletes them.
    QLineEdit* name = new QLineEdit;
    QPlainTextEdit* notes = new QPlainTextEdit;
    ui::DateEdit* date = new ui::DateEdit;
    ui::NumberEdit* area = new ui::NumberEdit;
    QLineEdit* readOnly = new QLineEdit;
    // Kept so that a test can see which tab is current after a refusal.
    QTabWidget* pages = nullptr;
};

// 28 February 2025 is a real date, 150 is within 0..32767, and an empty name note is allowed.
TEST_F(CheckFields, SoundFieldsPass) {
    ASSERT_TRUE(tests::showActive(&dialog));
    name->setText(QStringLiteral("ŞÜKRÜ IŞIK"));
    date->setDate(QDate(2025, 2, 28));
    area->setText(QStringLiteral("150"));
    EXPECT_TRUE(dialog.checkFields());
    EXPECT_TRUE(messages.empty());
}

// fill puts one bad value in place, text is a part the warning must contain, and field picks the
// widget that should receive focus.
struct Refusal {
    const char* name;
    std::function<void(CheckFields&)> fill;
    QString text; // a part of the message
    std::function<QWidget*(CheckFields&)> field;
};

void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class CheckFieldsRefuses : public CheckFields, public ::testing::WithParamInterface<Refusal> {};

// Focus is first put on the name field, so ending on another field shows that checkFields moved
// it. The current tab must then be the page that holds that field.
TEST_P(CheckFieldsRefuses, WithItsMessageOnTheFieldsPage) {
    ASSERT_TRUE(tests::showActive(&dialog));
    GetParam().fill(*this);
    name->setFocus();
    EXPECT_FALSE(dialog.checkFields());
    // On failure, all recorded messages are shown joined by '|'.
    ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(messages.entries()[0].kind, Kind::Warning);
    EXPECT_TRUE(messages.last().contains(GetParam().text)) << messages.last().toStdString();
    QWidget* field = GetParam().field(*this);
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_TRUE(pages->currentWidget()->isAncestorOf(field));
}

// "31022025" types 31/02/2025, a day February lacks, and "1203" leaves the date half filled. Area
// 99999 exceeds 32.767. Cyrillic in the name and an emoji in the plain-text notes fail the code
// page check. The last two refusals land on the first tab.
INSTANTIATE_TEST_SUITE_P(
    Fields, CheckFieldsRefuses,
    ::testing::Values(
        Refusal{"ImpossibleDate", [](CheckFields& f) { tests::typeText(f.date, QStringLiteral("31022025")); },
                QStringLiteral("DİKKAT! Geçersiz tarih: 31/02/2025"),
                [](CheckFields& f) -> QWidget* { return f.date; }},
        Refusal{"HalfTypedDate", [](CheckFields& f) { tests::typeText(f.date, QStringLiteral("1203")); },
                QStringLiteral("DİKKAT! Geçersiz tarih"), [](CheckFields& f) -> QWidget* { return f.date; }},
        Refusal{"NumberOutOfRange", [](CheckFields& f) { f.area->setText(QStringLiteral("99999")); },
                QStringLiteral("\"Alanı (m2)\" alanına 0 ile 32.767"),
                [](CheckFields& f) -> QWidget* { return f.area; }},
        Refusal{"CyrillicText", [](CheckFields& f) { f.name->setText(QStringLiteral("Иван")); },
                QStringLiteral("\"Adı\" alanında"), [](CheckFields& f) -> QWidget* { return f.name; }},
        Refusal{"EmojiInNotes", [](CheckFields& f) { f.notes->setPlainText(QStringLiteral("iyi 😀")); },
                QStringLiteral("\"Açıklama\" alanında"), [](CheckFields& f) -> QWidget* { return f.notes; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The binding fits the kit's boxes to their columns.

ui::ColumnType column(ui::ColumnType::Kind kind, qint64 maximum = 0, int length = 0) {
    // Only the fields the chosen kind uses matter: maximum for whole numbers and length for text.
    ui::ColumnType t;
    t.kind = kind;
    t.maximum = maximum;
    t.length = length;
    return t;
}

// A whole-number column: the range up to the column's largest, a digit beyond it not taken as
// typed, and a whole text beyond it refused at the save with the field's caption and limits.
TEST(FitEditor, NumberBoxTakesTheColumnsRangeAndTheFieldsCaption) {
    // The box starts wider than its column. With the lowest 32-bit minimum it ends at 0, while a
    // box starting at 1 keeps 1.
    struct Case {
        const char* name;
        qint64 boxMinimum, columnMaximum, minimum;
        QString whole;
    } const cases[] = {
        {"SmallInt", ui::NumberEdit::kIntegerMin, ui::NumberEdit::kSmallIntMax, 0, QStringLiteral("99999")},
        {"IntegerFromOne", 1, ui::NumberEdit::kIntegerMax, 1, QStringLiteral("9999999999")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tests::RecordingMessages messages;
        QWidget window;
        auto* form = new QFormLayout(&window);
        auto* box = new ui::NumberEdit(&window);
        // The box's maximum is set to the 32-bit top, so any narrower maximum seen below comes
        // from fitEditor.
        box->setRange(c.boxMinimum, ui::NumberEdit::kIntegerMax);
        form->addRow(QStringLiteral("Alanı (m2)"), box);
        // The maximum is taken from the column, replacing the box's own.
        ui::fitEditor(box, column(ui::ColumnType::Kind::Integer, c.columnMaximum));
        EXPECT_EQ(box->minimum(), c.minimum);
        EXPECT_EQ(box->maximum(), c.columnMaximum);
        // Twelve nines typed key by key: the digits that would pass the column's maximum are not
        // taken, yet the text is not emptied.
        tests::typeText(box, QString(12, QLatin1Char('9')));
        EXPECT_LE(box->text().toLongLong(), c.columnMaximum);
        EXPECT_FALSE(box->text().isEmpty());
        // setText bypasses typing, so a whole out-of-range text reaches check() as it would when
        // pasted.
        box->setText(c.whole);
        EXPECT_FALSE(box->check(messages));
        EXPECT_EQ(messages.texts(), QStringList{ui::NumberEdit::refusal(QStringLiteral("Alanı (m2)"),
                                                                        c.minimum, c.columnMaximum)});
        // The refused text is left in the box.
        EXPECT_EQ(box->text(), c.whole) << "kept for the clerk to correct";
    }
}

TEST(FitEditor, AmountBoxReadsTurkishAmountsOfADecimalColumn) {
    // Both decimal and floating columns take an amount box that reads the Turkish way.
    for (const ui::ColumnType::Kind kind : {ui::ColumnType::Kind::Decimal, ui::ColumnType::Kind::Float}) {
        ui::AmountEdit box;
        ui::fitEditor(&box, column(kind));
        box.setText(QStringLiteral("1.250,50"));
        EXPECT_EQ(box.value(), std::optional<double>(1250.5));
    }
}

// A box that cannot hold what its column stores is a fault of the window, found when it is fitted.
TEST(FitEditor, APlainBoxOnANumberOrDateColumnIsRefused) {
    using K = ui::ColumnType::Kind;
    // A plain line edit is refused on number, decimal and date columns, and a number box is
    // refused on a text column, each with a logic_error at fit time. A plain box on a text column
    // is accepted and limited to the column's length of 10.
    QLineEdit plain;
    ui::NumberEdit number;
    ui::DateEdit date;
    EXPECT_THROW(ui::fitEditor(&plain, column(K::Integer, 32767)), std::logic_error);
    EXPECT_THROW(ui::fitEditor(&plain, column(K::Decimal)), std::logic_error);
    EXPECT_THROW(ui::fitEditor(&plain, column(K::Date)), std::logic_error);
    EXPECT_THROW(ui::fitEditor(&number, column(K::Text, 0, 10)), std::logic_error);
    EXPECT_NO_THROW(ui::fitEditor(&date, column(K::Date)));
    EXPECT_NO_THROW(ui::fitEditor(&plain, column(K::Text, 0, 10)));
    EXPECT_EQ(plain.maxLength(), 10);
}

} // namespace
