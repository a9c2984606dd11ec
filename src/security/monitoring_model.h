#pragma once

#include <QSqlQueryModel>

namespace security {

// Lines of the monitoring log as the viewer lists them: dates and times in the shown format,
// the operation kind by its name.
class MonitoringModel : public QSqlQueryModel {
    Q_OBJECT
  public:
    using QSqlQueryModel::QSqlQueryModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// "Y" "Yeni Kayıt", "D" "Değişiklik", "S" "Silme".
QString operationName(const QString& code);

} // namespace security
