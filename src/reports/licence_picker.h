#pragma once

#include "licence_list_statement.h"

#include <ui/work_dialog.h>

#include <optional>

class QComboBox;
class QTableView;

namespace ui {
struct AppContext;
}

namespace reports {

class FieldQueryModel;

// TFRMISACLST1: "İŞ AÇMA LİSTESİ" as a picker; returns the chosen licence's KAYNO.
class TFRMISACLST1 : public ui::WorkDialog {
    Q_OBJECT
public:
    explicit TFRMISACLST1(ui::AppContext& context, QWidget* parent = nullptr);
    ~TFRMISACLST1() override;

    void activate();
    void SORGULA();
    void SEC();   // "Seç F5": result 1 with the row's KAYNO
    void CIKIS(); // "Çıkış(Esc)": result 0

    // The chosen KAYNO after SEC; nothing otherwise.
    std::optional<int> chosen() const { return chosen_; }
    const Statement& statement() const { return statement_; }
    QTableView* grid() const { return grid_; }
    FieldQueryModel* model() const { return model_; }
    QComboBox* holderBox() const { return holder_; }
    QComboBox* typeBox() const { return type_; }
    QComboBox* yearBox() const { return year_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::AppContext& ctx_;
    FieldQueryModel* model_;
    Statement statement_;
    std::optional<int> GK_;
    std::optional<int> chosen_;
    bool filling_ = false;
    QTableView* grid_ = nullptr;
    QComboBox* holder_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* year_ = nullptr;
};

} // namespace reports
