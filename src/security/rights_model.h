#pragma once

#include <QSqlQueryModel>

namespace security {

// The rights rows of one user as the administration window shows them: the form key by its
// section name and each right as "Evet" or "Hayır".
class RightsModel : public QSqlQueryModel {
    Q_OBJECT
  public:
    using QSqlQueryModel::QSqlQueryModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    int keyAt(int row) const;
};

// "E" shown as "Evet", "H" as "Hayır".
QString rightText(const QString& code);

} // namespace security
