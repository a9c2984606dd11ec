/*
 * Turns raw log values into display text. Only the display role of non-null cells is changed, so
 * dates, times and operation codes read as the viewer shows them, while other roles keep the
 * database values.
 */
#include "monitoring_model.h"

#include <ui/turkish.h>

#include <QDate>
#include <QSqlRecord>
#include <QTime>

namespace security {

QString operationName(const QString& code) {
    if (code == QLatin1String("Y")) return QStringLiteral("Yeni Kayıt");
    if (code == QLatin1String("D")) return QStringLiteral("Değişiklik");
    if (code == QLatin1String("S")) return QStringLiteral("Silme");
    // An unknown code is shown as it stands.
    return code;
}

QVariant MonitoringModel::data(const QModelIndex& index, int role) const {
    const QVariant v = QSqlQueryModel::data(index, role);
    if (role != Qt::DisplayRole || v.isNull()) return v;
    const QString column = record().fieldName(index.column());
    if (column == QLatin1String("TARIH")) return ui::formatDate(v.toDate());
    if (column == QLatin1String("SAAT")) return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (column == QLatin1String("TUR")) return operationName(v.toString());
    return v;
}

} // namespace security
