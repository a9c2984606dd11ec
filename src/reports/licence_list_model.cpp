#include "licence_list_model.h"

#include <ui/turkish.h>

namespace reports {

namespace {
const char* const kHeaders[] = {"Ruh.No",      "R.Tarihi", "İşyeri Ünvanı (Adı)", "Adı Ve Soyadı",
                                "İşyeri Türü", "Mahalle",  "Açık/Kapalı"};
}

int LicenceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 7;
}

QString LicenceListModel::BILGI(const QString& ADI, const QString& SOYADI) {
    return (ADI + QLatin1Char(' ') + SOYADI).left(50);
}

QString LicenceListModel::MAHCAD(const QString& MAHALLE, const QString& CADDE) {
    QString t;
    if (!MAHALLE.isEmpty()) t = MAHALLE;
    if (!CADDE.isEmpty()) t += CADDE;
    return t.left(20);
}

QVariant LicenceListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int row = index.row();
    const auto s = [&](const char* name) { return field(row, QLatin1String(name)).toString(); };
    if (role == Qt::ToolTipRole) {
        // The whole texts that the columns cut: the type, the neighbourhood with its street, the name.
        switch (index.column()) {
        case 2:
            return s("UNVANI");
        case 4:
            return s("ISTUR");
        case 5: {
            QStringList parts;
            for (const char* name : {"MAHALLE", "CADDE"})
                if (!s(name).isEmpty()) parts << s(name);
            return parts.join(QStringLiteral(" / "));
        }
        }
        return {};
    }
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case 0:
        return field(row, QStringLiteral("SNO"));
    case 1: {
        const QVariant d = field(row, QStringLiteral("VERTAR"));
        return d.isNull() ? QString() : ui::formatDate(d.toDate());
    }
    case 2:
        return s("UNVANI");
    case 3:
        return BILGI(s("ADI"), s("SOYADI"));
    case 4:
        return s("ISTUR");
    case 5:
        return MAHCAD(s("MAHALLE"), s("CADDE"));
    case 6:
        return s("DURUM") == QLatin1String("K") ? QStringLiteral("Kapalı") : QStringLiteral("Açık");
    }
    return {};
}

QVariant LicenceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 7)
        return QString::fromUtf8(kHeaders[section]);
    return QSqlQueryModel::headerData(section, orientation, role);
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
