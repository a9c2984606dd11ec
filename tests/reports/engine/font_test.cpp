/*
 * Checks that printFont, given a Windows family named in a layout, gives a font that matches the
 * installed substitute for each pair and for all four bold/italic combinations.
 */
#include <reports/engine/font_spec.h>
#include <support/qt_printers.h>

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace reports::engine;

namespace tests {
namespace {

struct Substitute {
    const char* windowsFamily;
    const char* installedFamily;
};

class FontSubstitution : public ::testing::TestWithParam<Substitute> {};

// The layouts name Windows fonts; the install script brings their metric-compatible stand-ins.
TEST_P(FontSubstitution, ResolvesToTheInstalledMetricCompatibleFamily) {
    for (const bool bold : {false, true})
        for (const bool italic : {false, true}) {
            const QFont font =
                printFont(FontSpec{QString::fromUtf8(GetParam().windowsFamily), 11, bold, italic});
            // QFontInfo reports the font actually matched rather than the one asked for, so a
            // missing substitute shows up here as a different family or lost bold or italic.
            const QFontInfo info(font);
            EXPECT_EQ(info.family(), QString::fromUtf8(GetParam().installedFamily))
                << "bold " << bold << " italic " << italic << "; is fonts-liberation2 installed?";
            EXPECT_EQ(info.bold(), bold);
            EXPECT_EQ(info.italic(), italic);
        }
}

INSTANTIATE_TEST_SUITE_P(LayoutFonts, FontSubstitution,
                         ::testing::Values(Substitute{"Times New Roman", "Liberation Serif"},
                                           Substitute{"Arial", "Liberation Sans"}));

} // namespace
} // namespace tests
