/*
 * Checks the text that workplaceAddressText composes from address parts against a table of cases,
 * down to every comma and blank. The test body always supplies the same neighbourhood, street and
 * suffix. Each row sets only the two codes, the building-line flag and the five remaining parts.
 * In every expected string the neighbourhood appears only when MKOD is non-zero and the street
 * only when CKOD is non-zero, and the suffix closes the text after one blank.
 */
#include <licences/address_text.h>

#include <gtest/gtest.h>

namespace tests {
namespace {

// One table row: the codes decide whether the fixed neighbourhood and street appear, and the five
// strings are UTF-8 texts for the remaining parts.
struct AddressCase {
    const char* name;
    bool buildingLine;
    int MKOD;
    int CKOD;
    const char* BINABIL;
    const char* APT;
    const char* KAPI;
    const char* KAT;
    const char* DNO;
    const char* expected;
};

class AddressText : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressText, ComposesWithItsPunctuation) {
    const AddressCase& c = GetParam();
    licences::AddressParts a;
    a.MKOD = c.MKOD;
    a.MAHALLE = QStringLiteral("CUMHURİYET MAH.");
    a.CKOD = c.CKOD;
    a.CADDE = QStringLiteral("GÜL SOK.");
    a.BINABIL = QString::fromUtf8(c.BINABIL);
    a.APT = QString::fromUtf8(c.APT);
    a.KAPI = QString::fromUtf8(c.KAPI);
    a.KAT = QString::fromUtf8(c.KAT);
    a.DNO = QString::fromUtf8(c.DNO);
    a.suffix = QStringLiteral("ÇANKAYA/ANKARA");
    EXPECT_EQ(licences::workplaceAddressText(a, c.buildingLine), QString::fromUtf8(c.expected));
}

// The building-line rows expect APT, KAPI, KAT and DNO to be left out. BINABIL keeps its own
// leading and trailing blanks, and a BINABIL of blanks only drops out entirely.
const AddressCase kCases[] = {
    {"every_part", false, 7, 4, "", "GÜL APT", "12", "3", "5",
     "CUMHURİYET MAH., GÜL SOK., GÜL APT,   Kapıno:12,  Kat: 3,  Daire: 5 ÇANKAYA/ANKARA"},
    {"apartment_then_floor_has_two_blanks", false, 7, 0, "", "GÜL APT", "", "3", "",
     "CUMHURİYET MAH., GÜL APT,  Kat: 3,  ÇANKAYA/ANKARA"},
    {"no_neighbourhood_no_street_starts_with_comma", false, 0, 0, "", "", "12", "", "",
     "  Kapıno:12,  ÇANKAYA/ANKARA"},
    {"no_neighbourhood_with_apartment", false, 0, 0, "", "GÜL APT", "", "", "", ", GÜL APT,  ÇANKAYA/ANKARA"},
    {"street_without_neighbourhood", false, 0, 4, "", "", "", "", "", ", GÜL SOK. ÇANKAYA/ANKARA"},
    {"nothing_but_the_suffix", false, 0, 0, "", "", "", "", "", " ÇANKAYA/ANKARA"},
    {"flat_only", false, 7, 0, "", "", "", "", "2", "CUMHURİYET MAH. Daire: 2 ÇANKAYA/ANKARA"},
    {"building_line", true, 7, 4, "  B BLOK NO:3 ", "GÜL APT", "12", "3", "5",
     "CUMHURİYET MAH., GÜL SOK., "
     "  B BLOK NO:3  ÇANKAYA/ANKARA"},
    {"building_line_blank_is_left_out", true, 7, 0, "   ", "", "", "", "", "CUMHURİYET MAH. ÇANKAYA/ANKARA"},
};

// Each row's name becomes its test name, so names must stay unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AddressText, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tests
