/*
 * Describes the licence list's seven grid columns and the helpers that build their text. The
 * holder's name is cut to 50 characters, the neighbourhood joined directly to the street is cut to
 * 20, and the open or closed word comes from DURUM. The full neighbourhood and street show in the
 * tool tip. KAYNO, TEKSICNO and TUR read fields the grid does not show.
 */
#include "licence_list_model.h"

namespace reports {

namespace {

QString text(const FieldQueryModel& m, int row, const char* name) {
    return m.field(row, QLatin1String(name)).toString();
}

// The whole texts that the columns cut: the type, the neighbourhood with its street, the name.
const FieldColumn kColumns[] = {
    {.header = "Ruh.No", .field = "SNO"},
    {.header = "R.Tarihi", .field = "VERTAR", .date = true},
    {.header = "İşyeri Ünvanı (Adı)", .field = "UNVANI", .tip = true},
    {.header = "Adı Ve Soyadı",
     .compute = [](const FieldQueryModel& m, int row) -> QVariant {
         return LicenceListModel::BILGI(text(m, row, "ADI"), text(m, row, "SOYADI"));
     }},
    {.header = "İşyeri Türü", .field = "ISTUR", .tip = true},
    {.header = "Mahalle",
     .compute = [](const FieldQueryModel& m, int row) -> QVariant {
         return LicenceListModel::MAHCAD(text(m, row, "MAHALLE"), text(m, row, "CADDE"));
     },
     .tipText = [](const FieldQueryModel& m, int row) -> QVariant {
         QStringList parts;
         // Empty parts are left out, so a lone part shows without the separator: MAHALLE "A" with
         // an empty CADDE gives "A".
         for (const char* name : {"MAHALLE", "CADDE"})
             if (!text(m, row, name).isEmpty()) parts << text(m, row, name);
         return parts.join(QStringLiteral(" / "));
     }},
    {.header = "Açık/Kapalı",
     .compute = [](const FieldQueryModel& m, int row) -> QVariant {
         // Any DURUM other than "K", an empty one included, reads as open.
         return text(m, row, "DURUM") == QLatin1String("K") ? QStringLiteral("Kapalı")
                                                            : QStringLiteral("Açık");
     }},
};

} // namespace

LicenceListModel::LicenceListModel(QObject* parent) : FieldTableModel(kColumns, parent) {}

QString LicenceListModel::BILGI(const QString& ADI, const QString& SOYADI) {
    // The space is added even when a part is empty; "ALİ" with an empty SOYADI gives "ALİ ".
    return (ADI + QLatin1Char(' ') + SOYADI).left(50);
}

QString LicenceListModel::MAHCAD(const QString& MAHALLE, const QString& CADDE) {
    QString t;
    if (!MAHALLE.isEmpty()) t = MAHALLE;
    // No separator is put between them: "MERKEZ" and "OKUL" give "MERKEZOKUL", which is then cut
    // to 20 characters.
    if (!CADDE.isEmpty()) t += CADDE;
    return t.left(20);
}

int LicenceListModel::KAYNO(int row) const {
    return field(row, QStringLiteral("KAYNO")).toInt();
}
int LicenceListModel::TEKSICNO(int row) const {
    return field(row, QStringLiteral("TEKSICNO")).toInt();
}
QString LicenceListModel::TUR(int row) const {
    return field(row, QStringLiteral("TUR")).toString();
}

} // namespace reports
