#pragma once

#include <ui/work_dialog.h>

#include <array>

class QComboBox;

namespace ui {
struct AppContext;
}

namespace security {

// TFRMHAKLAR: the four rights of one user for one form key, each "Evet" or "Hayır".
class TFRMHAKLAR : public ui::WorkDialog {
    Q_OBJECT
  public:
    TFRMHAKLAR(ui::AppContext& context, int userNumber, int key, QWidget* parent = nullptr);

    void KAYIT(); // "F5-Kayıt"
    void IPTAL(); // "F6-İptal"

    // 0 "Giriş Yetkisi" (G), 1 "Kayıt Yetkisi" (K), 2 "Değişiklik Yetkisi" (D), 3 "Silme Yetkisi" (S).
    QComboBox* choice(int i) const { return choices_.at(i); }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();

    ui::AppContext& ctx_;
    int userNumber_;
    int key_;
    std::array<QComboBox*, 4> choices_{};
};

} // namespace security
