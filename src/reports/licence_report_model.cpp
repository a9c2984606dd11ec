#include "licence_report_model.h"

#include <ui/turkish.h>

namespace reports {

namespace {
const char* const kHeaders[] = {"Ruh.No",      "R.Tarihi", "İşyeri Ünvanı (Adı)", "", "Adı Ve Soyadı",
                                "İşyeri Türü", "",         "Mahalle/Cadde"};
const char* const kFields[] = {"SNO", "VERTAR", "UNVANI", nullptr, "ADSOY", "ISTUR", nullptr, "MAHCAD"};
constexpr int kColumns = 8;
} // namespace

int LicenceReportModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant LicenceReportModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= kColumns || !kFields[index.column()]) return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    const QVariant v = field(index.row(), QLatin1String(kFields[index.column()]));
    if (index.column() == 1) return v.isNull() ? QString() : ui::formatDate(v.toDate());
    if (role == Qt::ToolTipRole && index.column() != 2 && index.column() != 7) return {};
    return v;
}

QVariant LicenceReportModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kColumns)
        return QString::fromUtf8(kHeaders[section]);
    return QSqlQueryModel::headerData(section, orientation, role);
}

int LicenceReportModel::KAYNO(int row) const {
    return field(row, QStringLiteral("KAYNO")).toInt();
}

} // namespace reports
