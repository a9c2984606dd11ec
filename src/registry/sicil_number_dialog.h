#pragma once

#include <ui/work_dialog.h>

class QLineEdit;

namespace ui {
struct AppContext;
}

namespace registry {

// "Sicil No Değiş": gives the current holder a new sicil number (result 1 when changed).
class SicilNumberDialog : public ui::WorkDialog {
    Q_OBJECT
  public:
    SicilNumberDialog(ui::AppContext& context, int oldNumber, QWidget* parent = nullptr);

    void carryOut(); // Enter or "F5-Kayıt"
    void leave();    // "F6-Vazgeç"

    QLineEdit* newNumberBox() const { return newNumber_; }
    int newNumber() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ui::AppContext& ctx_;
    int oldNumber_;
    QLineEdit* newNumber_;
};

} // namespace registry
