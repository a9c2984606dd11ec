#pragma once

#include <reports/field_query_model.h>

namespace holiday {

// The grid of the holiday licence list and report: "Ruh.No", "R.Tarihi", "Adı ve Soyadı",
// "İşyeri Türü", "İşyeri Ünvanı", "Mahalle/cadde". Rows are fetched as the grid scrolls.
class HolidayListModel : public reports::FieldTableModel {
    Q_OBJECT
  public:
    explicit HolidayListModel(QObject* parent = nullptr);

    // The holiday licence number (the first TNO of the statement) and its workplace licence.
    int TNO(int row) const;
    int KAYNO(int row) const;
};

} // namespace holiday
