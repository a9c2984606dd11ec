#pragma once

#include <ui/work_dialog.h>

class QLineEdit;
class QPushButton;

namespace ui {
struct AppContext;
}

namespace security {

// TFRMPASDEG: the signed-in user changes the own password.
class TFRMPASDEG : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMPASDEG(ui::AppContext& context, QWidget* parent = nullptr);

    // The user whose password changes (the main window's LUSR, at most 10 characters).
    QString userName;

    void KAYIT(); // "F5-Kayıt"
    void IPTAL(); // "F6-İptal"

    QLineEdit* oldPassword() const { return old_; }
    QLineEdit* newPassword() const { return new_; }
    QLineEdit* repeat() const { return repeat_; }
    QPushButton* saveButton() const { return save_; }
    QLineEdit* fullName() const { return ACIK_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void load();

    ui::AppContext& ctx_;
    QLineEdit* ACIK_;
    QLineEdit* USR_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* repeat_;
    QPushButton* save_;
};

} // namespace security
