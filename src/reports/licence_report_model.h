#pragma once

#include "field_query_model.h"

namespace reports {

// The licence report's grid: number, date, workplace name, a narrow spacer, holder, type, a
// narrow spacer, neighbourhood/street. Rows are fetched as the grid scrolls.
class LicenceReportModel : public FieldTableModel {
    Q_OBJECT
  public:
    explicit LicenceReportModel(QObject* parent = nullptr);

    int KAYNO(int row) const;
};

} // namespace reports
