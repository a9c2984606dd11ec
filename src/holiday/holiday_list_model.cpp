/*
 * The holiday list grid's six columns, each naming its header, the result field it shows and,
 * where set, its alignment or date display; TNO and KAYNO are read by field name though no column
 * shows them.
 */
#include "holiday_list_model.h"

namespace holiday {

namespace {
const reports::FieldColumn kColumns[] = {
    {.header = "Ruh.No", .field = "SNO", .alignment = Qt::AlignCenter},
    {.header = "R.Tarihi", .field = "TARIH", .date = true},
    {.header = "Adı ve Soyadı", .field = "ADSOY"},
    {.header = "İşyeri Türü", .field = "ISTUR"},
    {.header = "İşyeri Ünvanı", .field = "UNVANI"},
    {.header = "Mahalle/cadde", .field = "MAHCAD"},
};
} // namespace

HolidayListModel::HolidayListModel(QObject* parent) : FieldTableModel(kColumns, parent) {}

int HolidayListModel::TNO(int row) const {
    return field(row, QStringLiteral("TNO")).toInt();
}

int HolidayListModel::KAYNO(int row) const {
    return field(row, QStringLiteral("KAYNO")).toInt();
}

} // namespace holiday
