#include "holiday_list_model.h"

#include <ui/turkish.h>

namespace holiday {

int HolidayListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 6;
}

QVariant HolidayListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::TextAlignmentRole && index.column() == 0) return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    const int row = index.row();
    switch (index.column()) {
    case 0:
        return field(row, QStringLiteral("SNO"));
    case 1: {
        const QVariant d = field(row, QStringLiteral("TARIH"));
        return d.isNull() ? QString() : ui::formatDate(d.toDate());
    }
    case 2:
        return field(row, QStringLiteral("ADSOY"));
    case 3:
        return field(row, QStringLiteral("ISTUR"));
    case 4:
        return field(row, QStringLiteral("UNVANI"));
    case 5:
        return field(row, QStringLiteral("MAHCAD"));
    }
    return {};
}

QVariant HolidayListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* const headers[] = {"Ruh.No",      "R.Tarihi",      "Adı ve Soyadı",
                                          "İşyeri Türü", "İşyeri Ünvanı", "Mahalle/cadde"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
        return QString::fromUtf8(headers[section]);
    return QSqlQueryModel::headerData(section, orientation, role);
}

int HolidayListModel::TNO(int row) const {
    return field(row, QStringLiteral("TNO")).toInt();
}

int HolidayListModel::KAYNO(int row) const {
    return field(row, QStringLiteral("KAYNO")).toInt();
}

} // namespace holiday
