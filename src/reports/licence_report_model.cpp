#include "licence_report_model.h"

namespace reports {

namespace {
// The name, the date and the place show their whole text as the tool tip.
const FieldColumn kColumns[] = {
    {.header = "Ruh.No", .field = "SNO"},
    {.header = "R.Tarihi", .field = "VERTAR", .date = true, .tip = true},
    {.header = "İşyeri Ünvanı (Adı)", .field = "UNVANI", .tip = true},
    {.header = ""},
    {.header = "Adı Ve Soyadı", .field = "ADSOY"},
    {.header = "İşyeri Türü", .field = "ISTUR"},
    {.header = ""},
    {.header = "Mahalle/Cadde", .field = "MAHCAD", .tip = true},
};
} // namespace

LicenceReportModel::LicenceReportModel(QObject* parent) : FieldTableModel(kColumns, parent) {}

int LicenceReportModel::KAYNO(int row) const {
    return field(row, QStringLiteral("KAYNO")).toInt();
}

} // namespace reports
