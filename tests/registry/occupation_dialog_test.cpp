/*
 * Tests the occupation-adding dialog against the demonstration database's six occupations. Refused
 * names leave the dialog open with the text still typed and add no row. F5 saves and F6 cancels,
 * while the close box is refused. Names added one after another get consecutive codes, and the
 * name box stops at twenty characters.
 */
#include <registry/occupation_dialog.h>
#include <support/database_fixture.h>
#include <ui/widget_helpers.h>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Demonstration occupations 1-6 (ESNAF ... MAKİNE MÜHENDİSİ), GEN_MESKOD at 6.
class Occupations : public tests::DemoDatabaseTest {
  protected:
    int count() { return scalar(QStringLiteral("SELECT COUNT(*) FROM MESLEK")).toInt(); }
};

struct RefusedCase {
    const char* typed;
    const char* message;
};

class RefusedOccupations : public Occupations, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedOccupations, KeepTheDialogOpenWithTheName) {
    registry::TFRMMESEKLE d(*context);
    ASSERT_TRUE(tests::showActive(&d));
    tests::typeText(d.nameBox(), QString::fromUtf8(GetParam().typed));
    // F5 is the dialog's save key.
    QTest::keyClick(&d, Qt::Key_F5);
    EXPECT_EQ(messages.texts(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.nameBox()->text(), QString::fromUtf8(GetParam().typed));
    // Still six rows: nothing was inserted.
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(d.added(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedOccupations,
    ::testing::Values(RefusedCase{"", "Dikkat! Meslek Adını Giriniz.."},
                      RefusedCase{"   ", "Dikkat! Meslek Adını Giriniz.."},
                      RefusedCase{"BERBER", "Dikkat! Bu Meslek Adı Kayıtlıdır.."},
                      RefusedCase{"AŞÇI", "Dikkat! Bu Meslek Adı Kayıtlıdır.."},
                      RefusedCase{"ВРАЧ",
                                  "DİKKAT! \"Meslek Adı\" alanında kaydedilemeyen bir karakter var.\n"
                                  "Lütfen yalnız Türkçe klavyedeki harfleri ve işaretleri kullanınız."}));

TEST_F(Occupations, TwoAddedOneAfterTheOtherGetConsecutiveCodes) {
    registry::TFRMMESEKLE d(*context);
    for (const char* name : {"ELEKTRİKÇİ", "ÇİFTÇİ"}) {
        // The same dialog object is shown again for the second name.
        d.show();
        EXPECT_TRUE(d.nameBox()->text().isEmpty()) << "each opening starts with an empty box";
        d.nameBox()->setText(QString::fromUtf8(name));
        d.save();
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(d.added().has_value());
    }
    // The codes continue after the six demonstration rows, and added() reports the last one saved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MESKOD FROM MESLEK WHERE MESLEK='ELEKTRİKÇİ'")).toInt(), 7);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MESKOD FROM MESLEK WHERE MESLEK='ÇİFTÇİ'")).toInt(), 8);
    EXPECT_EQ(d.added(), std::optional<int>(8));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Occupations, CancelAddsNothingAndTheBoxStopsAtTwentyCharacters) {
    registry::TFRMMESEKLE d(*context);
    ASSERT_TRUE(tests::showActive(&d));
    tests::typeText(d.nameBox(), QStringLiteral("BİLGİSAYAR MÜHENDİSLİĞİ"));
    // Twenty-three characters are typed and only the first twenty are kept.
    EXPECT_EQ(d.nameBox()->text(), QStringLiteral("BİLGİSAYAR MÜHENDİSL"));
    EXPECT_FALSE(d.close()) << "the close box is refused";
    QTest::keyClick(&d, Qt::Key_F6);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.added(), std::nullopt);
    EXPECT_EQ(count(), 6);
}

} // namespace
