#pragma once

#include <ui/work_dialog.h>

class QLineEdit;

namespace ui {
struct AppContext;
}

namespace registry {

// "MESLEK EKLEME": adds an occupation on the spot for the sicil form, which then selects it.
class TFRMMESEKLE : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMMESEKLE(ui::AppContext& context, QWidget* parent = nullptr);

    // 1 when an occupation was added, 0 when cancelled; stays set after closing.
    int result = 0;
    // The code of the occupation added last.
    int addedCode = 0;

    void opening();
    // "F5-Kayıt" and "F6-Vazgeç".
    void save();
    void cancel();

    QLineEdit* nameBox() const { return name_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ui::AppContext& ctx_;
    QLineEdit* name_;
};

} // namespace registry
