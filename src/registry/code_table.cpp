#include "code_table.h"

namespace registry {

namespace {
// Tables whose entries are "<code>-<text>".
CodeTable numbered(std::vector<std::pair<QString, QString>> texts) {
    CodeTable t;
    for (const auto& [code, text] : texts) t.entries << code + QLatin1Char('-') + text;
    t.texts = std::move(texts);
    return t;
}
} // namespace

const CodeTable& CodeTable::personType() {
    static const CodeTable t{{{QStringLiteral("G"), QStringLiteral("Gerçek")},
                              {QStringLiteral("T"), QStringLiteral("Tüzel")},
                              {QStringLiteral("K"), QStringLiteral("Kamu")}},
                             {QStringLiteral("Gerçek"), QStringLiteral("Tüzel"), QStringLiteral("Kamu")}};
    return t;
}

const CodeTable& CodeTable::sex() {
    static const CodeTable t{{{QStringLiteral("E"), QStringLiteral("Erkek")}, {QStringLiteral("K"), QStringLiteral("Kadın")}},
                             {QStringLiteral("Erkek"), QStringLiteral("Kadın")}};
    return t;
}

const CodeTable& CodeTable::maritalStatus() {
    static const CodeTable t = numbered({{QStringLiteral("1"), QStringLiteral("Evli")},
                                         {QStringLiteral("2"), QStringLiteral("Bekar")},
                                         {QStringLiteral("3"), QStringLiteral("Boşanmış")},
                                         {QStringLiteral("4"), QStringLiteral("Dul")}});
    return t;
}

const CodeTable& CodeTable::religion() {
    static const CodeTable t{{{QStringLiteral("İ"), QStringLiteral("İslam")}}, {QStringLiteral("İslam")}};
    return t;
}

const CodeTable& CodeTable::bloodGroup() {
    static const CodeTable t = numbered({{QStringLiteral("1"), QStringLiteral("0 RH +")},
                                         {QStringLiteral("2"), QStringLiteral("0 RH -")},
                                         {QStringLiteral("3"), QStringLiteral("A RH +")},
                                         {QStringLiteral("4"), QStringLiteral("A RH -")},
                                         {QStringLiteral("5"), QStringLiteral("B RH +")},
                                         {QStringLiteral("6"), QStringLiteral("B RH -")},
                                         {QStringLiteral("7"), QStringLiteral("AB RH +")},
                                         {QStringLiteral("8"), QStringLiteral("AB RH -")}});
    return t;
}

const CodeTable& CodeTable::issueReason() {
    static const CodeTable t = numbered({{QStringLiteral("1"), QStringLiteral("Değiştirme")},
                                         {QStringLiteral("2"), QStringLiteral("Yenileme")},
                                         {QStringLiteral("3"), QStringLiteral("Kayıp")},
                                         {QStringLiteral("4"), QStringLiteral("Doğum")}});
    return t;
}

} // namespace registry
