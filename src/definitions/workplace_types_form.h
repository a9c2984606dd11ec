#pragma once

#include <ui/work_dialog.h>

#include <optional>

class QAction;
class QLineEdit;
class QPushButton;

namespace ui {
struct AppContext;
}

namespace definitions {

class RecordGrid;

// "İŞYERİ TÜR TANIMLARI": the workplace types with their accrual amounts. The program has two
// of these windows: TFRMISYERI for the main window's maintenance and TFRMITURTAN for the licence
// forms; each keeps its own mode and chosen type.
class TFRMISYERI : public ui::WorkDialog {
    Q_OBJECT
  public:
    TFRMISYERI(ui::AppContext& context, const QString& name, QWidget* parent = nullptr);

    // Maintain: the list as it is; New: start with a new row; Pick: a double-click returns the row.
    enum class Mode { Maintain = 0, New = 1, Pick = 2 };

    // Modal openings: the code of the type saved or picked, or nothing. A save or a pick leaves
    // the window in New mode; `reopen` opens it in the mode its previous use left it.
    std::optional<int> open(Mode mode);
    std::optional<int> reopen();

    // What the next showing opens.
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }
    // The type saved or picked in the last showing; nothing after Esc.
    std::optional<int> chosen() const { return chosen_; }
    QString chosenName() const { return chosenName_; }

    void opening();
    // "F5 Kayıt", "Esc Çıkış".
    void save();
    void exit();
    // The "Ekle"/"İptal" button.
    void toggleAdd();
    // "Kayıt Sil" of the list's context menu.
    void deleteRecord();
    // A double-click on `row`; acts in pick mode only.
    void pick(int row);
    // The "Git" box: moves the list to the first name not sorting before `text`.
    void go(const QString& text);

    RecordGrid* list() const { return list_; }
    QLineEdit* searchBox() const { return search_; }
    QPushButton* addButton() const { return add_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void readList(const QVariant& keepKey = {});
    void showAdding(bool adding);

    ui::AppContext& ctx_;
    Mode mode_ = Mode::Maintain;
    std::optional<int> chosen_;
    QString chosenName_;
    RecordGrid* list_;
    QLineEdit* search_;
    QPushButton* add_;
};

} // namespace definitions
