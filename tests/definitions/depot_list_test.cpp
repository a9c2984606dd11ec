/*
 * Drives the depot definitions form over the demonstration database. Two depots are inserted with
 * DNO in reverse order of DKOD, so the list must be ordered by DNO, not by DKOD. A row is deleted
 * only after the message stub answers yes, and the grid then shows what the table still holds.
 */
#include <definitions/depot_list.h>
#include <definitions/record_grid.h>
#include <support/database_fixture.h>

#include <gtest/gtest.h>

namespace {

class Depots : public tests::DemoDatabaseTest {};

TEST_F(Depots, ListsByDepotNumberAndDeletesOnlyAfterYes) {
    sql(QStringLiteral(
        "INSERT INTO DEPO (DKOD, KAYNO, DNO, DADI, BRM, HACIM) VALUES (1, 6, 2, 'MOTORİN', 'LT', '30000')"));
    sql(QStringLiteral(
        "INSERT INTO DEPO (DKOD, KAYNO, DNO, DADI, BRM, HACIM) VALUES (2, 6, 1, 'BENZİN', 'LT', '20000')"));
    definitions::TFRMDEPO form(*context);
    form.show();
    definitions::RecordGrid* list = form.list();
    ASSERT_EQ(list->rowCount(), 2);
    // Row 0 is the depot with DNO 1. Column 0 shows DNO, column 1 the name and column 3 the HACIM
    // text.
    EXPECT_EQ(list->value(0, 1).toString(), QStringLiteral("BENZİN"));
    EXPECT_EQ(list->value(0, 0).toString(), "1");
    EXPECT_EQ(list->value(1, 3).toString(), "30000");

    list->setCurrentRecord(0);
    // No answer was set beforehand, so the question is declined and the count stays 2.
    form.deleteRecord(); // "Hayır"
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO")).toInt(), 2);
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Bu Kayıt Silinecektir. Onaylıyormusunuz.?"));
    messages.answer(true);
    form.deleteRecord();
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DEPO WHERE DKOD=2")).toInt(), 0);
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->value(0, 1).toString(), QStringLiteral("MOTORİN"));
    form.exit();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
