/*
 * Drives the general workplace-licence window TFRMISACBIL through its public actions the way a
 * clerk would. These cover opening new or stored licences, picking holder, partner and activity
 * type, proposing and checking the yearly number, saving with KAYIT (F5), cancelling with IPTAL
 * (F6), printing and applying text templates. The window reaches other windows only through
 * LicenceFormSteps callbacks built in SetUp. Person picks come from the fixture's people queue,
 * type picks from the type member, and printed layouts are recorded by name in printed. Results
 * are read back from widgets, from messages, from context->handOff.currentLicence and from ISACMA.
 */
#include "licence_fixture.h"
#include <ui/widget_helpers.h>

#include <licences/licence_form.h>
#include <reports/engine/layout.h>
#include <ui/date_edit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace tests {
namespace {

using licences::TFRMISACBIL;

// The window with stand-ins for the windows of other subsystems: the sicil search answers from a
// queue, the type pick with a fixed type, and printing records the layout's name.
class LicenceFormTest : public LicenceTest {
  protected:
    void SetUp() override {
        LicenceTest::SetUp();
        licences::LicenceFormSteps steps;
        // pickType and addActivity both answer from the type member, so one assignment changes
        // both. std::nullopt acts as a dialog left without a choice.
        steps.pickPerson = [this] { return nextPerson(); };
        steps.pickType = [this]() -> std::optional<int> { return type; };
        steps.addActivity = [this]() -> std::optional<int> { return type; };
        // Only the layout's name is kept, which is enough to tell which document was printed.
        steps.showReport = [this](reports::engine::Layout& l) { printed << l.name; };
        form = std::make_unique<TFRMISACBIL>(*context, steps);
    }
    void TearDown() override {
        // The window is released before the base fixture's own teardown runs, while the context it
        // was built on still exists.
        form.reset();
        LicenceTest::TearDown();
    }
    // f finds the window's line edit bound to a database column name, so tests address fields by
    // column rather than by widget.
    QLineEdit* f(const char* column) { return form->field(QLatin1String(column)); }
    // A new licence with holder 101, type 1 and a name, ready to be saved.
    void newLicence() {
        // One queued holder: the pick that runs after show consumes 101.
        people = {101};
        form->openNew();
        form->show();
        QApplication::processEvents(); // the holder is picked once the window is on screen
        // With type 1 this sets ISKOD and also fills FAALIYET with that type's name, BAKKAL.
        form->pickType();
        f("UNVANI")->setText(QStringLiteral("YILMAZ BAKKALİYESİ"));
    }

    std::optional<int> type = 1;
    QStringList printed;
    std::unique_ptr<TFRMISACBIL> form;
};

TEST_F(LicenceFormTest, NewLicenceStartsWithDefaultsAndPicksTheHolder) {
    // ONYDUR 1 enables the second approver, and institution TUR 3 enables copying the officials'
    // names. now is fixed so that the issue date and YIL are known values.
    context->institution.ONYDUR = QStringLiteral("1");
    context->institution.TUR = QStringLiteral("3");
    context->now = [] { return QDateTime(QDate(2026, 3, 9), QTime(10, 0)); };
    newLicence();
    EXPECT_EQ(form->pages()->currentIndex(), 0) << "page Sicil Bilgileri first";
    EXPECT_EQ(form->issueDate()->date(), QDate(2026, 3, 9));
    EXPECT_EQ(f("YIL")->text(), QStringLiteral("2026"));
    EXPECT_EQ(form->stateBox()->currentText(), QStringLiteral("Açık"));
    EXPECT_EQ(form->districtBox()->currentText(), QStringLiteral("ALTINDAĞ"));
    EXPECT_EQ(f("ONAYLAYAN")->text(), QStringLiteral("AHMET BAŞKAN"));
    EXPECT_EQ(form->textField(QStringLiteral("ONAYUNV"))->toPlainText(), QStringLiteral("Belediye Başkanı"));
    EXPECT_EQ(f("ONAYLAYAN1")->text(), QStringLiteral("VELİ YARDIMCI")) << "second approver with ONYDUR 1";
    EXPECT_EQ(f("MEMUR2")->text(), QStringLiteral("AYŞE MEMUR")) << "initials copied for layout kind 3";
    EXPECT_EQ(form->panelText(TFRMISACBIL::Role::Holder, QStringLiteral("AD")),
              QStringLiteral("MEHMET YILMAZ"));
    EXPECT_EQ(f("FAALIYET")->text(), QStringLiteral("BAKKAL")) << "type pick fills the activity";
    // addActivity uses the same callback but sets only ISKOD, so FAALIYET keeps BAKKAL while ISKOD
    // becomes 2.
    type = 2;
    form->addActivity();
    EXPECT_EQ(f("ISKOD")->text(), QStringLiteral("2"));
    EXPECT_EQ(f("FAALIYET")->text(), QStringLiteral("BAKKAL"))
        << "\"Faaliyet Ekle\" leaves the activity text";
    // A type pick that returns nothing must leave ISKOD at its previous value, 2.
    type = std::nullopt;
    form->pickType();
    EXPECT_EQ(f("ISKOD")->text(), QStringLiteral("2")) << "a pick left without a choice changes nothing";
}

// The sicil search of a new licence opens over the licence window, not before it is shown.
TEST_F(LicenceFormTest, NewLicencePicksTheHolderOnceTheWindowIsShown) {
    bool shownWhenPicked = false;
    licences::LicenceFormSteps steps;
    // The callback records whether the window was visible at the moment of the pick. This shows
    // the pick is deferred until the window is on screen.
    steps.pickPerson = [&]() -> std::optional<int> {
        shownWhenPicked = form->isVisible();
        return 101;
    };
    // A fresh window replaces the fixture's one so that these steps are used instead of SetUp's.
    form = std::make_unique<TFRMISACBIL>(*context, steps);
    form->openNew();
    EXPECT_TRUE(form->panelText(TFRMISACBIL::Role::Holder, QStringLiteral("AD")).isEmpty())
        << "no pick before the window shows";
    form->show();
    QApplication::processEvents();
    EXPECT_TRUE(shownWhenPicked);
    EXPECT_EQ(form->panelText(TFRMISACBIL::Role::Holder, QStringLiteral("AD")),
              QStringLiteral("MEHMET YILMAZ"));
    // closeWith(0) ends the first window before a second one is built with a callback that only
    // flags whether it was called.
    form->closeWith(0);
    bool picked = false;
    steps.pickPerson = [&]() -> std::optional<int> {
        picked = true;
        return 101;
    };
    form = std::make_unique<TFRMISACBIL>(*context, steps);
    // openChange loads the stored licence together with its holder, so no person pick may run.
    form->openChange(storeLicence(5, QStringLiteral("2026")));
    form->show();
    QApplication::processEvents();
    EXPECT_FALSE(picked) << "a change opening keeps its holder";
}

TEST_F(LicenceFormTest, WithoutLayoutKindThreeNoInitialsAndNoSecondApprover) {
    // Without ONYDUR and institution TUR 3, a new licence leaves the officials and the second
    // approver empty.
    newLicence();
    EXPECT_TRUE(f("MEMUR1")->text().isEmpty());
    EXPECT_TRUE(f("ONAYLAYAN1")->text().isEmpty());
    // fillInitials fills only the empty official fields from RTANIM; fields that already hold text
    // are kept.
    form->fillInitials();
    EXPECT_EQ(f("MEMUR1")->text(), QStringLiteral("ALİ MEMUR"));
    // MUNV3 keeps its typed title while the empty MEMUR3 beside it is refilled, so the check is
    // made field by field.
    f("MUNV3")->setText(QStringLiteral("KENDİ"));
    f("MEMUR3")->clear();
    form->fillInitials();
    EXPECT_EQ(f("MUNV3")->text(), QStringLiteral("KENDİ")) << "filled ones stay";
    EXPECT_EQ(f("MEMUR3")->text(), QStringLiteral("CAN MEMUR"));
}

TEST_F(LicenceFormTest, ProposesTheYearsNextNumberOnlyWhenEmpty) {
    // The only stored licence is number 4 of kind 2 in 2026. The proposal is therefore 5:
    // numbering ignores the kind.
    storeLicence(4, QStringLiteral("2026"), QStringLiteral("2"));
    newLicence();
    // With YIL cleared, proposeNumber first refills the year (2026 here) and then proposes the
    // number for that year.
    f("YIL")->clear();
    form->proposeNumber();
    EXPECT_EQ(f("YIL")->text(), QStringLiteral("2026"));
    EXPECT_EQ(f("SNO")->text(), QStringLiteral("5"));
    // A typed number is never overwritten, and neither call shows a message.
    f("SNO")->setText(QStringLiteral("12"));
    form->proposeNumber();
    EXPECT_EQ(f("SNO")->text(), QStringLiteral("12"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(LicenceFormTest, UsedNumberIsRefusedOnEntryAndStaysInTheField) {
    storeLicence(4, QStringLiteral("2026"));
    newLicence();
    f("SNO")->setText(QStringLiteral("4"));
    // The refusal keeps the typed 4 for correction and brings page 1, which holds the number
    // field, to the front.
    EXPECT_FALSE(form->checkNumber());
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Bu Sicil Numarası Kullanılmıştır.."));
    EXPECT_EQ(f("SNO")->text(), QStringLiteral("4"));
    EXPECT_EQ(form->pages()->currentIndex(), 1);
    messages.clear();
    // Uniqueness is per YIL, so changing only the year flips the result both ways.
    f("YIL")->setText(QStringLiteral("2025"));
    EXPECT_TRUE(form->checkNumber()) << "the same number in another year";
    EXPECT_TRUE(messages.empty());
    f("YIL")->setText(QStringLiteral("2026"));
    EXPECT_FALSE(form->checkNumber()) << "back in the year where it is used";
}

TEST_F(LicenceFormTest, SaveRefusesANumberStoredMeanwhile) {
    newLicence();
    f("SNO")->setText(QStringLiteral("8"));
    // The number passes the check at entry, then a direct insert takes 8 in 2026. KAYIT must
    // therefore check again at save time. The window stays open in New mode, and only the direct
    // insert is stored.
    EXPECT_TRUE(form->checkNumber());
    storeLicence(8, QStringLiteral("2026")); // another workstation
    form->KAYIT();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Bu Sicil Numarası Kullanılmıştır.."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->mode(), TFRMISACBIL::Mode::New);
    EXPECT_EQ(licenceCount(), 1);
}

// One row of the save-check table: the typed SNO, whether a type is picked, the UNVANI text, the
// single expected message and the objectName that must hold focus.
struct SaveCheck {
    const char* name;
    const char* sno;
    bool withType;
    const char* unvani;
    const char* message;
    const char* cursor;
};

class SaveChecks : public LicenceFormTest, public ::testing::WithParamInterface<SaveCheck> {};

TEST_P(SaveChecks, F5StopsAtTheFirstMissingValue) {
    const SaveCheck& c = GetParam();
    // Without a type the pick returns nothing, so ISKOD and FAALIYET stay empty.
    type = c.withType ? std::optional<int>(1) : std::nullopt;
    newLicence();
    f("SNO")->setText(QLatin1String(c.sno));
    f("UNVANI")->setText(QString::fromUtf8(c.unvani));
    form->KAYIT();
    // Exactly one message is expected: KAYIT stops at the first failed check instead of listing
    // them all.
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(form->focusWidget() ? form->focusWidget()->objectName() : QString(), QLatin1String(c.cursor));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(licenceCount(), 0);
}

// Each row breaks one value and keeps the others valid. A zero number is refused with the same
// message as an empty one.
const SaveCheck kSaveChecks[] = {
    {"no_number", "", true, "AD", "Ruhsat No Giriniz", "SNO"},
    {"zero_number", "0", true, "AD", "Ruhsat No Giriniz", "SNO"},
    {"no_type", "3", false, "AD", "Dikkat! İşyerinin Faaliyetini Giriniz..", "FAALIYET"},
    {"no_name", "3", true, "", "Dikkat! İşyeri Ünvanını Giriniz..", "UNVANI"},
};
INSTANTIATE_TEST_SUITE_P(Cases, SaveChecks, ::testing::ValuesIn(kSaveChecks),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LicenceFormTest, F5SavesEveryFieldAndClosesWithSaved) {
    // Covers each kind of input: boxes chosen by index or by stored data value, plain and
    // multi-line text, and a partner from a second queued person.
    newLicence();
    form->proposeNumber();
    form->classBox()->setCurrentIndex(1);
    form->categoryBox()->setCurrentIndex(0);
    form->neighbourhoodBox()->setCurrentIndex(form->neighbourhoodBox()->findData(7));
    form->streetBox()->setCurrentIndex(form->streetBox()->findData(4));
    f("KAT")->setText(QStringLiteral("3"));
    f("TUTAR")->setText(QStringLiteral("125.50"));
    form->textField(QStringLiteral("ACIK"))->setPlainText(QStringLiteral("Birinci satır\nİkinci satır"));
    people = {102};
    form->pickPartner();
    form->KAYIT();
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
    // A successful KAYIT closes the window with result 1 and publishes the new KAYNO in
    // context->handOff.currentLicence.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), 1);
    const int kayno = context->handOff.currentLicence;
    const licences::Licence l = licences::readLicence(*connection, kayno);
    // proposeNumber gave 1, because no licence exists in the year yet.
    EXPECT_EQ(l.SNO(), 1);
    EXPECT_EQ(l.text(QStringLiteral("TUR")), QStringLiteral("1"));
    // Class box index 1 is stored as SINIF '1'. The state box's default, Açık, is stored as DURUM
    // 'A'.
    EXPECT_EQ(l.text(QStringLiteral("SINIF")), QStringLiteral("1"));
    EXPECT_EQ(l.number(QStringLiteral("TEKSICNO")), 101);
    EXPECT_EQ(l.number(QStringLiteral("TEKSICNO1")), 102);
    EXPECT_EQ(l.number(QStringLiteral("MKOD")), 7);
    EXPECT_EQ(l.number(QStringLiteral("CKOD")), 4);
    EXPECT_EQ(l.text(QStringLiteral("DURUM")), QStringLiteral("A"));
    EXPECT_FLOAT_EQ(l.value(QStringLiteral("TUTAR")).toFloat(), 125.5f);
    // The embedded newline of the multi-line explanation survives the round trip.
    EXPECT_EQ(l.text(QStringLiteral("ACIK")), QStringLiteral("Birinci satır\nİkinci satır"));
    EXPECT_FALSE(l.text(QStringLiteral("SNF")).isEmpty());
}

// What the clerk types into one field, and what must happen on F5: stored as meant, or refused
// with a message naming the field while the cursor stays in it and nothing is stored.
struct TypedValue {
    const char* name;
    const char* column;
    QString typed;
    QVariant stored;      // invalid: refused
    QString message = {}; // a part of the refusal
};

// PrintTo makes gtest show a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const TypedValue& v, std::ostream* os) {
    *os << v.name;
}

class TypedValues : public LicenceFormTest, public ::testing::WithParamInterface<TypedValue> {};

TEST_P(TypedValues, AreStoredAsMeantOrRefusedByName) {
    const TypedValue& v = GetParam();
    // Each value is typed into an emptied field on page 1. Page 0 is then shown before KAYIT, so a
    // refusal must bring page 1 back itself.
    newLicence();
    form->proposeNumber();
    // VERTAR is a date edit, not a line edit, so it is located, cleared and typed into separately.
    QWidget* field = QLatin1String(v.column) == QLatin1String("VERTAR")
                         ? static_cast<QWidget*>(form->issueDate())
                         : f(v.column);
    if (QLatin1String(v.column) == QLatin1String("VERTAR"))
        form->issueDate()->clearDate();
    else
        f(v.column)->clear();
    form->pages()->setCurrentIndex(1);
    field->setFocus();
    // Typed through the field's own checks, as keystrokes are.
    if (QLatin1String(v.column) == QLatin1String("VERTAR")) {
        // typeText sends the digits as keystrokes from the start of the cleared date, so the date
        // edit's own input handling applies.
        form->issueDate()->setCursorPosition(0);
        tests::typeText(field, v.typed);
    } else
        f(v.column)->insert(v.typed);
    form->pages()->setCurrentIndex(0);
    form->KAYIT();
    if (v.stored.isValid()) {
        EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
        ASSERT_EQ(licenceCount(), 1);
        const licences::Licence l = licences::readLicence(*connection, context->handOff.currentLicence);
        // Values are compared as text, so an expected QDate, int or double matches the stored
        // value's string form.
        EXPECT_EQ(l.value(QLatin1String(v.column)).toString(), v.stored.toString());
    } else {
        ASSERT_EQ(messages.entries().size(), 1u) << messages.texts().join('|').toStdString();
        EXPECT_TRUE(messages.last().contains(v.message)) << messages.last().toStdString();
        // A refusal must leave focus in the offending field, with its page in front and nothing
        // stored.
        EXPECT_EQ(form->focusWidget(), field);
        EXPECT_EQ(form->pages()->currentIndex(), 1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(licenceCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedValues,
    ::testing::Values(TypedValue{"ImpossibleIssueDate",
                                 "VERTAR",
                                 QStringLiteral("31022025"),
                                 {},
                                 QStringLiteral("DİKKAT! Geçersiz tarih: 31/02/2025")},
                      TypedValue{"HalfTypedIssueDate",
                                 "VERTAR",
                                 QStringLiteral("0503"),
                                 {},
                                 QStringLiteral("DİKKAT! Geçersiz tarih")},
                      TypedValue{"IssueDate", "VERTAR", QStringLiteral("28022025"), QDate(2025, 2, 28)},
                      TypedValue{"AreaBeyondSmallInt",
                                 "ALAN",
                                 QStringLiteral("99999"),
                                 {},
                                 QStringLiteral("\"Alanı (m2)\" alanına 0 ile 32.767")},
                      TypedValue{"AreaAtTheTop", "ALAN", QStringLiteral("32767"), 32767},
                      TypedValue{"NumberBeyondInteger",
                                 "SNO",
                                 QStringLiteral("99999999999"),
                                 {},
                                 QStringLiteral("\"Ruhsat Sıra No\" alanına 0 ile 2.147.483.647")},
                      TypedValue{"TurkishAmount", "TUTAR", QStringLiteral("1.250,50"), 1250.5},
                      TypedValue{"PlainAmount", "TUTAR", QStringLiteral("1250.5"), 1250.5},
                      TypedValue{"AmountWithDecimalComma", "TUTAR", QStringLiteral("700,5"), 700.5},
                      TypedValue{"CyrillicName",
                                 "UNVANI",
                                 QStringLiteral("МАГАЗИН"),
                                 {},
                                 QStringLiteral("\"İşyeri Ünvanı (Adı)\" alanında")},
                      TypedValue{"EmojiInReceipt",
                                 "MAKBUZNO",
                                 QStringLiteral("12😀"),
                                 {},
                                 QStringLiteral("\"Makbuz No\" alanında")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LicenceFormTest, EnterOnYiliYazMovesOnAndOpensNoOtherWindow) {
    // Enter on the year-write check box must only move focus onward, without calling the type pick
    // or showing any message.
    int typePicks = 0;
    licences::LicenceFormSteps steps;
    steps.pickPerson = [] { return std::optional<int>(101); };
    steps.pickType = [&]() -> std::optional<int> {
        ++typePicks;
        return 1;
    };
    form = std::make_unique<TFRMISACBIL>(*context, steps);
    form->openNew();
    // showActive makes the window the active one, so key clicks reach its focused widget.
    ASSERT_TRUE(tests::showActive(form.get()));
    QApplication::processEvents();
    form->pages()->setCurrentIndex(1);
    // findChild returns the window's first QCheckBox; the test takes it to be the year-write box.
    QCheckBox* yearWrite = form->findChild<QCheckBox*>();
    ASSERT_NE(yearWrite, nullptr);
    yearWrite->setFocus();
    QTest::keyClick(yearWrite, Qt::Key_Return);
    EXPECT_EQ(typePicks, 0);
    EXPECT_NE(QApplication::focusWidget(), yearWrite);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
}

TEST_F(LicenceFormTest, PrintStoresTheLicenceAndLaterSavesUpdateIt) {
    newLicence();
    form->proposeNumber();
    // The first print stores the new licence and switches the window to Change mode, so later
    // prints and saves update that record instead of inserting another.
    form->printLicence();
    EXPECT_EQ(printed, QStringList{QStringLiteral("TQRRUHSAT")});
    EXPECT_EQ(form->mode(), TFRMISACBIL::Mode::Change);
    EXPECT_TRUE(form->isVisible()) << "the window stays open after printing";
    EXPECT_EQ(licenceCount(), 1);
    const int kayno = context->handOff.currentLicence;
    EXPECT_GT(kayno, 0);
    f("UNVANI")->setText(QStringLiteral("YENİ ÜNVAN"));
    form->printManager();
    EXPECT_EQ(licenceCount(), 1) << "second print updates the same licence";
    EXPECT_EQ(licences::readLicence(*connection, kayno).text(QStringLiteral("UNVANI")),
              QStringLiteral("YENİ ÜNVAN"));
    // IPTAL closes with result 0 even though printing already stored the licence, so the result
    // alone does not tell whether anything was written.
    form->IPTAL();
    EXPECT_EQ(form->result(), 0) << "F6 reports not saved although the licence stays stored";
    EXPECT_EQ(licenceCount(), 1);
    EXPECT_TRUE(messages.empty()) << messages.texts().join('|').toStdString();
}

TEST_F(LicenceFormTest, PrintChecksTheNumberTypeAndNameButThePermitDoesNot) {
    newLicence();
    // printLicence checks the number, type and name itself and refuses before printing or saving.
    form->printLicence();
    EXPECT_EQ(messages.last(), QStringLiteral("Dikkat! Ruhsat Sıra No Boş Geçilemez.."));
    EXPECT_TRUE(printed.isEmpty());
    messages.clear();
    // printPermit skips those checks, so the refusal comes from the store and names the missing
    // column.
    form->printPermit();
    EXPECT_EQ(messages.last(), QStringLiteral("Dikkat! Ruhsat kaydedilemedi. Boş geçilemez: Ruhsat Sıra No"))
        << "a permit without a number cannot be stored";
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(licenceCount(), 0);
    EXPECT_EQ(form->mode(), TFRMISACBIL::Mode::New) << "a failed first save leaves the window in new mode";
}

TEST_F(LicenceFormTest, ChangeModeShowsTheStoredLicenceAndItsOwnNumberRaisesNothing) {
    const int kayno = storeLicence(6, QStringLiteral("2026"));
    // The stored licence is altered by SQL: class 2, a null DURUM, organisation 103 as manager,
    // and TEKSICNO1 0, which shows no partner.
    sql(QStringLiteral("UPDATE ISACMA SET SINIF='2',DURUM=NULL,MUDUR=103,TEKSICNO1=0 WHERE KAYNO=?"),
        {kayno});
    form->openChange(kayno);
    form->show();
    EXPECT_EQ(form->mode(), TFRMISACBIL::Mode::Change);
    EXPECT_EQ(f("SNO")->text(), QStringLiteral("6"));
    EXPECT_EQ(form->classBox()->currentIndex(), 2);
    EXPECT_EQ(form->stateBox()->currentText(), QStringLiteral("Açık")) << "empty DURUM counts as open";
    EXPECT_EQ(form->panelText(TFRMISACBIL::Role::Manager, QStringLiteral("AD")),
              QStringLiteral("ÖRNEK GIDA LTD.ŞTİ."));
    EXPECT_TRUE(form->panelText(TFRMISACBIL::Role::Partner, QStringLiteral("AD")).isEmpty());
    // Retyping the licence's own number must not count as a duplicate while changing it.
    f("SNO")->setText(QStringLiteral("6"));
    EXPECT_TRUE(form->checkNumber());
    // Class index -1 keeps the stored SINIF, and state index 1 is stored as DURUM 'K'.
    form->classBox()->setCurrentIndex(-1);
    form->stateBox()->setCurrentIndex(1);
    form->KAYIT();
    EXPECT_TRUE(messages.empty());
    const licences::Licence l = licences::readLicence(*connection, kayno);
    EXPECT_EQ(l.text(QStringLiteral("SINIF")), QStringLiteral("2")) << "an empty class box leaves SINIF";
    EXPECT_EQ(l.text(QStringLiteral("DURUM")), QStringLiteral("K"));
}

TEST_F(LicenceFormTest, TemplateReplacesTheExplanationsWhenNotEmpty) {
    // Template 2 has a null ACIK. Choosing it (row 1) hides the panel but keeps the existing text,
    // while row 0 replaces that text.
    sql(QStringLiteral("INSERT INTO SABLON (KAYNO,BASLIK,ACIK) VALUES (1,'GIDA','Gıda işyeri şartları')"));
    sql(QStringLiteral("INSERT INTO SABLON (KAYNO,BASLIK,ACIK) VALUES (2,'BOŞ',NULL)"));
    newLicence();
    form->textField(QStringLiteral("ACIK"))->setPlainText(QStringLiteral("eski"));
    form->showTemplates();
    EXPECT_TRUE(form->templatePanel()->isVisible());
    EXPECT_EQ(form->templateList()->count(), 2);
    form->chooseTemplate(1);
    EXPECT_EQ(form->textField(QStringLiteral("ACIK"))->toPlainText(), QStringLiteral("eski"));
    EXPECT_FALSE(form->templatePanel()->isVisible());
    form->showTemplates();
    form->chooseTemplate(0);
    EXPECT_EQ(form->textField(QStringLiteral("ACIK"))->toPlainText(), QStringLiteral("Gıda işyeri şartları"));
}

TEST_F(LicenceFormTest, AddressTextUsesTheInstitutionsDistrictAndProvince) {
    newLicence();
    form->neighbourhoodBox()->setCurrentIndex(form->neighbourhoodBox()->findData(7));
    form->streetBox()->setCurrentIndex(form->streetBox()->findData(4));
    f("KAPI")->setText(QStringLiteral("12"));
    // The district and province names come from the ILCE and IL tables through the institution's
    // ILCEKD and ILKD, so the test reads them instead of writing them out.
    const QString district = scalar(QStringLiteral("SELECT ILCE FROM ILCE WHERE ILCEKOD=59")).toString();
    const QString province = scalar(QStringLiteral("SELECT ILADI FROM IL WHERE ILKOD='06'")).toString();
    ASSERT_FALSE(district.isEmpty());
    // The expected text keeps the double spaces before Kapıno and before the district.
    EXPECT_EQ(form->addressText(), QStringLiteral("CUMHURİYET MAH., GÜL SOK.  Kapıno:12,  ") + district +
                                       QLatin1Char('/') + province);
    // With the flags {false, true, false} the /province suffix is left out.
    form->setVariants({false, true, false});
    EXPECT_EQ(form->addressText(), QStringLiteral("CUMHURİYET MAH., GÜL SOK.  Kapıno:12,  ") + district);
}

TEST_F(LicenceFormTest, CloseBoxIsRefused) {
    newLicence();
    // A plain close() is ignored. The window must be ended by its own actions, such as KAYIT,
    // IPTAL or closeWith.
    form->close();
    EXPECT_TRUE(form->isVisible());
}

} // namespace
} // namespace tests
