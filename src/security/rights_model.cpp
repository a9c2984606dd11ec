/*
 * Shows the rights rows in words for the display role only. Other roles keep the raw values, which
 * is how keyAt reads the numeric form key from the record.
 */
#include "rights_model.h"

#include <ui/form_keys.h>

#include <QSqlRecord>

namespace security {

QString rightText(const QString& code) {
    if (code == QLatin1String("E")) return QStringLiteral("Evet");
    if (code == QLatin1String("H")) return QStringLiteral("Hayır");
    return code;
}

QVariant RightsModel::data(const QModelIndex& index, int role) const {
    const QVariant v = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole) return v;
    const QString column = record().fieldName(index.column());
    if (column == QLatin1String("KOD")) return ui::sectionName(v.toInt());
    // The length check keeps a name such as "DS", a substring of GKDS, from matching.
    if (column.size() == 1 && QStringLiteral("GKDS").contains(column)) return rightText(v.toString());
    return v;
}

int RightsModel::keyAt(int row) const { return record(row).value(QStringLiteral("KOD")).toInt(); }

} // namespace security
