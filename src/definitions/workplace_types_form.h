#pragma once

#include <ui/work_dialog.h>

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

    // Set by the caller before opening: 2 pick (a double-click returns the row), 1 start with a
    // new row. After closing: 1 when a type was saved or picked, otherwise as the caller set it.
    int modeTag = 0;
    int chosenCode = 0;
    QString chosenName;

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
    RecordGrid* list_;
    QLineEdit* search_;
    QPushButton* add_;
};

} // namespace definitions
