/*
 * Tests the general definitions form, which edits the single RTANIM institution row, the working
 * year, the SABLON templates and two pictures stored in that row. The fixture builds the form on
 * the demonstration database and reads columns back with institution. messages records dialog
 * texts and gives the answer set beforehand. Save (F5) writes and closes, while exit (Esc) drops
 * pending edits. Templates are written when the cursor moves on, and pictures as soon as they are
 * loaded. The rights cases check that a signed-in user without the change right can neither save
 * nor store a picture.
 */
#include <definitions/general_definitions_form.h>
#include <definitions/record_grid.h>
#include <support/database_fixture.h>
#include <support/test_paths.h>

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <ui/code_combo.h>

namespace {

using definitions::RecordGrid;
using definitions::TFRMGENTAN;
using Picture = TFRMGENTAN::Picture;

// The form over the demonstration institution (province 06, district 64, two templates).
class GeneralDefinitions : public tests::DemoDatabaseTest {
  protected:
    // The base SetUp must run first because the form is built on its context. TearDown destroys
    // the form before the base tears the database down.
    void SetUp() override {
        tests::DemoDatabaseTest::SetUp();
        form = std::make_unique<TFRMGENTAN>(*context);
    }
    void TearDown() override {
        form.reset();
        tests::DemoDatabaseTest::TearDown();
    }
    // Reads one column of the institution row straight from the table, bypassing the form.
    QVariant institution(const char* column) {
        return scalar(QStringLiteral("SELECT %1 FROM RTANIM").arg(QLatin1String(column)));
    }
    // A picture file of `format` ("BMP" or "JPG") with a recognisable size.
    QString pictureFile(const char* format) {
        // The unusual 37 by 23 size lets a test recognise the stored bytes later by their decoded
        // size.
        QImage image(37, 23, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        const QString path =
            tests::newFolder() + QStringLiteral("/resim.") + QString::fromLatin1(format).toLower();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    std::unique_ptr<TFRMGENTAN> form;
};

TEST_F(GeneralDefinitions, OpeningShowsTheInstitutionRowTheYearAndTheTemplates) {
    form->show();
    EXPECT_EQ(form->pages()->currentIndex(), 0);
    EXPECT_EQ(form->pages()->tabText(3), QStringLiteral("Sistem"));
    EXPECT_EQ(form->yearBox()->text(), "2026");
    EXPECT_EQ(form->field("BASKAN")->text(), QStringLiteral("KEMAL ARSLAN"));
    EXPECT_EQ(form->titleField("UNV")->toPlainText(), QStringLiteral("BELEDİYE BAŞKANI"));
    EXPECT_EQ(form->field("MUNV3")->text(), QStringLiteral("ŞEF"));
    // The NVIPSWD field must be masked.
    EXPECT_EQ(form->field("NVIPSWD")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->findChild<QLabel*>("VER")->text(), "23.001");
    EXPECT_EQ(form->provinces()->currentText(), "ANKARA");
    EXPECT_EQ(form->districts()->currentText(), QStringLiteral("ÇANKAYA")) << "the stored district shows";
    // The district list must hold exactly the districts of province 06, no more.
    EXPECT_EQ(form->districts()->count(), scalar("SELECT COUNT(*) FROM ILCE WHERE ILKOD='06'").toInt());
    ASSERT_EQ(form->templates()->rowCount(), 2);
    EXPECT_EQ(form->templates()->value(0, 0).toString(), QStringLiteral("İÇKİ SATIŞI YASAĞI"));
    EXPECT_EQ(form->templateText()->toPlainText(),
              QStringLiteral("İşyerinde alkollü içki satışı ve sunumu yapılmayacaktır."));
    // Selecting template row 1 must swap the editor to that template's text.
    form->templates()->setCurrentRecord(1);
    EXPECT_TRUE(form->templateText()->toPlainText().startsWith(QStringLiteral("İşyeri hafta içi")));
}

// Picking province 35 reloads the district list. The stored district is not among them, so no
// district is current until one is chosen. Save then writes the new province and district codes.
TEST_F(GeneralDefinitions, ChoosingAnotherProvinceOffersOnlyItsDistricts) {
    form->show();
    form->provinces()->setCurrentIndex(form->provinces()->findData("35"));
    EXPECT_EQ(form->districts()->count(), scalar("SELECT COUNT(*) FROM ILCE WHERE ILKOD='35'").toInt());
    ASSERT_GT(form->districts()->count(), 0);
    const QVariant first = form->districts()->itemData(0);
    // The bound parameter checks that the first offered district belongs to province 35.
    EXPECT_EQ(scalar("SELECT ILKOD FROM ILCE WHERE ILCEKOD=:K", {first}).toString(), "35");
    EXPECT_EQ(form->districts()->currentIndex(), -1) << "Çankaya is no district of İzmir";
    form->districts()->setCurrentIndex(0);
    form->save();
    EXPECT_EQ(institution("ILKD").toString(), "35");
    EXPECT_EQ(institution("ILCEKD"), first);
}

// First half: Esc drops a typed edit. Second half: F5 writes the edits, closes the form and leaves
// other columns as they were.
TEST_F(GeneralDefinitions, SaveWritesTheRowAndEscDropsIt) {
    form->show();
    form->field("BASKAN")->setText(QStringLiteral("AYŞE YILDIZ"));
    form->titleField("UNV1")->setPlainText(QString(60, QChar(u'Ü')));
    // 60 characters are set, but the editor keeps only 50, the width of the UNV1 column.
    EXPECT_EQ(form->titleField("UNV1")->toPlainText().size(), 50) << "stops at the column's width";
    form->exit();
    EXPECT_EQ(institution("BASKAN").toString(), QStringLiteral("KEMAL ARSLAN"));

    form->show();
    EXPECT_EQ(form->field("BASKAN")->text(), QStringLiteral("KEMAL ARSLAN"))
        << "reopening reads the row again";
    form->field("BASKAN")->setText(QStringLiteral("AYŞE YILDIZ"));
    form->field("EMAIL")->setText(QStringLiteral("zabita@ornek.bel.tr"));
    form->titleField("UNV")->setPlainText(QStringLiteral("BELEDİYE BAŞKAN V."));
    // Triggering the action runs the same path as the F5 key, including closing the form.
    form->saveAction()->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(institution("BASKAN").toString(), QStringLiteral("AYŞE YILDIZ"));
    EXPECT_EQ(institution("UNV").toString(), QStringLiteral("BELEDİYE BAŞKAN V."));
    EXPECT_EQ(institution("EMAIL").toString(), QStringLiteral("zabita@ornek.bel.tr"));
    EXPECT_EQ(institution("MEMUR1").toString(), QStringLiteral("SEDA GÜNEŞ"))
        << "untouched fields keep their values";
    EXPECT_EQ(institution("ILCEKD").toInt(), 64);
    EXPECT_TRUE(messages.empty());
}

// Esc leaves the working year unchanged. Three digits are refused with a warning and the form
// stays open. Four digits are accepted and remain readable through workingYear after the form has
// closed.
TEST_F(GeneralDefinitions, AWorkingYearThatIsNotFourDigitsIsRefused) {
    form->show();
    form->yearBox()->setText("2030");
    form->exit();
    EXPECT_EQ(form->workingYear(), "2026") << "Esc leaves the working year as it was";
    form->show();
    form->yearBox()->setText("202");
    form->save();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(messages.last(), QStringLiteral("Dikkat! Çalışma Yılını Dört Rakamla Giriniz.."));
    form->yearBox()->setText("2027");
    form->save();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->workingYear(), "2027") << "the main window reads it after the form closed";
}

// Built on the empty database, not the demonstration one, so SABLON starts with no rows.
class Templates : public tests::DatabaseTest {};

// The first template gets KAYNO 1 and the second 2. After KAYNO 2 is deleted, the next new
// template gets 2 again. The number is the highest stored KAYNO plus one: only 1 remains, so 1 + 1
// = 2.
TEST_F(Templates, FirstGetsOneAndADeletedHighestNumberIsGivenAgain) {
    TFRMGENTAN form(*context);
    form.show();
    ASSERT_EQ(form.templates()->rowCount(), 0);
    form.addTemplate();
    form.templates()->setValue(0, 0, QStringLiteral("GÜRÜLTÜ"));
    form.templateText()->setPlainText(
        QStringLiteral("Gece 23.00'ten sonra müzik yayını yapılmayacaktır; ğüşıöç İĞÜŞÇÖ."));
    // Starting a new row moves the cursor off the first one, and that move writes it.
    form.addTemplate(); // writes the first one
    EXPECT_EQ(scalar("SELECT KAYNO FROM SABLON WHERE BASLIK='GÜRÜLTÜ'").toInt(), 1);
    form.templates()->setValue(1, 0, QStringLiteral("OTOPARK"));
    form.save();
    EXPECT_EQ(scalar("SELECT KAYNO FROM SABLON WHERE BASLIK='OTOPARK'").toInt(), 2);

    form.show();
    ASSERT_EQ(form.templates()->rowCount(), 2);
    EXPECT_EQ(form.templateText()->toPlainText(),
              QStringLiteral("Gece 23.00'ten sonra müzik yayını yapılmayacaktır; ğüşıöç İĞÜŞÇÖ."))
        << "the text comes back as typed";
    // rowOf maps a KAYNO to its grid row.
    form.templates()->setCurrentRecord(form.templates()->rowOf(2));
    // The answer is set before deleteTemplate because the delete asks for confirmation.
    messages.answer(true);
    form.deleteTemplate();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SABLON").toInt(), 1);
    form.addTemplate();
    form.templates()->setValue(form.templates()->currentRecord(), 0, QStringLiteral("TABELA"));
    form.save();
    EXPECT_EQ(scalar("SELECT KAYNO FROM SABLON WHERE BASLIK='TABELA'").toInt(), 2);
}

// An edit to an existing template is written when addTemplate moves on, and it keeps KAYNO 5. The
// new row is never left, so exit drops it and the count stays 1.
TEST_F(Templates, EditedTemplateKeepsItsNumberAndAnUnwrittenOneIsDroppedOnExit) {
    sql("INSERT INTO SABLON (KAYNO, BASLIK, ACIK) VALUES (5, 'ESKİ', 'eski metin')");
    TFRMGENTAN form(*context);
    form.show();
    form.templateText()->setPlainText(QStringLiteral("yeni metin"));
    form.addTemplate(); // moving on writes the edit
    form.templates()->setValue(1, 0, QStringLiteral("YAZILMAYACAK"));
    form.exit();
    EXPECT_EQ(scalar("SELECT ACIK FROM SABLON WHERE KAYNO=5").toString(), QStringLiteral("yeni metin"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM SABLON").toInt(), 1);
}

// Parameters: the picture slot and the file format. Border is stored in KENAR, Emblem in LOGO.
class Pictures : public GeneralDefinitions,
                 public ::testing::WithParamInterface<std::tuple<Picture, const char*>> {};

// loadPicture stores the file's bytes unchanged at once, together with the field edits made so
// far, so the later exit does not drop them. removePicture only clears the view until save clears
// the column.
TEST_P(Pictures, AreStoredAtOnceAsTheFilesBytesAndReadBack) {
    const auto [which, format] = GetParam();
    const char* column = which == Picture::Border ? "KENAR" : "LOGO";
    const QString path = pictureFile(format);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    form->show();
    form->field("BASKAN")->setText(QStringLiteral("RESİMLE YAZILAN"));
    form->loadPicture(which, path);
    EXPECT_TRUE(messages.empty());
    form->exit(); // the picture is already stored, with the change made until then
    EXPECT_EQ(institution(column).toByteArray(), bytes);
    EXPECT_EQ(institution("BASKAN").toString(), QStringLiteral("RESİMLE YAZILAN"));
    const QImage stored = QImage::fromData(institution(column).toByteArray());
    // The stored bytes decode without a format hint to the original size.
    EXPECT_EQ(stored.size(), QSize(37, 23)) << "the format is found from the bytes";

    form->show();
    EXPECT_EQ(form->pictureView(which)->pixmap().size(), QSize(37, 23));
    form->removePicture(which);
    EXPECT_TRUE(form->pictureView(which)->pixmap().isNull());
    form->exit();
    EXPECT_EQ(institution(column).toByteArray(), bytes) << "\"Sil\" waits for F5";
    form->show();
    form->removePicture(which);
    form->save();
    EXPECT_TRUE(institution(column).isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, Pictures,
                         ::testing::Combine(::testing::Values(Picture::Border, Picture::Emblem),
                                            ::testing::Values("BMP", "JPG")));

// Four files are tried: an empty .jpg, text named .bmp, a real PNG and a missing file. Each must
// give the same warning. LOGO stays empty, and the BASKAN edit is not written as a side effect.
TEST_F(GeneralDefinitions, AFileThatIsNoPictureIsRefusedAndNothingStored) {
    const QString folder = tests::newFolder();
    for (const QString& name :
         {QStringLiteral("/bos.jpg"), QStringLiteral("/metin.bmp"), QStringLiteral("/resim.png")}) {
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (name.endsWith("metin.bmp")) f.write("Bu bir resim değil.\n");
        // A valid PNG is still refused, because only BMP and JPEG are accepted.
        if (name.endsWith("png")) QImage(4, 4, QImage::Format_RGB32).save(&f, "PNG");
    }
    form->show();
    form->field("BASKAN")->setText(QStringLiteral("YAZILMAMALI"));
    for (const QString& name : {QStringLiteral("/bos.jpg"), QStringLiteral("/metin.bmp"),
                                QStringLiteral("/resim.png"), QStringLiteral("/yok.jpg")}) {
        // Cleared for each file, so last() is that file's own warning.
        messages.clear();
        form->loadPicture(Picture::Emblem, folder + name);
        EXPECT_TRUE(messages.last().startsWith(
            QStringLiteral("Dikkat! Seçilen Dosya BMP veya JPEG Biçiminde Bir Resim Değil..")))
            << name.toStdString();
    }
    EXPECT_TRUE(institution("LOGO").isNull());
    EXPECT_EQ(institution("BASKAN").toString(), QStringLiteral("KEMAL ARSLAN"));
}

// UDUR is shown as the sign-in mode, ONYDUR as the approver switch and TUR as the layout kind. A
// TUR value the list does not offer shows no selection but is kept on save. Turning UDUR from 0 to
// 1 warns once. Saving again while it is already 1 gives no message.
TEST_F(GeneralDefinitions, SystemPageEditsSignInApproverSwitchAndLayoutKind) {
    sql("UPDATE RTANIM SET UDUR='0', ONYDUR='1', TUR='7'");
    form->show();
    EXPECT_EQ(form->signInMode()->currentText(), QStringLiteral("0-Şifresiz Giriş"));
    EXPECT_EQ(form->approverSwitch()->code(), "1");
    EXPECT_EQ(form->layoutKind()->currentIndex(), -1) << "a value the list does not offer";
    form->save();
    EXPECT_EQ(institution("TUR").toString(), "7") << "kept while nothing else is chosen";
    EXPECT_TRUE(messages.empty());

    form->show();
    form->signInMode()->setCode("1");
    form->approverSwitch()->setCode("0");
    form->layoutKind()->setCode("3");
    form->save();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("DİKKAT! Kullanıcı ekranı açıldı. Program bir sonraki açılışında "
                                         "kullanıcı adı ve şifre soracaktır.")});
    EXPECT_EQ(institution("UDUR").toString(), "1");
    EXPECT_EQ(institution("ONYDUR").toString(), "0");
    EXPECT_EQ(institution("TUR").toString(), "3");

    messages.clear();
    form->show();
    form->save();
    EXPECT_TRUE(messages.empty()) << "warned only when turned on";
}

// udur is the sign-in setting, d the change-right letter, and enabled whether saving and template
// editing are allowed.
struct RightsCase {
    const char* udur;
    const char* d;
    bool enabled;
};

class GeneralDefinitionRights : public GeneralDefinitions,
                                public ::testing::WithParamInterface<RightsCase> {};

// With UDUR 0 the change right is ignored. With UDUR 1 and a signed-in user, the third letter of
// the rights row for 41 decides. Without the right, the save action is disabled, templates cannot
// be edited, addTemplate adds no row, F5 leaves the form open and writes nothing, and the picture
// is not stored.
TEST_P(GeneralDefinitionRights, GovernSavingAndThePictures) {
    context->institution.UDUR = QString::fromLatin1(GetParam().udur);
    context->userNumber = 1; // signed in
    context->rights.setRow(3, QStringLiteral("41"), {"E", "E", GetParam().d, "E"});
    form->show();
    EXPECT_EQ(form->saveAction()->isEnabled(), GetParam().enabled);
    EXPECT_EQ(form->templates()->editable(), GetParam().enabled);
    form->addTemplate();
    // The demonstration data has two templates, so three means the new row was allowed.
    EXPECT_EQ(form->templates()->rowCount(), GetParam().enabled ? 3 : 2);
    form->field("BASKAN")->setText(QStringLiteral("YETKİ DENEMESİ"));
    form->loadPicture(Picture::Emblem, pictureFile("BMP"));
    form->saveAction()->trigger();
    EXPECT_EQ(form->isVisible(), !GetParam().enabled);
    EXPECT_EQ(institution("BASKAN").toString() == QStringLiteral("YETKİ DENEMESİ"), GetParam().enabled);
    EXPECT_EQ(institution("LOGO").isNull(), !GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneralDefinitionRights,
                         ::testing::Values(RightsCase{"0", "H", true}, RightsCase{"1", "E", true},
                                           RightsCase{"1", "H", false}));

} // namespace
