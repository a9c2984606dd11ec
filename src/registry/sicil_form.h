#pragma once

#include "sicil_record.h"

#include <ui/field_binding.h>
#include <ui/work_dialog.h>

#include <QMap>
#include <functional>
#include <optional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
struct AppContext;
class DateEdit;
class ProvinceDistrict;
class CodeField;
} // namespace ui

namespace registry {

class NviQuery;


// "SİCİL BİLGİLERİ": creates and edits a licence holder. `addHolder` and `changeHolder` open it
// modally and answer with the saved holder's number; `openNew`/`openChange` only choose what the
// next showing opens. After a save the holder's number is also the current sicil number.
class TFRMSICBIL : public ui::WorkDialog {
    Q_OBJECT
public:
    // Adds an occupation in the occupation window; returns the new MESKOD when one was stored.
    using OccupationAdder = std::function<std::optional<int>(QWidget* parent)>;

    explicit TFRMSICBIL(ui::AppContext& context, QWidget* parent = nullptr);
    ~TFRMSICBIL() override;

    void setOccupationAdder(OccupationAdder adder) { occupationAdder_ = std::move(adder); }

    // What the next showing opens: a new holder, or the holder `number`.
    void openNew();
    void openChange(int number);
    // Modal openings: the saved holder's number, or nothing when the window was left unsaved.
    std::optional<int> addHolder();
    std::optional<int> changeHolder(int number);

    // Opening step, run at each showing: lists, mode, empty or stored rows.
    void openStep();
    void save();            // "F5-Kayıt"
    void cancel();          // "F6-Vazgeç"
    void addOccupation();   // "Meslek Ekle"
    void identityQuery();   // "NVI"

    bool isNewHolder() const { return newHolder_; }
    // The holder as shown on screen.
    SicilRecord currentRecord();
    // Puts a record on screen (the identity query's acceptance goes through it).
    void showRecord(const SicilRecord& record);

    QLineEdit* edit(const QString& column) const;
    ui::DateEdit* dateEdit(const QString& column) const;
    const ui::FieldBinding& binding() const { return binding_; }
    ui::CodeField* codeField(const QString& column) const { return codes_.value(column).second; }
    QComboBox* occupationBox() const { return occupation_; }
    ui::ProvinceDistrict* places(int group) const { return places_[group]; } // 0 identity, 1 home, 2 work
    QLabel* nextNumberLabel() const { return nextNumber_; }
    QLabel* fieldLabel(const QString& column) const;
    QTabWidget* pages() const { return pages_; }
    NviQuery& nvi() const { return *nvi_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void followPersonType(const QString& type);
    void loadOccupations();
    bool refuse(const QString& text, QWidget* field);
    bool checksPass();
    bool numberNewHolder(SicilRecord& record);

    ui::AppContext& ctx_;
    OccupationAdder occupationAdder_;
    bool newHolder_ = true;
    int openNumber_ = 0;
    int comparedNumber_ = 0;
    SicilRecord loaded_;
    ui::FieldBinding binding_;
    QMap<QString, std::pair<SicilRecord::Table, ui::CodeField*>> codes_;
    QMap<QString, QLabel*> labels_;
    QComboBox* occupation_ = nullptr;
    std::array<ui::ProvinceDistrict*, 3> places_{};
    QLabel* nextNumber_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QFormLayout* sicilForm_ = nullptr;
    QPushButton* nviButton_ = nullptr;
    NviQuery* nvi_ = nullptr;
};

} // namespace registry
