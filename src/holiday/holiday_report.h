#pragma once

#include "holiday_list_window.h"

class QCheckBox;
class QToolButton;

namespace ui {
class DateEdit;
class SpreadsheetExport;
} // namespace ui

namespace holiday {

// TFRMTATILRAP: the holiday licence report; the list's choices with a date range in place of the
// year, and the export of the list to a spreadsheet file. It only reads.
class TFRMTATILRAP : public HolidayListWindow {
    Q_OBJECT
  public:
    explicit TFRMTATILRAP(ui::AppContext& context, QWidget* parent = nullptr);
    ~TFRMTATILRAP() override;

    HolidayListFilter filter() const override;

    // The spreadsheet button: writes the list into a new file in the documents folder and opens it.
    void EXCEL();
    // Writes the list as shown into `path` and opens it; true when written.
    bool exportTo(const QString& path);
    void CIKIS(); // "Çıkış(Esc)"

    QCheckBox* rangeBox() const { return range_; }
    ui::DateEdit* date1() const { return date1_; }
    ui::DateEdit* date2() const { return date2_; }
    QToolButton* excelButton() const { return excel_; }
    ui::SpreadsheetExport& exporter() const { return *exporter_; }

  protected:
    bool readyToQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showRange(bool ticked);

    QCheckBox* range_ = nullptr;
    ui::DateEdit* date1_ = nullptr;
    ui::DateEdit* date2_ = nullptr;
    QWidget* dates_ = nullptr;
    QToolButton* excel_ = nullptr;
    ui::SpreadsheetExport* exporter_ = nullptr;
};

} // namespace holiday
