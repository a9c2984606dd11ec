#pragma once

#include "holiday_list_statement.h"

#include <ui/list_window.h>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace ui {
struct AppContext;
class NeighbourhoodStreet;
} // namespace ui

namespace holiday {

class HolidayListModel;

// What the holiday licence list and report share: the caption "TATİL GÜNLERİ ÇALIŞMA RUHSATI
// LİSTESİ", the choices above the grid, the grid, and the query built from the choices. Sort,
// status, street, search choice and search text keep their values between activations.
class HolidayListWindow : public ui::ListWindow {
    Q_OBJECT
  public:
    ~HolidayListWindow() override;

    // Activation: commit an open transaction, fill the neighbourhoods and years, query.
    void activate() override;
    // Rebuilds the statement from the choices and queries again.
    void SORGULA();

    virtual HolidayListFilter filter() const;
    const Statement& statement() const { return statement_; }
    HolidayListModel* model() const { return model_; }
    // Puts the cursor on the row of the holiday licence `tno`; false when the list does not hold it.
    bool locate(int tno);
    int currentTNO() const;

    QComboBox* sortBox() const { return sort_; }
    QComboBox* statusBox() const { return status_; }
    QComboBox* neighbourhoodBox() const { return neighbourhood_; }
    QComboBox* streetBox() const { return street_; }
    QComboBox* yearBox() const { return year_; }
    QComboBox* searchByBox() const { return searchBy_; }
    QLineEdit* searchText() const { return search_; }

  protected:
    HolidayListWindow(ui::AppContext& context, bool report, QWidget* parent);

    // Checks what the window's own boxes hold before a query; false: no query, the grid empty.
    virtual bool readyToQuery() { return true; }
    // Queries again when a choice changed on screen (not while the window fills its boxes).
    void requery();

    QGridLayout* choices() const { return choices_; }
    QLabel* yearLabel() const { return yearLabel_; }
    ui::AppContext& ctx_;

  private:
    HolidayListModel* model_;
    Statement statement_;
    bool report_;
    bool filling_ = false;
    bool yearsFilled_ = false;
    ui::NeighbourhoodStreet* places_ = nullptr;
    QGridLayout* choices_ = nullptr;
    QLabel* yearLabel_ = nullptr;
    QComboBox* sort_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* neighbourhood_ = nullptr;
    QComboBox* street_ = nullptr;
    QComboBox* year_ = nullptr;
    QComboBox* searchBy_ = nullptr;
    QLineEdit* search_ = nullptr;
};

// Fills a choice box with "TÜMÜ" and the years of the holiday licence dates, newest first, and
// chooses as the office does: "TÜMÜ" when there is one year, else the newest. Each year is found
// from the edge of the date index below the previous one, without reading every holiday licence.
void fillHolidayYears(QComboBox* box, const ui::AppContext& context);

} // namespace holiday
