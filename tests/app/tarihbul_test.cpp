/*
 * Checks TARIHBUL, which turns a dd.mm.yyyy text into a date label and returns the day name of the
 * date passed as today, along with the Turkish weekday and month name helpers. Parameter cases
 * pair the text with today's date, so the day name can be seen to follow today and not the text.
 */
#include <app/tarihbul.h>
#include <support/qt_printers.h>

#include <gtest/gtest.h>

namespace {

// One case: the date text, the date used as today, the expected label and the expected day name.
struct Case {
    const char* text;
    QDate today;
    const char* label;
    const char* dayName;
};

class Tarihbul : public ::testing::TestWithParam<Case> {};

TEST_P(Tarihbul, BuildsTheDateLabelAndTakesTheDayNameFromToday) {
    const app::TarihBilgi t = app::TARIHBUL(QString::fromUtf8(GetParam().text), GetParam().today);
    // The label drops the day's leading zero and puts the month name before its number:
    // "08.12.2026" gives "8-ARALIK(12)-2026".
    EXPECT_EQ(t.labelText(), QString::fromUtf8(GetParam().label));
    EXPECT_EQ(t.dayName, QString::fromUtf8(GetParam().dayName));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tarihbul,
    ::testing::Values(Case{"08.12.2026", QDate(2026, 12, 8), "8-ARALIK(12)-2026", "SALI"},
                      Case{"01.01.2027", QDate(2027, 1, 1), "1-OCAK(1)-2027", "CUMA"},
                      Case{"29.02.2028", QDate(2028, 2, 29), "29-ŞUBAT(2)-2028", "SALI"},
                      Case{"15.08.2026", QDate(2026, 8, 15), "15-AĞUSTOS(8)-2026", "CUMARTESİ"},
                      // The day name is today's, whatever date the text holds.
                      Case{"01.01.2027", QDate(2026, 12, 13), "1-OCAK(1)-2027", "PAZAR"}));

// Walks one Monday-to-Sunday week and all twelve months; month 13 must give an empty string, not a
// wrap-around.
TEST(Tarihbul, EveryWeekdayAndMonthHasItsTurkishName) {
    const QStringList days{"PAZARTESİ", "SALI", "ÇARŞAMBA", "PERŞEMBE", "CUMA", "CUMARTESİ", "PAZAR"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(app::dayName(QDate(2026, 12, 7).addDays(i)), days[i]); // 7 Dec 2026 is a Monday
    const QStringList months{"OCAK",   "ŞUBAT",   "MART",  "NİSAN", "MAYIS", "HAZİRAN",
                             "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM",  "KASIM", "ARALIK"};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(app::monthName(m), months[m - 1]);
    EXPECT_EQ(app::monthName(13), QString());
}

} // namespace
