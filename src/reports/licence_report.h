#pragma once

#include "licence_report_statement.h"

#include <ui/list_window.h>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace ui {
struct AppContext;
class DateEdit;
class NeighbourhoodStreet;
class SpreadsheetExport;
} // namespace ui

namespace reports {

namespace engine {
struct Layout;
}
class LicenceReportModel;

// TFRMISACRAP: "RAPORLAR (İŞ AÇMA LİSTESİ)", licences chosen by place, type, category, period,
// state and name, printed as TQRISACRAP or written to a spreadsheet. Made once; the sort, month,
// date range, status and name keep their values between openings.
class TFRMISACRAP : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit TFRMISACRAP(ui::AppContext& context, QWidget* parent = nullptr);
    ~TFRMISACRAP() override;

    // Activation (unless the preview flag is set): commit an open transaction, fill the choice
    // boxes, query.
    void activate() override;
    // Rebuilds the statement and queries again. With "Tarih Arası" ticked, a half-typed or
    // impossible date, or an empty "Tarih1", is refused with a message and the grid keeps its
    // rows; false then.
    bool SORGULA();
    void YAZDIR(); // "Yazdır" (F3): the list, or the selected rows
    void EXCEL();  // the spreadsheet button: the whole list
    void CIKIS();  // "Çıkış(Esc)"

    LicenceReportFilter filter() const;
    const Statement& statement() const { return statement_; }
    // The record numbers of the selected rows, in the grid's order.
    QVector<int> selectedKAYNO() const;
    bool previewFlag() const { return previewFlag_; }

    // Shows a filled report; by default the report engine's preview, modal over this window.
    void setShowReport(std::function<void(engine::Layout&)> show) { showReport_ = std::move(show); }
    // Where the spreadsheet is written; by default a new file in the user's documents folder.
    void setExportPath(std::function<QString()> path) { exportPath_ = std::move(path); }
    ui::SpreadsheetExport& spreadsheetExport() const { return *export_; }

    LicenceReportModel* model() const { return model_; }
    QComboBox* sortBox() const { return sort_; }
    QComboBox* neighbourhoodBox() const { return neighbourhood_; }
    QComboBox* streetBox() const { return street_; }
    QComboBox* typeBox() const { return type_; }
    QComboBox* categoryBox() const { return category_; }
    QComboBox* yearBox() const { return year_; }
    QComboBox* monthBox() const { return month_; }
    QCheckBox* rangeBox() const { return range_; }
    ui::DateEdit* date1() const { return date1_; }
    ui::DateEdit* date2() const { return date2_; }
    QComboBox* statusBox() const { return status_; }
    QLineEdit* nameText() const { return name_; }
    QPushButton* excelButton() const { return excel_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void fillChoices();
    void showRange();

    ui::AppContext& ctx_;
    LicenceReportModel* model_;
    Statement statement_;
    LicenceReportFilter shown_; // the filters of the rows on screen
    std::optional<int> GK_, TK_;
    bool filling_ = false;
    bool planned_ = false;
    bool previewFlag_ = false;
    std::function<void(engine::Layout&)> showReport_;
    std::function<QString()> exportPath_;
    ui::SpreadsheetExport* export_;
    ui::NeighbourhoodStreet* places_ = nullptr;

    QComboBox* sort_ = nullptr;
    QComboBox* neighbourhood_ = nullptr;
    QComboBox* street_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* category_ = nullptr;
    QComboBox* year_ = nullptr;
    QComboBox* month_ = nullptr;
    QCheckBox* range_ = nullptr;
    ui::DateEdit* date1_ = nullptr;
    ui::DateEdit* date2_ = nullptr;
    QComboBox* status_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* excel_ = nullptr;
    QWidget* yearMonth_ = nullptr;
    QWidget* dates_ = nullptr;
};

} // namespace reports
