/*
 * Checks the Turkish text helpers. The case-mapping tests cover the dotted and dotless i. The
 * format tests cover dates, whole numbers and amounts, which must use Turkish separators whatever
 * the default locale.
 */
#include <support/qt_printers.h>
#include <ui/turkish.h>

#include <QLocale>
#include <gtest/gtest.h>

namespace {

struct Casing {
    const char* from;
    const char* to;
};

void PrintTo(const Casing& c, std::ostream* os) {
    *os << '"' << c.from << "\" -> \"" << c.to << '"';
}

class TurkishUpper : public ::testing::TestWithParam<Casing> {};

// Upper case maps i to İ and ı to I, where a locale-free mapping would turn both into I. Other
// letters and punctuation map as usual, and an empty text stays empty.
TEST_P(TurkishUpper, DottedAndDotlessIKeepTheirDot) {
    EXPECT_EQ(ui::turkishUpper(QString::fromUtf8(GetParam().from)), QString::fromUtf8(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(Cases, TurkishUpper,
                         ::testing::Values(Casing{"i", "İ"}, Casing{"ı", "I"}, Casing{"I", "I"},
                                           Casing{"İ", "İ"},
                                           Casing{"istanbul ılık çiğdem", "İSTANBUL ILIK ÇİĞDEM"},
                                           Casing{"Iğdır", "IĞDIR"}, Casing{"şöğüç", "ŞÖĞÜÇ"},
                                           Casing{"ışık İzmir", "IŞIK İZMİR"},
                                           Casing{"no: 12/a-b", "NO: 12/A-B"}, Casing{"", ""}));

class TurkishLower : public ::testing::TestWithParam<Casing> {};

TEST_P(TurkishLower, DottedAndDotlessIKeepTheirDot) {
    EXPECT_EQ(ui::turkishLower(QString::fromUtf8(GetParam().from)), QString::fromUtf8(GetParam().to));
}

INSTANTIATE_TEST_SUITE_P(Cases, TurkishLower,
                         ::testing::Values(Casing{"I", "ı"}, Casing{"İ", "i"}, Casing{"i", "i"},
                                           Casing{"ı", "ı"},
                                           Casing{"İSTANBUL ILIK ÇİĞDEM", "istanbul ılık çiğdem"},
                                           Casing{"IĞDIR", "ığdır"}, Casing{"ŞÖĞÜÇ", "şöğüç"},
                                           Casing{"Işık İzmir", "ışık izmir"},
                                           Casing{"NO: 12/A-B", "no: 12/a-b"}, Casing{"", ""}));

// The shown formats must not follow the machine's locale: the default is set to US English,
// whose separators are the other way round.
class TurkishFormats : public ::testing::Test {
  protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Proves the default really changed, since US English groups with a comma and marks
        // decimals with a dot.
        ASSERT_EQ(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1,234.50"));
    }
    void TearDown() override { QLocale::setDefault(saved); }

    // A default-built QLocale copies the default current when the fixture is constructed, before
    // SetUp changes it, so TearDown restores the machine's locale.
    QLocale saved;
};

TEST_F(TurkishFormats, DateWithDots) {
    EXPECT_EQ(ui::formatDate(QDate(2026, 12, 8)), QStringLiteral("08.12.2026"));
    EXPECT_EQ(ui::formatDate(QDate(1999, 1, 31)), QStringLiteral("31.01.1999"));
    // An invalid date gives an empty text rather than a placeholder.
    EXPECT_EQ(ui::formatDate(QDate()), QString());
}

TEST_F(TurkishFormats, WholeNumberGroupsThousandsWithDots) {
    EXPECT_EQ(ui::formatNumber(1234567), QStringLiteral("1.234.567"));
    EXPECT_EQ(ui::formatNumber(999), QStringLiteral("999"));
    EXPECT_EQ(ui::formatNumber(0), QStringLiteral("0"));
    // The minus sign comes before the dotted groups.
    EXPECT_EQ(ui::formatNumber(-1234567), QStringLiteral("-1.234.567"));
}

TEST_F(TurkishFormats, AmountHasDecimalCommaAndTwoDecimals) {
    EXPECT_EQ(ui::formatAmount(1234.5), QStringLiteral("1.234,50"));
    // Rounded to two decimals: .891 shows as ,89.
    EXPECT_EQ(ui::formatAmount(1234567.891), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(ui::formatAmount(0.5), QStringLiteral("0,50"));
    EXPECT_EQ(ui::formatAmount(0), QStringLiteral("0,00"));
    EXPECT_EQ(ui::formatAmount(-1234.5), QStringLiteral("-1.234,50"));
}

} // namespace
