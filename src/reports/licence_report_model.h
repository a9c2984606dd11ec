#pragma once

#include "field_query_model.h"

namespace reports {

// The licence report's grid: number, date, workplace name, a narrow spacer, holder, type, a
// narrow spacer, neighbourhood/street. Rows are fetched as the grid scrolls.
class LicenceReportModel : public FieldQueryModel {
    Q_OBJECT
  public:
    using FieldQueryModel::FieldQueryModel;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    int KAYNO(int row) const;
};

} // namespace reports
