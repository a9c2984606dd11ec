#pragma once

#include "licence_list_statement.h"

#include <ui/list_window.h>

#include <optional>

class QComboBox;

namespace ui {
struct AppContext;
class PagedChoiceBox;
} // namespace ui

namespace reports {

class FieldQueryModel;

// TFRMISACLST1: "İŞ AÇMA LİSTESİ" as a picker; returns the chosen licence's KAYNO.
class TFRMISACLST1 : public ui::ListWindow {
    Q_OBJECT
  public:
    explicit TFRMISACLST1(ui::AppContext& context, QWidget* parent = nullptr);
    ~TFRMISACLST1() override;

    // Shows the picker modally: the chosen licence's KAYNO (0 when chosen from an empty list), or
    // nothing when left without a choice.
    std::optional<int> pick();

    void activate() override;
    void SORGULA();
    void SEC();   // "Seç F5": result 1 with the row's KAYNO, 0 on an empty list
    void CIKIS(); // "Çıkış(Esc)": result 0

    // The chosen KAYNO after SEC (0 for an empty list); nothing otherwise.
    std::optional<int> chosen() const { return chosen_; }
    const Statement& statement() const { return statement_; }
    FieldQueryModel* model() const { return model_; }
    // "Adı Soyadı": "TÜMÜ" and the holders with a licence, read as the list scrolls or the clerk types.
    ui::PagedChoiceBox* holderBox() const { return holder_; }
    QComboBox* typeBox() const { return type_; }
    QComboBox* yearBox() const { return year_; }

  private:
    ui::AppContext& ctx_;
    FieldQueryModel* model_;
    Statement statement_;
    std::optional<int> GK_;
    std::optional<int> chosen_;
    bool filling_ = false;
    ui::PagedChoiceBox* holder_ = nullptr;
    QComboBox* type_ = nullptr;
    QComboBox* year_ = nullptr;
};

} // namespace reports
