/*
 * Tests the holder form (TFRMSICBIL) against an empty database. It covers the defaults of a new
 * holder, the save checks and their order, and how a typed or generated sicil number interacts
 * with GEN_TEKSICNO. It also checks that a holder's SICIL, KIMLIK and ADRES rows are written
 * completely or not at all. Editing, labels that follow the person type, and occupation adding are
 * tested too. A saved form closes with result 1, while cancelling or giving up closes it with
 * result 0.
 */
#include <registry/sicil_form.h>
#include <ui/code_field.h>
#include <ui/province_district.h>

#include <db/db_error.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <ui/date_edit.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

using registry::TFRMSICBIL;
using ui::CodeField;

class SicilForm : public tests::DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // The institution's province and district are the defaults that a new holder's three place
        // pickers start on.
        context->institution.ILKD = QStringLiteral("06");
        context->institution.ILCEKD = QStringLiteral("64");
        form = std::make_unique<TFRMSICBIL>(*context);
    }
    void TearDown() override {
        // Only closed here if the test has not already closed it through save or cancel.
        if (form->isVisible()) form->closeWith(0);
        form.reset();
        DatabaseTest::TearDown();
    }
    void openNew() {
        form->openNew();
        form->show();
    }
    void openEdit(int number) {
        form->openChange(number);
        form->show();
    }
    void type(const QString& column, const QString& text) { form->edit(column)->setText(text); }
    void fillPerson(const QString& tck = QStringLiteral("12345678901")) {
        type(QStringLiteral("ADI"), QStringLiteral("AYŞE"));
        type(QStringLiteral("SOYADI"), QStringLiteral("ÇİFTÇİ"));
        type(QStringLiteral("TCKNO"), tck);
    }
    int holders() { return scalar(QStringLiteral("SELECT COUNT(*) FROM SICIL")).toInt(); }
    // Reads the generator with an increment of 0, so the value is read without being changed.
    qint64 generator() { return db::GEN_ID(*connection, QStringLiteral("GEN_TEKSICNO"), 0); }

    std::unique_ptr<TFRMSICBIL> form;
};

// The save checks in their order: the first failing one speaks, the cursor goes to its box and
// nothing is written.
struct CheckCase {
    const char* name;
    const char* adi;
    const char* soyadi;
    // "G" means the type is left at the form's default.
    const char* tur;
    const char* tckno;
    const char* message; // empty: saved
    const char* focus;
};

class SicilFormChecks : public SicilForm, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(SicilFormChecks, RefuseInOrderOrSave) {
    const CheckCase& c = GetParam();
    openNew();
    type(QStringLiteral("ADI"), QString::fromUtf8(c.adi));
    type(QStringLiteral("SOYADI"), QString::fromUtf8(c.soyadi));
    type(QStringLiteral("TCKNO"), QString::fromUtf8(c.tckno));
    // "G" is already the default type, so only the other types are set.
    if (QString::fromUtf8(c.tur) != QLatin1String("G"))
        form->codeField(QStringLiteral("TUR"))->setCode(QString::fromUtf8(c.tur));
    form->save();
    const QString message = QString::fromUtf8(c.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
        EXPECT_EQ(holders(), 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), 1);
        return;
    }
    ASSERT_EQ(messages.texts(), QStringList{message});
    EXPECT_EQ(holders(), 0);
    EXPECT_TRUE(form->isVisible());
    // The cursor must be on the box whose check failed.
    EXPECT_EQ(form->focusWidget(), form->edit(QString::fromUtf8(c.focus)));
}

// The checks run in this order: first name, then surname, then identity number. Whitespace counts
// as empty. The identity number is required only for a real person ("G"), so types T and K save
// without it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SicilFormChecks,
    ::testing::Values(
        CheckCase{"AllEmpty", "", "", "G", "", "DİKKAT! Adı Alanı Boş Olamaz..", "ADI"},
        CheckCase{"BlankFirstName", "   ", "ÖZ", "G", "12345678901", "DİKKAT! Adı Alanı Boş Olamaz..", "ADI"},
        CheckCase{"NoSurname", "ŞÜKRÜ", " ", "G", "", "DİKKAT! Soyadı Alanı Boş Olamaz..", "SOYADI"},
        CheckCase{"PersonWithoutIdentity", "ŞÜKRÜ", "ĞÜLER", "G", "", "DİKKAT! TC Kimlik No Boş Olamaz..",
                  "TCKNO"},
        CheckCase{"CompanyWithoutIdentity", "ŞÜKRÜ", "ĞÜLER", "T", "", "", ""},
        CheckCase{"PublicBodyWithoutIdentity", "İLHAN", "IŞIK", "K", "", "", ""},
        CheckCase{"Person", "İLHAN", "IŞIK", "G", "10000000146", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SicilForm, NewHolderStartsWithDefaultsAndPreviewsTheNextNumber) {
    // With the generator at 41 the label previews 42, and the generator must still read 41
    // afterwards.
    db::setGenerator(*connection, QStringLiteral("GEN_TEKSICNO"), 41);
    openNew();
    EXPECT_EQ(form->nextNumberLabel()->text(), QStringLiteral("42"));
    EXPECT_TRUE(form->edit(QStringLiteral("TEKSICNO"))->isEnabled());
    EXPECT_EQ(form->codeField(QStringLiteral("TUR"))->shownText(), QStringLiteral("Gerçek"));
    EXPECT_EQ(form->codeField(QStringLiteral("CINS"))->shownText(), QStringLiteral("Erkek"));
    EXPECT_EQ(form->codeField(QStringLiteral("DIN"))->combo()->currentText(), QStringLiteral("İslam"));
    EXPECT_EQ(form->edit(QStringLiteral("UY"))->text(), QStringLiteral("TC"));
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(form->places(g)->provinceBox()->currentText(), QStringLiteral("ANKARA")) << g;
        EXPECT_EQ(form->places(g)->districtBox()->currentData().toInt(), 64) << g;
        EXPECT_GT(form->places(g)->districtBox()->count(), 10) << g;
    }
    // KURUM is hidden for the default person type.
    EXPECT_FALSE(form->edit(QStringLiteral("KURUM"))->isVisibleTo(form.get()));
    EXPECT_EQ(form->focusWidget(), form->edit(QStringLiteral("TCKNO")));
    EXPECT_EQ(generator(), 41); // the preview does not use the number up
}

TEST_F(SicilForm, ATypedNumberBeyondTheColumnIsRefusedNotReplaced) {
    db::setGenerator(*connection, QStringLiteral("GEN_TEKSICNO"), 10);
    openNew();
    fillPerson();
    form->edit(QStringLiteral("TEKSICNO"))->clear();
    // 9999999999 is larger than 2,147,483,647, the largest number the form accepts, which is the
    // range the message names.
    form->edit(QStringLiteral("TEKSICNO"))->insert(QStringLiteral("9999999999"));
    form->save();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral(
                  "DİKKAT! \"Sicil No\" alanına 1 ile 2.147.483.647 arasında bir sayı giriniz.")});
    EXPECT_EQ(holders(), 0);
    // The number is refused before any generator value is taken, and the typed text stays so it
    // can be corrected.
    EXPECT_EQ(generator(), 10) << "no generator number taken";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->focusWidget(), form->edit(QStringLiteral("TEKSICNO")));
    EXPECT_EQ(form->edit(QStringLiteral("TEKSICNO"))->text(), QStringLiteral("9999999999"));
}

TEST_F(SicilForm, TextTheDatabaseCannotHoldIsRefusedByTheFieldsName) {
    openNew();
    fillPerson();
    type(QStringLiteral("ADI"), QStringLiteral("ИВАН"));
    form->save();
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("\"Adı\" alanında")))
        << messages.last().toStdString();
    // The message names the form's field. Text from the database error, such as "transliterate",
    // must not reach the user.
    EXPECT_FALSE(messages.last().contains(QStringLiteral("transliterate")));
    EXPECT_EQ(holders(), 0);
    EXPECT_EQ(form->focusWidget(), form->edit(QStringLiteral("ADI")));
}

// The generator starts at 10, and holder 5 is inserted directly. Without a typed number the first
// save takes 11. A typed 5 is refused because holder 5 exists, while a typed 7 is free and leaves
// the generator at 11. A typed 500 lifts the generator to 500, so the next untyped save gets 501.
TEST_F(SicilForm, GeneratedTypedAndTakenNumbers) {
    db::setGenerator(*connection, QStringLiteral("GEN_TEKSICNO"), 10);
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI) VALUES (5, 'G', 'A', 'B')"));

    // No number typed: the generator's next value, in all three rows, as the current sicil.
    openNew();
    fillPerson(QStringLiteral("11111111111"));
    form->save();
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(context->handOff.currentSicil, 11);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK WHERE TEKSICNO=11")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRES WHERE TEKSICNO=11")).toInt(), 1);

    // A number that a holder has is refused.
    openNew();
    fillPerson(QStringLiteral("22222222222"));
    type(QStringLiteral("TEKSICNO"), QStringLiteral("5"));
    form->save();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Sicil Numarası Kayıtlıdır.."));
    EXPECT_EQ(form->focusWidget(), form->edit(QStringLiteral("TEKSICNO")));
    // Two holders: the one inserted directly as 5 and the one saved as 11.
    EXPECT_EQ(holders(), 2);

    // A free number below the generator is stored and leaves the generator alone.
    type(QStringLiteral("TEKSICNO"), QStringLiteral("7"));
    form->save();
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(context->handOff.currentSicil, 7);
    EXPECT_EQ(generator(), 11);

    // A free number above it moves the generator up, so it never hands that number out again.
    openNew();
    fillPerson(QStringLiteral("33333333333"));
    type(QStringLiteral("TEKSICNO"), QStringLiteral("500"));
    form->save();
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(generator(), 500);
    openNew();
    fillPerson(QStringLiteral("44444444444"));
    form->save();
    EXPECT_EQ(context->handOff.currentSicil, 501);
}

TEST_F(SicilForm, IdentityNumberOfAnotherHolderIsRefusedAndTheTakenNumberStays) {
    sql(QStringLiteral(
        "INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI, TCKNO) VALUES (3, 'G', 'A', 'B', '12345678901')"));
    // The generator sits on the existing holder's number, so the new holder is given 4.
    db::setGenerator(*connection, QStringLiteral("GEN_TEKSICNO"), 3);
    openNew();
    fillPerson(QStringLiteral("12345678901"));
    form->save();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("DİKKAT! TC. Kimlik Numarası Kayıtlıdır..")});
    EXPECT_EQ(form->focusWidget(), form->edit(QStringLiteral("TCKNO")));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(holders(), 1);
    // The number 4 is taken from the generator and shown in the box before the duplicate identity
    // number is found, and it stays there.
    EXPECT_EQ(form->edit(QStringLiteral("TEKSICNO"))->text(), QStringLiteral("4"));
    EXPECT_EQ(generator(), 4);
    // Corrected, the same number is used without taking another.
    type(QStringLiteral("TCKNO"), QStringLiteral("12345678902"));
    form->save();
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(context->handOff.currentSicil, 4);
    // The corrected save uses the 4 already in the box, so the generator is not moved again.
    EXPECT_EQ(generator(), 4);
}

TEST_F(SicilForm, AFailedWriteLeavesNoHalfHolder) {
    sql(QStringLiteral("CREATE EXCEPTION KIMLIK_FAIL 'kimlik yazılamadı'"));
    // Any insert into KIMLIK raises an exception, so the save fails partway through writing the
    // holder.
    sql(QStringLiteral(
        "CREATE TRIGGER KIMLIK_FAIL_BI FOR KIMLIK BEFORE INSERT AS BEGIN EXCEPTION KIMLIK_FAIL; END"));
    openNew();
    fillPerson();
    // runCommand returns false when the command fails, and the failure reaches the user as one
    // Error message.
    EXPECT_FALSE(form->runCommand([this] { form->save(); }));
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Error);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(holders(), 0);
    // Neither SICIL nor ADRES keeps a row, so the whole write was undone.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ADRES")).toInt(), 0);
}

// Two workstations storing the same typed number: the second one's save fails and writes nothing,
// the first one's holder stays as it was.
TEST_F(SicilForm, ANewHolderNeverOverwritesAStoredOne) {
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI) VALUES (9, 'G', 'İLK', 'SAHİBİ')"));
    registry::SicilRecord r;
    r.setNumber(9);
    r.setValue(registry::SicilRecord::Sicil, QStringLiteral("TUR"), QStringLiteral("G"));
    r.setValue(registry::SicilRecord::Sicil, QStringLiteral("ADI"), QStringLiteral("İKİNCİ"));
    r.setValue(registry::SicilRecord::Kimlik, QStringLiteral("ANA"), QStringLiteral("ZEHRA"));
    // Writing as a new holder with a number that is already stored throws instead of updating that
    // row.
    EXPECT_THROW(r.write(*connection, true), db::DbError);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ADI FROM SICIL WHERE TEKSICNO=9")).toString(),
              QStringLiteral("İLK"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK")).toInt(), 0);
}

TEST_F(SicilForm, EditShowsTheStoredHolderAndWritesEveryField) {
    sql(QStringLiteral("INSERT INTO SICIL (TEKSICNO, TUR, ADI, SOYADI, KURUM) VALUES (8, 'K', 'ALİ', 'ŞEN', "
                       "'İL SAĞLIK MÜDÜRLÜĞÜ')"));
    sql(QStringLiteral("INSERT INTO ADRES (TEKSICNO, IIL, IILCE) VALUES (8, '06', 64)"));
    // Holder 8 is type K and has ADRES but no KIMLIK row. In edit mode the number box is disabled,
    // and the labels and the KURUM box follow type K.
    openEdit(8); // an older holder without a KIMLIK row
    EXPECT_FALSE(form->edit(QStringLiteral("TEKSICNO"))->isEnabled());
    EXPECT_EQ(form->edit(QStringLiteral("TEKSICNO"))->text(), QStringLiteral("8"));
    EXPECT_EQ(form->fieldLabel(QStringLiteral("ADI"))->text(), QStringLiteral(" Yetkili Adı"));
    EXPECT_EQ(form->fieldLabel(QStringLiteral("SOYADI"))->text(), QStringLiteral(" Yetkili Soyadı"));
    EXPECT_EQ(form->fieldLabel(QStringLiteral("KURUM"))->text(), QStringLiteral(" Kurum Adı"));
    EXPECT_TRUE(form->edit(QStringLiteral("KURUM"))->isVisibleTo(form.get()));

    // Here the combo index and the stored code differ: index 2 is stored as "3" and index 3 as
    // "4", as checked after the save.
    Q_EMIT form->codeField(QStringLiteral("MHALI"))->combo()->activated(2);
    EXPECT_EQ(form->codeField(QStringLiteral("MHALI"))->shownText(), QStringLiteral("Boşanmış"));
    Q_EMIT form->codeField(QStringLiteral("VNKOD"))->combo()->activated(3);
    EXPECT_EQ(form->codeField(QStringLiteral("VNKOD"))->shownText(), QStringLiteral("Doğum"));
    form->dateEdit(QStringLiteral("DTAR"))->setText(QStringLiteral("05/11/1980"));
    QComboBox* workProvince = form->places(2)->provinceBox();
    const int izmir = workProvince->findData(QStringLiteral("35"));
    workProvince->setCurrentIndex(izmir);
    Q_EMIT workProvince->activated(izmir);
    // The stored district stays until another one is chosen from the new province's list.
    EXPECT_EQ(form->places(2)->district().toInt(), 64);
    QComboBox* workDistrict = form->places(2)->districtBox();
    ASSERT_GT(workDistrict->count(), 0);
    const int districtCode = workDistrict->itemData(0).toInt();
    // The first district in the new province's list is chosen, and its code was read just before.
    Q_EMIT workDistrict->activated(0);
    type(QStringLiteral("IMAH"), QStringLiteral("KÜLTÜR"));
    form->save();
    ASSERT_TRUE(messages.empty()) << messages.last().toStdString();
    EXPECT_EQ(form->result(), 1);
    // Saving the edit creates the KIMLIK row that was missing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM KIMLIK WHERE TEKSICNO=8")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MHALI FROM KIMLIK WHERE TEKSICNO=8")).toString(),
              QStringLiteral("3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VNKOD FROM KIMLIK WHERE TEKSICNO=8")).toString(),
              QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DTAR FROM KIMLIK WHERE TEKSICNO=8")).toDate(),
              QDate(1980, 11, 5));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IIL FROM ADRES WHERE TEKSICNO=8")).toString(),
              QStringLiteral("35"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IILCE FROM ADRES WHERE TEKSICNO=8")).toInt(), districtCode);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IMAH FROM ADRES WHERE TEKSICNO=8")).toString(),
              QStringLiteral("KÜLTÜR"));
    // KURUM, which this test did not change, is written back unchanged.
    EXPECT_EQ(scalar(QStringLiteral("SELECT KURUM FROM SICIL WHERE TEKSICNO=8")).toString(),
              QStringLiteral("İL SAĞLIK MÜDÜRLÜĞÜ"));
}

TEST_F(SicilForm, LabelsFollowThePersonTypeOnScreen) {
    openNew();
    CodeField* type = form->codeField(QStringLiteral("TUR"));
    // Index 1 selects the type whose labels are "Yetkili Adı" and "Firma Adı"; index 0 goes back
    // to the plain labels and hides KURUM.
    Q_EMIT type->combo()->activated(1);
    EXPECT_EQ(form->fieldLabel(QStringLiteral("ADI"))->text(), QStringLiteral(" Yetkili Adı"));
    EXPECT_EQ(form->fieldLabel(QStringLiteral("KURUM"))->text(), QStringLiteral(" Firma Adı"));
    EXPECT_TRUE(form->edit(QStringLiteral("KURUM"))->isVisibleTo(form.get()));
    Q_EMIT type->combo()->activated(0);
    EXPECT_EQ(form->fieldLabel(QStringLiteral("SOYADI"))->text(), QStringLiteral(" Soyadı"));
    EXPECT_FALSE(form->edit(QStringLiteral("KURUM"))->isVisibleTo(form.get()));
}

TEST_F(SicilForm, AHolderDeletedMeanwhileIsNotEdited) {
    // No holder 999 exists, so the form reports the missing record and gives up with result 0.
    openEdit(999);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("DİKKAT! Sicil kaydı bulunamadı..")});
    // The form's closing only shows after pending events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(holders(), 0);
}

TEST_F(SicilForm, CancelWritesNothing) {
    openNew();
    fillPerson();
    form->cancel();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(holders(), 0);
}

TEST_F(SicilForm, AddedOccupationIsChosen) {
    sql(QStringLiteral("INSERT INTO MESLEK (MESKOD, MESLEK) VALUES (1, 'BAKKAL')"));
    int calls = 0;
    // The adder is replaced: the first call acts as a cancel, and the second inserts ŞOFÖR with
    // code 2 and returns that code.
    form->setOccupationAdder([&](QWidget*) -> std::optional<int> {
        ++calls;
        if (calls == 1) return std::nullopt; // cancelled
        sql(QStringLiteral("INSERT INTO MESLEK (MESKOD, MESLEK) VALUES (2, 'ŞOFÖR')"));
        return 2;
    });
    openNew();
    fillPerson();
    form->addOccupation();
    EXPECT_EQ(form->occupationBox()->count(), 1);
    // A cancelled add reloads nothing and leaves no occupation chosen, so the index is -1.
    EXPECT_EQ(form->occupationBox()->currentIndex(), -1);
    form->addOccupation();
    EXPECT_EQ(form->occupationBox()->count(), 2);
    // After a successful add the box is reloaded, now with two entries, and the returned code is
    // chosen.
    EXPECT_EQ(form->occupationBox()->currentText(), QStringLiteral("ŞOFÖR"));
    form->save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT MESKOD FROM SICIL")).toInt(), 2);
}

} // namespace
