/*
 * Names the section behind each form key for the administration window; keys are grouped in tens,
 * and a key not in the table gets an empty string.
 */
#include "form_keys.h"

#include <map>

namespace ui {

QString sectionName(int key) {
    // The table is built once, on the first call, and shared by every later call.
    static const std::map<int, QString> names{
        {1, QStringLiteral("Sicil Kayıtları")},
        {2, QStringLiteral("Sicil No Değiştirme")},
        {3, QStringLiteral("Kira Sözleşme Kayıtları")},
        {4, QStringLiteral("Ç.T.V. Mükellef Kayıtları")},
        {11, QStringLiteral("Kira Tahakkuk Fişleri")},
        {12, QStringLiteral("İlan/Reklam Tahakuk Fişleri")},
        {13, QStringLiteral("Ç.T.V Tahakkuk Fişleri")},
        {14, QStringLiteral("W.Q.E Tahakkuk Fişleri")},
        {15, QStringLiteral("Kira Tahakkuk Aktarma")},
        {16, QStringLiteral("İlan/Reklam Aktarma")},
        {17, QStringLiteral("Ç.T.V. Aktarma")},
        {18, QStringLiteral("İhbarname Dökümleri")},
        {21, QStringLiteral("Tahsilat İşlemi")},
        {22, QStringLiteral("Tahsilat İptal İşlemi")},
        {23, QStringLiteral("Vezne Tahsilat İşlemleri")},
        {31, QStringLiteral("Liste ve Raporlar")},
        {41, QStringLiteral("Genel Tanımlar")},
        {42, QStringLiteral("Hesap Tanımları")},
        {43, QStringLiteral("Mahalle Tanımları")},
        {44, QStringLiteral("Gayrimenkul Tanımları")},
        {45, QStringLiteral("Gayrimenkul Tür Tanımları")},
        {46, QStringLiteral("Reklam Grubu Tanımları")},
        {47, QStringLiteral("Ç.T.V. Bina Grubu Tanımları")},
        {48, QStringLiteral("Gecikme Faizi Tanımları")},
        {49, QStringLiteral("Kullanıcı Tanımları")},
        {50, QStringLiteral("Şifre Değiştirme")},
        {51, QStringLiteral("İşlem İzleyici")},
        {52, QStringLiteral("Vezne Tanımları")},
    };
    // Example: sectionName(43) gives "Mahalle Tanımları"; sectionName(5) gives a null QString,
    // which also counts as empty.
    auto it = names.find(key);
    return it == names.end() ? QString() : it->second;
}

} // namespace ui
