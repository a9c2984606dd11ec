#pragma once

#include "licence_summary_statement.h"

#include <ui/list_window.h>

#include <functional>

class QRadioButton;

namespace ui {
struct AppContext;
}

namespace reports {

namespace engine {
struct Layout;
}
class FieldQueryModel;

// TFRMISACICM: "RAPORLAR (İŞ AÇMA İCMALİ)", the number of licences per workplace type and class,
// for every licence or for one category, printed as TQRISACICM.
class TFRMISACICM : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit TFRMISACICM(ui::AppContext& context, QWidget* parent = nullptr);
    ~TFRMISACICM() override;

    // Activation: commit an open transaction, the filter back to "Tümü", query. The grid reads
    // the kept counts of the licences when the database has them, else counts every licence.
    void activate() override;
    void SORGULA();
    void YAZDIR(); // "Yazdır" (F3)
    void CIKIS();  // "Çıkış(Esc)"; folds the kept counts' rows when they have grown

    SummaryFilter filter() const;
    void setFilter(SummaryFilter filter); // as a click on the filter's button does

    // Shows a filled report; by default the report engine's preview.
    void setShowReport(std::function<void(engine::Layout&)> show) { showReport_ = std::move(show); }
    FieldQueryModel* model() const { return model_; }
    QRadioButton* filterButton(SummaryFilter filter) const { return buttons_[int(filter)]; }

  private:
    // The kept counts' rows collapsed when they have grown well beyond one per key.
    void compactCounts();

    ui::AppContext& ctx_;
    FieldQueryModel* model_;
    QRadioButton* buttons_[3] = {};
    std::function<void(engine::Layout&)> showReport_;
};

} // namespace reports
