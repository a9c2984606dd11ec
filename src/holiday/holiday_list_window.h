#pragma once

#include "holiday_list_statement.h"

#include <reports/list_choices.h>
#include <ui/list_window.h>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ui {
struct AppContext;
class FilterGrid;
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

    QComboBox* sortBox() const { return choices_.sort; }
    QComboBox* statusBox() const { return choices_.status; }
    QComboBox* neighbourhoodBox() const { return choices_.neighbourhood; }
    QComboBox* streetBox() const { return choices_.street; }
    QComboBox* yearBox() const { return choices_.year; }
    QComboBox* searchByBox() const { return choices_.searchBy; }
    QLineEdit* searchText() const { return choices_.search; }

  protected:
    HolidayListWindow(ui::AppContext& context, bool report, QWidget* parent);

    // Checks what the window's own boxes hold before a query; false: no query, the grid empty.
    virtual bool readyToQuery() { return true; }
    // Queries again when a choice changed on screen (not while the window fills its boxes).
    void requery();

    ui::FilterGrid* choices() const { return choices_.grid; }
    QLabel* yearLabel() const { return choices_.yearLabel; }
    ui::AppContext& ctx_;

  private:
    HolidayListModel* model_;
    reports::ListChoices choices_;
    Statement statement_;
    bool report_;
    bool planned_ = false; // holidayListPlanned(), read on activation
    bool filling_ = false;
    bool yearsFilled_ = false;
};

// Whether the database has holidayListWalkIndexes() (the windows read it once per activation).
bool holidayListPlanned(const ui::AppContext& context);

// The statement the list and the report run for `f`, where `planned` is holidayListPlanned(): the
// walk with the kept candidates where the database has them filled just now, the walk with a probe
// per holiday licence where it has only the indexes, otherwise the rewritten office statement.
Statement holidayListRunForm(const ui::AppContext& context, const HolidayListFilter& f, bool planned);

// Fills a choice box with "TÜMÜ" and the years of the holiday licence dates, newest first, and
// chooses as the office does: "TÜMÜ" when there is one year, else the newest. Each year is found
// from the edge of the date index below the previous one, without reading every holiday licence.
void fillHolidayYears(QComboBox* box, const ui::AppContext& context);

} // namespace holiday
