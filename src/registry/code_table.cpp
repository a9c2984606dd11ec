/*
 * Builds each coded list of a holder once, on first call, as a function-local static, and returns
 * a reference that stays valid for the rest of the program. Two local helpers make the lists:
 * named keeps each code with its text, and numbered passes the pairs on to
 * ui::CodeCombo::numbered.
 */
#include "code_table.h"

namespace registry {

namespace {
// Each element gets the code, then the same text in both of its following fields.
ui::CodeList named(std::vector<std::pair<QString, QString>> codes) {
    ui::CodeList list;
    for (const auto& [code, text] : codes) list.push_back({code, text, text});
    return list;
}
ui::CodeList numbered(const std::vector<std::pair<QString, QString>>& codes) { return ui::CodeCombo::numbered(codes); }
} // namespace

const ui::CodeList& CodeTable::personType() {
    static const ui::CodeList t = named({{QStringLiteral("G"), QStringLiteral("Gerçek")},
                                         {QStringLiteral("T"), QStringLiteral("Tüzel")},
                                         {QStringLiteral("K"), QStringLiteral("Kamu")}});
    return t;
}

const ui::CodeList& CodeTable::sex() {
    static const ui::CodeList t = named({{QStringLiteral("E"), QStringLiteral("Erkek")}, {QStringLiteral("K"), QStringLiteral("Kadın")}});
    return t;
}

// The codes 1 to 4 follow the same order as the texts that acceptNviValues matches, so its list
// index plus one gives the code stored in MHALI.
const ui::CodeList& CodeTable::maritalStatus() {
    static const ui::CodeList t = numbered({{QStringLiteral("1"), QStringLiteral("Evli")},
                                         {QStringLiteral("2"), QStringLiteral("Bekar")},
                                         {QStringLiteral("3"), QStringLiteral("Boşanmış")},
                                         {QStringLiteral("4"), QStringLiteral("Dul")}});
    return t;
}

const ui::CodeList& CodeTable::religion() {
    static const ui::CodeList t = named({{QStringLiteral("İ"), QStringLiteral("İslam")}});
    return t;
}

// The stored value is the digit 1 to 8, not the group text.
const ui::CodeList& CodeTable::bloodGroup() {
    static const ui::CodeList t = numbered({{QStringLiteral("1"), QStringLiteral("0 RH +")},
                                         {QStringLiteral("2"), QStringLiteral("0 RH -")},
                                         {QStringLiteral("3"), QStringLiteral("A RH +")},
                                         {QStringLiteral("4"), QStringLiteral("A RH -")},
                                         {QStringLiteral("5"), QStringLiteral("B RH +")},
                                         {QStringLiteral("6"), QStringLiteral("B RH -")},
                                         {QStringLiteral("7"), QStringLiteral("AB RH +")},
                                         {QStringLiteral("8"), QStringLiteral("AB RH -")}});
    return t;
}

const ui::CodeList& CodeTable::issueReason() {
    static const ui::CodeList t = numbered({{QStringLiteral("1"), QStringLiteral("Değiştirme")},
                                         {QStringLiteral("2"), QStringLiteral("Yenileme")},
                                         {QStringLiteral("3"), QStringLiteral("Kayıp")},
                                         {QStringLiteral("4"), QStringLiteral("Doğum")}});
    return t;
}

} // namespace registry
