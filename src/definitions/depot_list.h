#pragma once

#include <ui/work_dialog.h>

namespace ui {
struct AppContext;
}

namespace definitions {

class RecordGrid;

// The depots of the petrol-station licences, all in one list, opened by the main window's
// "Depo Tanımları". Depots are made in the petrol-station form; here they are only looked at
// and deleted.
class TFRMDEPO : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMDEPO(ui::AppContext& context, QWidget* parent = nullptr);

    void opening();
    // "Kayıt Sil" of the list's context menu.
    void deleteRecord();
    // "Esc Çıkış".
    void exit();

    RecordGrid* list() const { return list_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ui::AppContext& ctx_;
    RecordGrid* list_;
};

} // namespace definitions
