/*
 * Drives the workplace-type form TFRMISYERI over table ISTUR, whose rows hold a code ISKOD, a name
 * ISTUR and an amount THK, through its RecordGrid. Each test sets a mode before show: Maintain
 * edits the list, New opens on a fresh row, and Pick closes on a double-click and reports the row
 * through chosen and chosenName. The tests expect a successful save or pick to leave the mode at
 * New and new codes to be the highest code plus one. Failures are expected to reach the shared
 * messages service while the form stays open. The last test makes two connections compute the same
 * code.
 */
#include <db/statements.h>
#include <definitions/record_grid.h>
#include <definitions/workplace_types_form.h>
#include <support/database_fixture.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <ui/widget_helpers.h>

namespace {

using definitions::RecordGrid;
using definitions::TFRMISYERI;

// Demonstration types in name order: BAKKAL(1), BERBER(3), FIRIN...(2), KAHVEHANE(8),
// KIRTASİYE(6), KUAFÖR...(4), LOKANTA(5), OTO...(7); licences use 1, 3, 4, 5, 7.
class WorkplaceTypes : public tests::DemoDatabaseTest {
  protected:
    void SetUp() override {
        tests::DemoDatabaseTest::SetUp();
        form = std::make_unique<TFRMISYERI>(*context, QStringLiteral("TFRMISYERI"));
    }
    // The form goes first, since it was built on the context the base tears down.
    void TearDown() override {
        form.reset();
        tests::DemoDatabaseTest::TearDown();
    }
    // Starts a new row through "Ekle" and types `name` into it.
    void addRow(TFRMISYERI& f, const QString& name) {
        // The button must read "Ekle", meaning no row is being added; otherwise toggleAdd would
        // cancel instead.
        ASSERT_EQ(f.addButton()->text(), QStringLiteral("Ekle"));
        f.toggleAdd();
        const int row = f.list()->currentRecord();
        ASSERT_EQ(f.list()->rowState(row), RecordGrid::RowState::Inserted);
        // Column 0 holds the name and column 1 the amount.
        f.list()->setValue(row, 0, name);
    }
    QString currentName(TFRMISYERI& f) { return f.list()->value(f.list()->currentRecord(), 0).toString(); }

    std::unique_ptr<TFRMISYERI> form;
};

class EmptyWorkplaceTypes : public tests::DatabaseTest {};

TEST_F(EmptyWorkplaceTypes, FirstTypeGetsOneAndADeletedHighestCodeIsGivenAgain) {
    // The table must start empty for the codes below to be 1 and 2.
    ASSERT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISTUR")).toInt(), 0);
    TFRMISYERI f(*context, QStringLiteral("TFRMISYERI"));
    for (const char* name : {"MANAV", "EKMEK FIRINI"}) {
        f.setMode(TFRMISYERI::Mode::Maintain); // the caller sets the mode before each opening
        f.show();
        f.toggleAdd();
        f.list()->setValue(f.list()->currentRecord(), 0, QString::fromUtf8(name));
        f.list()->setValue(f.list()->currentRecord(), 1, 125.5);
        f.save();
    }
    EXPECT_TRUE(messages.empty()) << messages.texts().join("\n").toStdString();
    // On an empty table the first code is 1, and the next is the highest plus one, 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISKOD FROM ISTUR WHERE ISTUR='MANAV'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISKOD FROM ISTUR WHERE ISTUR='EKMEK FIRINI'")).toInt(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT THK FROM ISTUR WHERE ISKOD=2")).toDouble(), 125.5);
    EXPECT_EQ(f.mode(), TFRMISYERI::Mode::New);
    // chosen gives the code of the row under the cursor after the save.
    EXPECT_EQ(f.chosen(), std::optional<int>(2)) << "the code of the row under the cursor";

    f.setMode(TFRMISYERI::Mode::Maintain);
    f.show();
    // rowOf maps a code to its grid row.
    f.list()->setCurrentRecord(f.list()->rowOf(2));
    // answer(true) makes the next confirmation a yes.
    messages.answer(true);
    f.deleteRecord();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISTUR")).toInt(), 1);
    f.toggleAdd();
    f.list()->setValue(f.list()->currentRecord(), 0, QStringLiteral("SIMIT FIRINI"));
    f.save();
    // Deleting code 2 leaves 1 as the highest, so 2 is given again: codes follow the highest
    // remaining code, not a counter.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISKOD FROM ISTUR WHERE ISTUR='SIMIT FIRINI'")).toInt(), 2);
}

// The amount typed into the grid's editor, key by key, and what is stored.
struct TypedAmount {
    // Also the test's name, through the name generator below and PrintTo.
    const char* name;
    QString typed;
    std::optional<double> stored; // nullopt: refused, nothing stored
};

void PrintTo(const TypedAmount& a, std::ostream* os) {
    *os << a.name;
}

class WorkplaceTypeAmounts : public WorkplaceTypes, public ::testing::WithParamInterface<TypedAmount> {};

TEST_P(WorkplaceTypeAmounts, AreReadTheTurkishWay) {
    const TypedAmount& a = GetParam();
    form->setMode(TFRMISYERI::Mode::Maintain);
    ASSERT_TRUE(tests::showActive(form.get()));
    addRow(*form, QStringLiteral("ÇİÇEKÇİ"));
    RecordGrid* g = form->list();
    const int row = g->currentRecord();
    g->setCurrentCell(row, 1);
    // Editing opens a QLineEdit in the grid's viewport, which openEditor finds.
    g->editItem(g->item(row, 1));
    auto* editor = tests::openEditor<QLineEdit>(g->viewport());
    ASSERT_NE(editor, nullptr);
    editor->clear();
    editor->insert(a.typed);
    // Fails if the editor drops any character as it is typed, such as a second separator.
    EXPECT_EQ(editor->text(), a.typed) << "every keystroke stays";
    // The save runs inside runCommand, as in the collision test, where a failing save is checked
    // through messages.
    form->runCommand([&] { form->save(); });
    const QVariant stored = scalar(QStringLiteral("SELECT THK FROM ISTUR WHERE ISTUR='ÇİÇEKÇİ'"));
    if (a.stored) {
        EXPECT_TRUE(messages.empty()) << messages.texts().join("|").toStdString();
        EXPECT_DOUBLE_EQ(stored.toDouble(), *a.stored);
    } else {
        // A query that finds no row gives an invalid QVariant, so invalid here means no row was
        // written, not a null amount.
        EXPECT_FALSE(stored.isValid()) << "nothing stored";
        ASSERT_EQ(messages.entries().size(), 1u);
        // The refusal names the amount column, "Tahakkuk".
        EXPECT_TRUE(messages.last().contains(QStringLiteral("\"Tahakkuk\"")))
            << messages.last().toStdString();
        EXPECT_TRUE(form->isVisible());
    }
}

// A comma is the decimal separator and a dot groups thousands: "1.250,50" gives 1250.5. A dot with
// no comma is taken as a decimal point, so "1250.5" gives 1250.5. "1,255" has three digits after
// the comma and is refused.
INSTANTIATE_TEST_SUITE_P(
    Amounts, WorkplaceTypeAmounts,
    ::testing::Values(TypedAmount{"DecimalComma", QStringLiteral("700,5"), 700.5},
                      TypedAmount{"ThousandsAndDecimals", QStringLiteral("1.250,50"), 1250.5},
                      TypedAmount{"PlainDecimalPoint", QStringLiteral("1250.5"), 1250.5},
                      TypedAmount{"ThreeDecimals", QStringLiteral("1,255"), std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorkplaceTypes, OpeningListsByNameWithTheSearchBoxReady) {
    form->show();
    ASSERT_EQ(form->list()->rowCount(), 8);
    EXPECT_EQ(form->list()->value(0, 0).toString(), "BAKKAL");
    EXPECT_EQ(form->list()->value(1, 0).toString(), "BERBER");
    EXPECT_EQ(form->list()->value(7, 0).toString(), QStringLiteral("OTO TAMİR VE BAKIM ATÖLYESİ"));
    // BAKKAL's demonstration amount is 750.
    EXPECT_DOUBLE_EQ(form->list()->value(0, 1).toDouble(), 750);
    EXPECT_EQ(form->addButton()->text(), "Ekle");
    EXPECT_TRUE(form->searchBox()->isEnabled());
    // The list is read-only until a row is being added.
    EXPECT_FALSE(form->list()->editable());
}

TEST_F(WorkplaceTypes, AddingTogglesTheButtonAndAnEmptyNameIsNotWritten) {
    form->show();
    form->toggleAdd();
    EXPECT_EQ(form->addButton()->text(), QStringLiteral("İptal"));
    EXPECT_FALSE(form->searchBox()->isEnabled());
    EXPECT_TRUE(form->list()->editable());
    // The added row makes nine.
    EXPECT_EQ(form->list()->rowCount(), 9);
    const int added = form->list()->currentRecord();
    // Only the amount is set; the name stays empty.
    form->list()->setValue(added, 1, 300.0);
    form->list()->setCurrentRecord(0);
    EXPECT_EQ(form->list()->currentRecord(), added) << "an unnamed row is not written and keeps the cursor";
    form->save();
    // An unnamed row is skipped silently: nothing is written, there is no message, and the form
    // stays open.
    EXPECT_TRUE(form->isVisible()) << "F5 does not close over a row it cannot write";
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISTUR")).toInt(), 8);
    EXPECT_TRUE(messages.empty());

    // A second toggleAdd cancels: the unsaved row goes and the button returns to "Ekle".
    form->toggleAdd(); // "İptal"
    EXPECT_EQ(form->list()->rowCount(), 8);
    EXPECT_EQ(form->addButton()->text(), "Ekle");
    EXPECT_TRUE(form->list()->editable()) << "the list stays editable";
    // Leaving writes nothing more.
    form->exit();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISTUR")).toInt(), 8);
}

TEST_F(WorkplaceTypes, ModeOneStartsWithANewRowReadyForTyping) {
    form->setMode(TFRMISYERI::Mode::New);
    form->show();
    const int row = form->list()->currentRecord();
    EXPECT_EQ(form->list()->rowState(row), RecordGrid::RowState::Inserted);
    EXPECT_TRUE(form->list()->editable());
    form->list()->setValue(row, 0, QStringLiteral("ECZANE"));
    form->save();
    EXPECT_EQ(form->mode(), TFRMISYERI::Mode::New);
    // The demonstration codes run to 8, so the new type gets 9.
    EXPECT_EQ(form->chosen(), std::optional<int>(9));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISTUR FROM ISTUR WHERE ISKOD=9")).toString(),
              QStringLiteral("ECZANE"));
}

TEST_F(WorkplaceTypes, TypeInUseIsNotDeleted) {
    form->show();
    // The in-use message comes and the row stays, even with a yes queued.
    form->list()->setCurrentRecord(form->list()->rowOf(1)); // BAKKAL, licence 1
    messages.answer(true);
    form->deleteRecord();
    EXPECT_EQ(messages.last(), QStringLiteral("Dikkat! Bu Kayıt Kullanılmıştır Silemezsiniz.."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISTUR WHERE ISKOD=1")).toInt(), 1);

    form->list()->setCurrentRecord(form->list()->rowOf(8)); // KAHVEHANE, unused
    form->deleteRecord();                                   // answered "Hayır"
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISTUR WHERE ISKOD=8")).toInt(), 1);
    messages.answer(true);
    form->deleteRecord();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISTUR WHERE ISKOD=8")).toInt(), 0);
    // Seven of the eight rows remain.
    EXPECT_EQ(form->list()->rowCount(), 7);
}

TEST_F(WorkplaceTypes, PickModeHandsTheRowToTheCallerAndEachInstanceKeepsItsOwn) {
    // A second instance under another name, used to show that chosen belongs to each instance.
    TFRMISYERI other(*context, QStringLiteral("TFRMITURTAN"));
    other.setMode(TFRMISYERI::Mode::Pick);
    other.show();
    const int row = other.list()->rowOf(5);
    // The signal is emitted directly, as a double-click in the grid would.
    Q_EMIT other.list()->cellDoubleClicked(row, 0);
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(other.mode(), TFRMISYERI::Mode::New);
    EXPECT_EQ(other.chosen(), std::optional<int>(5));
    EXPECT_EQ(other.chosenName(), QStringLiteral("LOKANTA"));

    form->setMode(TFRMISYERI::Mode::Pick);
    form->show();
    // exit leaves the mode at Pick and chooses nothing, while the other instance keeps its code 5.
    form->exit();
    EXPECT_EQ(form->mode(), TFRMISYERI::Mode::Pick) << "Esc leaves the mode as the caller set it";
    EXPECT_EQ(form->chosen(), std::nullopt);
    EXPECT_EQ(other.chosen(), std::optional<int>(5));

    form->setMode(TFRMISYERI::Mode::Maintain);
    form->show();
    Q_EMIT form->list()->cellDoubleClicked(0, 0);
    EXPECT_TRUE(form->isVisible()) << "a double-click picks in pick mode only";
}

struct SearchCase {
    // The typed text and the name the cursor should land on.
    const char* typed;
    const char* found;
};

class WorkplaceTypeSearch : public WorkplaceTypes, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(WorkplaceTypeSearch, MovesToTheFirstNameNotBeforeTheText) {
    form->show();
    // go moves to the first name that does not sort before the typed text.
    form->go(QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(currentName(*form), QString::fromUtf8(GetParam().found));
}

// "KAHVEX" sorts after "KAHVEHANE", since X follows E, so the cursor moves on to "KIRTASİYE". "Z"
// sorts after every name and lands on the last row, and an empty text lands on the first.
// Lowercase input such as "kır" matches as uppercase.
INSTANTIATE_TEST_SUITE_P(Cases, WorkplaceTypeSearch,
                         ::testing::Values(SearchCase{"KI", "KIRTASİYE"}, SearchCase{"KAHVEX", "KIRTASİYE"},
                                           SearchCase{"BE", "BERBER"}, SearchCase{"", "BAKKAL"},
                                           SearchCase{"L", "LOKANTA"},
                                           SearchCase{"ku", "KUAFÖR VE GÜZELLİK SALONU"},
                                           SearchCase{"kır", "KIRTASİYE"},
                                           SearchCase{"Z", "OTO TAMİR VE BAKIM ATÖLYESİ"}));

TEST_F(WorkplaceTypes, TwoWorkstationsAddingAtTheSameMomentCollideAndTheSecondSavesAgain) {
    // The second workstation: its own connection to the same database and its own window.
    db::Connection secondConnection(QStringLiteral("second-workstation"));
    // The same database as the fixture, opened through a second connection.
    secondConnection.open(tests::ownDatabaseParams(dbPath));
    // The registry and messages service are shared, so the second window's error shows up in
    // messages.
    ui::AppContext secondContext(secondConnection, *registry, messages);
    // The second context copies the fixture's settings.
    secondContext.settings = context->settings;
    TFRMISYERI second(secondContext, QStringLiteral("TFRMISYERI"));
    second.show();
    form->show();
    addRow(*form, QStringLiteral("ECZANE"));
    addRow(second, QStringLiteral("OPTİK"));

    // Both read the highest code before either wrote: the second one reads in a snapshot taken
    // before the first one's insert.
    secondConnection.begin();
    // The first save reads 8 as the highest code and writes 9.
    form->save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISTUR FROM ISTUR WHERE ISKOD=9")).toString(),
              QStringLiteral("ECZANE"));
    // Inside its transaction the second connection still sees 8 as the highest, computes 9 too,
    // and its insert fails.
    second.runCommand([&] { second.save(); });
    EXPECT_TRUE(second.isVisible()) << "the failed insert keeps the window open";
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Error);
    // The failed row stays Inserted, so the same save can be tried again.
    EXPECT_EQ(second.list()->rowState(second.list()->currentRecord()), RecordGrid::RowState::Inserted);
    // Rolling back ends the old snapshot; the next save sees 9 and writes 10.
    secondConnection.rollback();

    second.runCommand([&] { second.save(); });
    // A successful save closes the window.
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT ISTUR FROM ISTUR WHERE ISKOD=10")).toString(),
              QStringLiteral("OPTİK"));
}

} // namespace
