/*
 * Tests the neighbourhood and street form. It has two RecordGrid lists, and the street list
 * follows the current neighbourhood. Both show only rows whose TUR is 3, and new rows get TUR 3. A
 * grid writes a row when the cursor leaves it, and drops an empty new row silently. Codes come
 * from the next generator value, and writing a street under an unwritten neighbourhood writes the
 * neighbourhood first. Deletes ask first and are refused for neighbourhoods with streets and for
 * rows used in a licence. The rights row for 43 decides editing, adding, saving and deleting.
 */
#include <definitions/neighbourhoods_form.h>
#include <definitions/record_grid.h>
#include <support/database_fixture.h>
#include <ui/widget_helpers.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using definitions::RecordGrid;

// The form over the demonstration data: neighbourhoods 1-6 with two streets each, licences on
// neighbourhoods 1, 3, 4, 6 and streets 1, 5, 6, 7, 11.
class Neighbourhoods : public tests::DemoDatabaseTest {
  protected:
    // The base SetUp runs first because the form needs its context. TearDown destroys the form
    // before the database goes.
    void SetUp() override {
        tests::DemoDatabaseTest::SetUp();
        form = std::make_unique<definitions::TFRMMAHCAD>(*context);
    }
    void TearDown() override {
        form.reset();
        tests::DemoDatabaseTest::TearDown();
    }
    void open() { form->show(); }
    // The argument is pasted after FROM, so callers may add a WHERE clause, as in rows("CADDE
    // WHERE TUR='3'").
    int rows(const QString& table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    RecordGrid* n() { return form->neighbourhoods(); }
    RecordGrid* s() { return form->streets(); }
    // Linear search of column 0. Returns -1 when no row has that name.
    int rowNamed(RecordGrid* g, const QString& name) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->value(r, 0).toString() == name) return r;
        return -1;
    }

    std::unique_ptr<definitions::TFRMMAHCAD> form;
};

// Rows with TUR 1 and code 99 are added, one of them a street under neighbourhood 1, to prove that
// other systems' rows stay hidden.
TEST_F(Neighbourhoods, OpeningShowsOnlyThisSystemsRowsAndTheStreetsOfTheFirst) {
    sql(QStringLiteral(
        "INSERT INTO MAHALLE (TUR, MKOD, MAHALLE) VALUES ('1', 99, 'BAŞKA SİSTEM MAHALLESİ')"));
    sql(QStringLiteral(
        "INSERT INTO CADDE (TUR, CKOD, MKOD, CADDE) VALUES ('1', 99, 1, 'BAŞKA SİSTEM CADDESİ')"));
    open();
    EXPECT_EQ(n()->rowCount(), 6);
    EXPECT_EQ(rowNamed(n(), QStringLiteral("BAŞKA SİSTEM MAHALLESİ")), -1);
    EXPECT_EQ(n()->currentRecord(), 0);
    EXPECT_EQ(form->selectedName()->text(), QStringLiteral("KIZILAY MAHALLESİ"));
    ASSERT_EQ(s()->rowCount(), 2) << "the other system's street of neighbourhood 1 stays hidden";
    EXPECT_EQ(s()->value(0, 0).toString(), QStringLiteral("ATATÜRK BULVARI"));

    n()->setCurrentRecord(rowNamed(n(), QStringLiteral("ÇAYYOLU MAHALLESİ")));
    EXPECT_EQ(form->selectedName()->text(), QStringLiteral("ÇAYYOLU MAHALLESİ"));
    ASSERT_EQ(s()->rowCount(), 2);
    EXPECT_EQ(s()->value(1, 0).toString(), QStringLiteral("ŞEHİT ÖĞRETMEN SOKAK"));
}

// A new row with no name is dropped on moving away, without a message or a write. Once named, it
// is written with MKOD 7, the generator value after the demonstration codes 1 to 6.
TEST_F(Neighbourhoods, NewNeighbourhoodWithoutNameIsNotWrittenAndDroppedOnMoving) {
    open();
    ASSERT_TRUE(n()->appendRecord());
    const int added = n()->rowCount() - 1;
    n()->setCurrentRecord(0);
    EXPECT_EQ(n()->currentRecord(), 0)
        << "the empty new row holds nothing: the cursor goes where it was sent";
    EXPECT_EQ(n()->rowCount(), added) << "and the empty row is dropped";
    EXPECT_EQ(rows("MAHALLE"), 6);
    EXPECT_TRUE(messages.empty()) << "refused silently";
    ASSERT_TRUE(n()->appendRecord());

    n()->setValue(added, 0, QStringLiteral("YENİ MAHALLE"));
    n()->setCurrentRecord(0);
    EXPECT_EQ(n()->currentRecord(), 0);
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT MKOD FROM MAHALLE WHERE MAHALLE='YENİ MAHALLE' AND TUR='3'")).toInt(),
        7)
        << "the next GEN_MAHKOD value";
    // After writing, key returns the stored code of the row.
    EXPECT_EQ(n()->key(added).toInt(), 7);
}

// The street is typed under a neighbourhood not yet written. Save writes the neighbourhood first,
// so the street gets its MKOD 7. Its CKOD 13 follows the twelve demonstration streets.
TEST_F(Neighbourhoods, StreetTakesTheSelectedNeighbourhoodAndTheNextGeneratorCode) {
    open();
    ASSERT_TRUE(n()->appendRecord());
    n()->setValue(n()->currentRecord(), 0, QStringLiteral("YEDİNCİ MAHALLE"));
    // Typing a street under a neighbourhood not written yet writes the neighbourhood first.
    ASSERT_TRUE(s()->appendRecord());
    s()->setValue(s()->currentRecord(), 0, QStringLiteral("LALE SOKAK"));
    form->save();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT MKOD FROM CADDE WHERE CADDE='LALE SOKAK'")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CKOD FROM CADDE WHERE CADDE='LALE SOKAK'")).toInt(), 13);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TUR FROM CADDE WHERE CADDE='LALE SOKAK'")).toString(), "3");
}

TEST_F(Neighbourhoods, StreetBeingTypedIsWrittenBeforeMovingToAnotherNeighbourhood) {
    open();
    n()->setCurrentRecord(rowNamed(n(), QStringLiteral("AYRANCI MAHALLESİ")));
    ASSERT_TRUE(s()->appendRecord());
    // Typed in the editor, as the clerk does; names stop at the column's width.
    auto* editor = s()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // 40 characters are set, but maxLength 30 is the width of the name column.
    editor->setText(QString(40, QLatin1Char('A')));
    EXPECT_EQ(editor->maxLength(), 30);
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("GAZI SOKAK"));
    // Moving the neighbourhood cursor must write the street still being typed, under AYRANCI (MKOD
    // 3), before the street list is reloaded.
    n()->setCurrentRecord(0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MKOD FROM CADDE WHERE CADDE='GAZI SOKAK'")).toInt(), 3);
    EXPECT_EQ(s()->rowCount(), 2) << "the list now shows the streets of neighbourhood 1";
}

// A rename is written on moving away and keeps the code. The rename of row 1 is never left, so Esc
// drops it.
TEST_F(Neighbourhoods, RenamingKeepsTheCodeAndEscDropsWhatWasNotWritten) {
    open();
    n()->setValue(0, 0, QStringLiteral("YENİ KIZILAY"));
    n()->setCurrentRecord(1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHALLE FROM MAHALLE WHERE MKOD=1")).toString(),
              QStringLiteral("YENİ KIZILAY"));
    n()->setValue(1, 0, QStringLiteral("YAZILMAYAN"));
    form->exit();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHALLE FROM MAHALLE WHERE MKOD=2")).toString(),
              QStringLiteral("BAHÇELİEVLER MAHALLESİ"));
}

// Real mouse clicks need an active window, hence showActive. A new empty row blanks the name
// label. The click must drop that row, make the clicked row both current and highlighted, and load
// its streets, so a new street goes under MKOD 3.
TEST_F(Neighbourhoods, ClickingAnotherNeighbourhoodLeavesAnEmptyNewRowAndShowsTheChosenOne) {
    ASSERT_TRUE(tests::showActive(form.get()));
    ASSERT_TRUE(n()->appendRecord());
    EXPECT_EQ(form->selectedName()->text(), QString());
    const int chosen = rowNamed(n(), QStringLiteral("AYRANCI MAHALLESİ"));
    ASSERT_GE(chosen, 0);
    const QRect cell = n()->visualRect(n()->model()->index(chosen, 0));
    QTest::mouseClick(n()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(n()->rowCount(), 6) << "the empty new row is gone";
    EXPECT_EQ(n()->currentRecord(), chosen);
    const QModelIndexList selected = n()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().row(), chosen) << "the highlighted row is the current one";
    EXPECT_EQ(form->selectedName()->text(), QStringLiteral("AYRANCI MAHALLESİ"));
    ASSERT_EQ(s()->rowCount(), 2) << "its streets";
    // A new street now goes under the neighbourhood shown.
    ASSERT_TRUE(s()->appendRecord());
    s()->setValue(s()->currentRecord(), 0, QStringLiteral("LALE SOKAK"));
    // post writes the current row without moving the cursor.
    ASSERT_TRUE(s()->post());
    EXPECT_EQ(scalar(QStringLiteral("SELECT MKOD FROM CADDE WHERE CADDE='LALE SOKAK'")).toInt(), 3);
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
}

// Down on the last row (index 5) starts a new row, as in a table view. Insert starts no second row
// while the empty one is unwritten. After typing, Return and Up, the row is written with code 7.
TEST_F(Neighbourhoods, NewRowsComeFromTheKeyboardAsInATableView) {
    ASSERT_TRUE(tests::showActive(form.get()));
    n()->setFocus();
    n()->setCurrentRecord(5);
    QTest::keyClick(n(), Qt::Key_Down);
    ASSERT_EQ(n()->rowCount(), 7);
    EXPECT_EQ(n()->rowState(6), RecordGrid::RowState::Inserted);
    QTest::keyClick(n(), Qt::Key_Insert);
    EXPECT_EQ(n()->rowCount(), 7) << "the empty new row is not written, so no second one starts";
    auto* editor = n()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    tests::typeText(editor, QStringLiteral("ÜMİTKÖY MAHALLESİ"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(n(), Qt::Key_Up);
    EXPECT_EQ(n()->currentRecord(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MKOD FROM MAHALLE WHERE MAHALLE='ÜMİTKÖY MAHALLESİ'")).toInt(),
              7);
}

// Neither Delete nor Ctrl+Delete removes anything in either grid. Rows are deleted only through
// the form's delete actions.
TEST_F(Neighbourhoods, DeleteKeysDeleteNothing) {
    ASSERT_TRUE(tests::showActive(form.get()));
    for (RecordGrid* g : {n(), s()}) {
        const int before = g->rowCount();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Delete, Qt::ControlModifier);
        QTest::keyClick(g, Qt::Key_Delete);
        EXPECT_EQ(g->rowCount(), before);
    }
    EXPECT_EQ(rows("MAHALLE"), 6);
    EXPECT_EQ(rows("CADDE"), 12);
}

struct DeleteCase {
    const char* name;
    bool street;         // "Cadde Sil" instead of "Mahalle Sil"
    int code;            // the row under the cursor
    bool yes;            // the answer to the question
    const char* message; // empty: deleted (on yes)
};

class NeighbourhoodDeletes : public Neighbourhoods, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(NeighbourhoodDeletes, FollowTheGuards) {
    const DeleteCase& c = GetParam();
    // Neighbourhood 2 without streets and licences; neighbourhood 5 without streets but with a
    // licence; street 2 is in no licence.
    sql(QStringLiteral("DELETE FROM CADDE WHERE MKOD IN (2, 5)"));
    // Moving these licences onto 5 leaves neighbourhood 1 with streets but no licence, and makes 5
    // the only used one of the three.
    sql(QStringLiteral("UPDATE ISACMA SET MKOD=5 WHERE MKOD IN (1, 2)"));
    open();
    RecordGrid* g = c.street ? s() : n();
    const QString table = c.street ? "CADDE" : "MAHALLE";
    const int before = rows(table);
    g->setCurrentRecord(g->rowOf(c.code));
    ASSERT_EQ(g->key(g->currentRecord()).toInt(), c.code);
    messages.answer(c.yes);
    c.street ? form->deleteStreet() : form->deleteNeighbourhood();
    // The question always comes first. On yes, a refusal text follows when a guard holds.
    ASSERT_GE(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries().front().text,
              QStringLiteral("DİKKAT! Bu Kayıt Silinecektir. Onaylıyormusunuz.?"));
    // A row counts as deleted only when the answer was yes and no refusal text is expected.
    const bool deleted = c.yes && QString::fromUtf8(c.message).isEmpty();
    EXPECT_EQ(rows(table), deleted ? before - 1 : before);
    if (c.yes && *c.message) {
        EXPECT_EQ(messages.last(), QString::fromUtf8(c.message));
    }
    // On no, the question is the only message.
    if (!c.yes) {
        EXPECT_EQ(messages.entries().size(), 1u);
    }
    EXPECT_EQ(g->rowOf(c.code) < 0, deleted) << "the list shows what the table holds";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourhoodDeletes,
    ::testing::Values(
        DeleteCase{"with streets", false, 1, true, "Dikkat! Cadde Tanımı Yapılmış Mahalleyi Silmelisiniz.."},
        DeleteCase{"in a licence", false, 5, true, "Dikkat! Bu Kayıt Kullanılmıştır Silemezsiniz.."},
        DeleteCase{"unused", false, 2, true, ""}, DeleteCase{"answered no", false, 2, false, ""},
        DeleteCase{"street in a licence", true, 1, true, "Dikkat! Bu Kayıt Kullanılmıştır Silemezsiniz.."},
        DeleteCase{"unused street", true, 2, true, ""}),
    [](const auto& info) {
        // Test names may only contain letters, digits and underscores, so spaces become
        // underscores.
        QString n = QString::fromUtf8(info.param.name);
        n.replace(QLatin1Char(' '), QLatin1Char('_'));
        return n.toStdString();
    });

// The grids write a row when the cursor leaves it: without the change right no stored row can be
// edited, without the add right no row can be started, whatever key or click is used.
struct GridRightsCase {
    const char* name;
    // k is the add-right letter and d the change-right letter. Only "E" grants the right.
    const char* k;
    const char* d;
};

// Prints only the name, so gtest shows it instead of the raw pointer fields.
void PrintTo(const GridRightsCase& c, std::ostream* os) {
    *os << c.name;
}

class NeighbourhoodGridRights : public Neighbourhoods,
                                public ::testing::WithParamInterface<GridRightsCase> {};

// In each grid, typing a letter, F2 and edit() may open an editor only with the change right.
// Insert and appendRecord may start a row only with the add right. Afterwards nothing may have
// been written.
TEST_P(NeighbourhoodGridRights, HoldInTheGrids) {
    const GridRightsCase& c = GetParam();
    const bool change = QLatin1String(c.d) == QLatin1String("E");
    const bool add = QLatin1String(c.k) == QLatin1String("E");
    context->institution.UDUR = QStringLiteral("1");
    context->userNumber = 1;
    context->rights.setRow(0, QStringLiteral("43"), {"E", c.k, c.d, "E"});
    ASSERT_TRUE(tests::showActive(form.get()));
    for (RecordGrid* g : {n(), s()}) {
        g->setFocus();
        g->setCurrentRecord(0);
        // Typing over a stored row, as the clerk does.
        QTest::keyClick(g, Qt::Key_A);
        QTest::keyClick(g, Qt::Key_F2);
        QLineEdit* editor = tests::openEditor<QLineEdit>(g->viewport());
        EXPECT_EQ(editor != nullptr, change) << g->objectName().toStdString();
        if (editor) QTest::keyClick(editor, Qt::Key_Escape);
        // Any other way into the cell's editor.
        g->edit(g->model()->index(0, 0));
        editor = tests::openEditor<QLineEdit>(g->viewport());
        EXPECT_EQ(editor != nullptr, change) << g->objectName().toStdString();
        if (editor) QTest::keyClick(editor, Qt::Key_Escape);
        const int before = g->rowCount();
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Insert);
        EXPECT_EQ(g->rowCount(), add ? before + 1 : before) << g->objectName().toStdString();
        // Discards the started row, so the next check begins from the same count and nothing is
        // written.
        g->dropInsertedRecord();
        EXPECT_EQ(g->appendRecord(), add);
        g->dropInsertedRecord();
    }
    // Leaving a row is when grids write, so this move proves no edit was pending.
    n()->setCurrentRecord(1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHALLE FROM MAHALLE WHERE MKOD=1")).toString(),
              QStringLiteral("KIZILAY MAHALLESİ"));
    EXPECT_EQ(rows("MAHALLE"), 6);
    EXPECT_EQ(rows("CADDE WHERE TUR='3'"), 12);
}

INSTANTIATE_TEST_SUITE_P(Rights, NeighbourhoodGridRights,
                         ::testing::Values(GridRightsCase{"NoChangeNoAdd", "H", "H"},
                                           GridRightsCase{"AddOnly", "E", "H"},
                                           GridRightsCase{"ChangeOnly", "H", "E"},
                                           GridRightsCase{"Both", "E", "E"}),
                         [](const auto& info) { return std::string(info.param.name); });

// d is the change right and s the delete right. saveEnabled and deleteEnabled are the expected
// action states.
struct RightsCase {
    const char* udur;
    const char* d;
    const char* s;
    bool saveEnabled;
    bool deleteEnabled;
};

class NeighbourhoodRights : public Neighbourhoods, public ::testing::WithParamInterface<RightsCase> {};

// With UDUR 0, every action is enabled. With UDUR 1, save follows d and both delete actions follow
// s. Empty letters grant neither.
TEST_P(NeighbourhoodRights, GovernSaveAndDeletes) {
    const RightsCase& c = GetParam();
    context->institution.UDUR = QString::fromLatin1(c.udur);
    context->userNumber = 1; // signed in
    context->rights.setRow(0, QStringLiteral("43"), {"E", "E", c.d, c.s});
    open();
    EXPECT_EQ(form->saveAction()->isEnabled(), c.saveEnabled);
    EXPECT_EQ(form->deleteNeighbourhoodAction()->isEnabled(), c.deleteEnabled);
    EXPECT_EQ(form->deleteStreetAction()->isEnabled(), c.deleteEnabled);
    // F5 without the right does nothing: the form stays open and the edit is not written.
    n()->setValue(0, 0, QStringLiteral("DEĞİŞTİ"));
    // A disabled action does nothing when triggered, so the form stays open and the rename is not
    // written.
    form->saveAction()->trigger();
    EXPECT_EQ(form->isVisible(), !c.saveEnabled);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAHALLE FROM MAHALLE WHERE MKOD=1")).toString() ==
                  QStringLiteral("DEĞİŞTİ"),
              c.saveEnabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, NeighbourhoodRights,
                         ::testing::Values(RightsCase{"0", "H", "H", true, true},
                                           RightsCase{"1", "E", "H", true, false},
                                           RightsCase{"1", "H", "E", false, true},
                                           RightsCase{"1", "", "", false, false}));

} // namespace
