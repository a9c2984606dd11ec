/*
 * Tests the holder list window over a register of five holders: ordering and filtering, deleting a
 * holder's SICIL, KIMLIK and ADRES rows, refusing to delete or rolling back, moving to a holder
 * after add, change and find, and renumbering a holder into its licences and other tables. The
 * list takes the edit form and the search window by reference, so the fixture builds form, search
 * and list in that order and destroys them in reverse. Each dialog is driven by a lambda queued
 * with QTimer::singleShot(0, ...) just before the call that opens it. The call stays open until
 * the dialog closes, and the lambda runs while it is open, so the checks after the call see its
 * result.
 */
#include <registry/sicil_form.h>
#include <registry/sicil_list.h>
#include <registry/sicil_number_dialog.h>
#include <registry/sicil_rows_model.h>
#include <registry/sicil_search.h>

#include <db/statements.h>
#include <support/database_fixture.h>

#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace registry;

class SicilList : public tests::DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // Each row is number, kind, name, surname and company name. An empty company string is
        // stored as NULL, so only holders 2, 3 and 4 have a KURUM.
        const char* rows[][5] = {
            {"1", "G", "ALİ", "ÇELİK", ""},
            {"2", "T", "ZEKİ", "AKSOY", "AKSOY LTD"},
            {"3", "K", "SEVİM", "ŞAHİN", "İL SAĞLIK MÜDÜRLÜĞÜ"},
            {"4", "T", "AHMET", "ÖZ", "ÖZ GIDA"},
            {"5", "G", "BORA", "ARI", ""},
        };
        for (const auto& r : rows) {
            const int n = QString::fromUtf8(r[0]).toInt();
            // The identity number is "1000000000" followed by the holder number, so holder 3 gets
            // 10000000003 and every holder's TCKNO differs.
            sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI, KURUM, BABA, TCKNO) VALUES "
                               "(?, ?, ?, ?, ?, 'VELİ', ?)"),
                {n, QString::fromUtf8(r[1]), QString::fromUtf8(r[2]), QString::fromUtf8(r[3]),
                 r[4][0] ? QVariant(QString::fromUtf8(r[4])) : QVariant(),
                 QStringLiteral("1000000000%1").arg(n)});
            // Each holder also gets a KIMLIK row and an ADRES row, so the delete and renumber
            // tests can count one row per table before and after.
            sql(QStringLiteral("INSERT INTO KIMLIK (TEKSICNO, ANA) VALUES (?, 'AYŞE')"), {n});
            sql(QStringLiteral("INSERT INTO ADRES (TEKSICNO, TEL1) VALUES (?, '5550000')"), {n});
        }
        // The generator is set to the highest inserted number, so a holder added through the form
        // gets 6. The failed renumber later expects the generator to still read 5.
        db::setGenerator(*connection, QStringLiteral("GEN_TEKSICNO"), 5);
        form = std::make_unique<TFRMSICBIL>(*context);
        search = std::make_unique<TFRMSICARA>(*context, *form);
        list = std::make_unique<TFRMSICLST>(*context, *form, *search);
        list->show();
    }
    void TearDown() override {
        // The list is closed before anything is reset, because it holds references to search and
        // form and must not outlive them.
        list->closeWith(0);
        list.reset();
        search.reset();
        form.reset();
        DatabaseTest::TearDown();
    }
    QList<int> listed() {
        QList<int> out;
        // Holder numbers are read in the grid's row order, so a check on this list covers both the
        // rows and their order.
        for (int r = 0; r < list->rows()->rowCount(); ++r)
            out << list->rows()->numberAt(r);
        return out;
    }
    void licence(int kayno, const QString& column, int holder) {
        // The licence's TEKSICNO takes the holder when that is the column under test, and holder 1
        // otherwise. For licence(1, "MUDUR", 3) the row starts with TEKSICNO=1 and the update then
        // sets MUDUR=3.
        const int main = column == QLatin1String("TEKSICNO") ? holder : 1;
        sql(QStringLiteral("INSERT INTO ISACMA (KAYNO, SNO, YIL, TEKSICNO, ISKOD, UNVANI) VALUES (?, ?, "
                           "'2026', ?, 1, 'DÜKKAN')"),
            {kayno, kayno, main});
        if (column != QLatin1String("TEKSICNO"))
            sql(QStringLiteral("UPDATE ISACMA SET %1=? WHERE KAYNO=?").arg(column), {holder, kayno});
    }
    int count(const QString& table, int number) {
        // The table name is spliced into the text and the holder number is bound.
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TEKSICNO=?").arg(table), {number})
            .toInt();
    }
    std::unique_ptr<TFRMSICBIL> form;
    std::unique_ptr<TFRMSICARA> search;
    std::unique_ptr<TFRMSICLST> list;
};

TEST_F(SicilList, OrdersAndFilters) {
    // The default order is by number. In column 1, kind T shows as "Tüzel" and kind K as "Kamu
    // Kurumu". Column 2 shows name and surname for a natural person and the company name for a
    // Tüzel holder.
    EXPECT_EQ(listed(), (QList<int>{1, 2, 3, 4, 5}));
    auto* rows = list->rows();
    EXPECT_EQ(rows->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Adı Soyadı (Şirket Ünvanı)"));
    EXPECT_EQ(rows->data(rows->index(2, 1)).toString(), QStringLiteral("Kamu Kurumu"));
    EXPECT_EQ(rows->data(rows->index(1, 1)).toString(), QStringLiteral("Tüzel"));
    EXPECT_EQ(rows->data(rows->index(0, 2)).toString(), QStringLiteral("ALİ ÇELİK"));
    EXPECT_EQ(rows->data(rows->index(1, 2)).toString(), QStringLiteral("AKSOY LTD"));
    list->setOrder(TFRMSICLST::ByNameSurname);
    // Name then surname in Turkish order gives AHMET(4), ALİ(1), BORA(5), SEVİM(3), ZEKİ(2).
    EXPECT_EQ(listed(), (QList<int>{4, 1, 5, 3, 2}));
    list->setOrder(TFRMSICLST::BySurnameName);
    list->setFilter(TFRMSICLST::Company);
    // The Company filter keeps the two T holders, ordered by surname: AKSOY(2) before ÖZ(4).
    EXPECT_EQ(listed(), (QList<int>{2, 4}));
    list->setFilter(TFRMSICLST::PublicBody);
    EXPECT_EQ(listed(), QList<int>{3});
}

TEST_F(SicilList, DeleteRemovesTheThreeRows) {
    list->grid()->selectRow(1);
    // No answer is queued, so the confirmation is declined and holder 2 stays. The question is
    // still shown, which is why the texts list holds it twice.
    list->deleteHolder(); // not confirmed
    EXPECT_EQ(count(QStringLiteral("SICIL"), 2), 1);
    messages.answer(true);
    list->deleteHolder();
    EXPECT_EQ(messages.texts(),
              (QStringList{QStringLiteral("DİKKAT! Bu Sicil Bilgileri Silinecektir.Onaylıyormusunuz"),
                           QStringLiteral("DİKKAT! Bu Sicil Bilgileri Silinecektir.Onaylıyormusunuz")}));
    for (const char* table : {"SICIL", "KIMLIK", "ADRES"})
        EXPECT_EQ(count(QString::fromLatin1(table), 2), 0) << table;
    // After a confirmed delete the list is read again without holder 2.
    EXPECT_EQ(listed(), (QList<int>{1, 3, 4, 5}));
}

// The fixture is parameterised over the three ISACMA columns that can name a holder.
class SicilListGuard : public SicilList, public ::testing::WithParamInterface<const char*> {};

// A holder named by a licence as holder, responsible manager or partner stays.
TEST_P(SicilListGuard, HolderNamedByALicenceIsKept) {
    licence(1, QString::fromLatin1(GetParam()), 3);
    // Grid row 2 is holder 3 in the default order by number, the same holder the licence names.
    list->grid()->selectRow(2);
    messages.answer(true);
    list->deleteHolder();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Ruhsat işlemi Yapılmıştır. Silemezsiniz.."));
    for (const char* table : {"SICIL", "KIMLIK", "ADRES"})
        EXPECT_EQ(count(QString::fromLatin1(table), 3), 1) << table;
}

INSTANTIATE_TEST_SUITE_P(Columns, SicilListGuard, ::testing::Values("TEKSICNO", "MUDUR", "TEKSICNO1"));

TEST_F(SicilList, AFailedDeleteIsRolledBack) {
    // A trigger that raises an exception on any KIMLIK delete makes the delete fail partway. The
    // test expects holder 1's rows in all three tables and all five holders listed.
    sql(QStringLiteral("CREATE EXCEPTION KIMLIK_KEEP 'silinemez'"));
    sql(QStringLiteral(
        "CREATE TRIGGER KIMLIK_KEEP_BD FOR KIMLIK BEFORE DELETE AS BEGIN EXCEPTION KIMLIK_KEEP; END"));
    list->grid()->selectRow(0);
    messages.answer(true);
    list->deleteHolder();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Hata oluştuğundan silme işlemi yapılamadı"));
    for (const char* table : {"SICIL", "KIMLIK", "ADRES"})
        EXPECT_EQ(count(QString::fromLatin1(table), 1), 1) << table;
    EXPECT_EQ(listed().size(), 5);
}

TEST_F(SicilList, AddChangeAndFindGoToTheHolder) {
    // This lambda fills the fields the form needs and saves. The new holder takes number 6 from
    // the generator, and the list moves to it.
    QTimer::singleShot(0, form.get(), [this] {
        form->edit(QStringLiteral("ADI"))->setText(QStringLiteral("NUR"));
        form->edit(QStringLiteral("SOYADI"))->setText(QStringLiteral("GÜL"));
        form->edit(QStringLiteral("TCKNO"))->setText(QStringLiteral("12121212120"));
        form->save();
    });
    list->addHolder();
    EXPECT_EQ(listed().size(), 6);
    EXPECT_EQ(list->currentNumber(), 6);

    list->setOrder(TFRMSICLST::BySurnameName);
    // By surname the rows are AKSOY(2), ARI(5), ÇELİK(1), GÜL(6), ÖZ(4), ŞAHİN(3), so row 1 is
    // ARI.
    list->grid()->selectRow(1); // AKSOY, ARI, ...
    QTimer::singleShot(0, form.get(), [this] {
        EXPECT_EQ(form->edit(QStringLiteral("SOYADI"))->text(), QStringLiteral("ARI"));
        form->edit(QStringLiteral("SOYADI"))->setText(QStringLiteral("YILMAZ"));
        form->save();
        // A form still visible after save means the save was refused. The last message is reported
        // and the form is cancelled so changeHolder can return.
        if (form->isVisible()) {
            ADD_FAILURE() << messages.last().toStdString();
            form->cancel();
        }
    });
    list->changeHolder();
    EXPECT_EQ(list->currentNumber(), 5);
    // Renamed YILMAZ, holder 5 moves last: AKSOY, ÇELİK, GÜL, ÖZ, ŞAHİN, YILMAZ, which puts it at
    // row 5.
    EXPECT_EQ(list->grid()->currentIndex().row(), 5);

    // The search finds a company while the list shows natural persons only.
    list->setFilter(TFRMSICLST::Person);
    // Holder 2 is of kind T, so choosing it while the list shows only natural persons draws the
    // filter message instead of moving.
    QTimer::singleShot(0, search.get(), [this] {
        search->searchBox()->setText(QStringLiteral("2"));
        search->choose();
    });
    // The search window opens on the stored criterion 0, under which the typed "2" and "3" pick
    // holders 2 and 3.
    context->settings.ARASIC = QStringLiteral("0");
    list->findHolder();
    EXPECT_EQ(messages.last(), QStringLiteral("Bu Sicil Seçmiş olduğunuz filtreye uygun değil."));
    list->setFilter(TFRMSICLST::All);
    QTimer::singleShot(0, search.get(), [this] {
        search->searchBox()->setText(QStringLiteral("3"));
        search->choose();
    });
    list->findHolder();
    EXPECT_EQ(list->currentNumber(), 3);
}

class Renumbering : public SicilList {
  protected:
    // The holder is made current first, because changeNumber works on the list's current holder.
    void renumber(int from, const QString& to) {
        list->goTo(from);
        QTimer::singleShot(0, list.get(), [this, to] {
            // The ASSERT only leaves the lambda. A missing dialog is reported as a failure, and
            // changeNumber is left waiting.
            auto* dialog = list->findChild<SicilNumberDialog*>();
            ASSERT_TRUE(dialog);
            dialog->newNumberBox()->setText(to);
            dialog->carryOut();
            // If carryOut refused the number or did nothing, the dialog is still open. Leaving it
            // lets changeNumber return so the next checks can run.
            if (dialog->isVisible()) dialog->leave();
        });
        list->changeNumber();
    }
};

TEST_F(Renumbering, MovesTheHolderWithItsLicences) {
    licence(1, QStringLiteral("TEKSICNO"), 4);
    licence(2, QStringLiteral("MUDUR"), 4);
    licence(3, QStringLiteral("TEKSICNO1"), 4);
    // The ABONE table exists only in this test. The test expects the renumber to carry its
    // TEKSICNO as well.
    sql(QStringLiteral("CREATE TABLE ABONE (ABONENO INTEGER, TEKSICNO INTEGER)"));
    sql(QStringLiteral("INSERT INTO ABONE VALUES (1, 4)"));
    messages.answer(true);
    renumber(4, QStringLiteral("90"));
    EXPECT_EQ(
        messages.texts(),
        (QStringList{QStringLiteral("DİKKAT! Bu SİCİL NUMARASI nı değiştirmek istediğinize eminmisiniz"),
                     QStringLiteral("SİCİL Değişiklik işlemi Tamamlandı..")}));
    for (const char* table : {"SICIL", "KIMLIK", "ADRES", "ABONE"}) {
        EXPECT_EQ(count(QString::fromLatin1(table), 4), 0) << table;
        EXPECT_EQ(count(QString::fromLatin1(table), 90), 1) << table;
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEKSICNO FROM ISACMA WHERE KAYNO=1")).toInt(), 90);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MUDUR FROM ISACMA WHERE KAYNO=2")).toInt(), 90);
    EXPECT_EQ(scalar(QStringLiteral("SELECT TEKSICNO1 FROM ISACMA WHERE KAYNO=3")).toInt(), 90);
    // 90 is above the generator's 5, so the generator is raised to the new number.
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 0), 90);
    EXPECT_EQ(list->currentNumber(), 90);

    // A lower number never sets the generator back.
    messages.clear();
    messages.answer(true);
    // 40 is below the generator's 90, and the check shows the generator stays at 90.
    renumber(90, QStringLiteral("40"));
    EXPECT_EQ(count(QStringLiteral("SICIL"), 40), 1);
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 0), 90);
}

TEST_F(Renumbering, RefusesATakenNumberAndRollsBackOnError) {
    messages.answer(true);
    // Number 2 already belongs to a holder, so the change is refused and holder 1 keeps its
    // number.
    renumber(1, QStringLiteral("2"));
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Bu Sicil Numarası Kayıtlıdır.."));
    EXPECT_EQ(count(QStringLiteral("SICIL"), 1), 1);

    // A licence on holder 1, plus a trigger that raises on every ISACMA update, makes renumbering
    // fail once it reaches the licences. SICIL, KIMLIK and ADRES must all still show number 1,
    // with no 77 and the generator unchanged at 5.
    licence(1, QStringLiteral("TEKSICNO"), 1);
    sql(QStringLiteral("CREATE EXCEPTION ISACMA_KEEP 'değişmez'"));
    sql(QStringLiteral(
        "CREATE TRIGGER ISACMA_KEEP_BU FOR ISACMA BEFORE UPDATE AS BEGIN EXCEPTION ISACMA_KEEP; END"));
    messages.clear();
    messages.answer(true);
    renumber(1, QStringLiteral("77"));
    EXPECT_EQ(messages.last(),
              QStringLiteral("DİKKAT! Hata oluşturuğundan SİCİL Değişiklik işlemi Tamamlanamadı.."));
    for (const char* table : {"SICIL", "KIMLIK", "ADRES"})
        EXPECT_EQ(count(QString::fromLatin1(table), 1), 1) << table;
    EXPECT_EQ(count(QStringLiteral("SICIL"), 77), 0);
    EXPECT_EQ(db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 0), 5);

    messages.clear();
    messages.answer(true);
    // Zero is refused with its own message.
    renumber(1, QStringLiteral("0"));
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Sicil Numarası 0 olamaz.."));
    EXPECT_EQ(count(QStringLiteral("SICIL"), 1), 1);

    // Not confirmed, or empty: nothing happens.
    messages.clear();
    // No answer is queued, so the confirmation is declined and 78 never appears.
    renumber(1, QStringLiteral("78"));
    EXPECT_EQ(count(QStringLiteral("SICIL"), 78), 0);
    messages.clear();
    // Empty text leaves no message at all, not even the confirmation question.
    renumber(1, QString());
    EXPECT_TRUE(messages.empty());
}

} // namespace
