#pragma once

#include <ui/work_dialog.h>

class QLineEdit;
class QPushButton;

namespace ui {
struct AppContext;
}

namespace security {

// TFRMPSSWD: user name and password at the start of the program when the institution asks for
// sign-in. Three failed attempts are allowed; the fourth press of "Tamam" ends the dialog.
class TFRMPSSWD : public ui::WorkDialog {
    Q_OBJECT
  public:
    enum class Result { None, SignedIn, Exit };

    explicit TFRMPSSWD(ui::AppContext& context, QWidget* parent = nullptr);

    void TAMAM();
    void CIKIS();

    Result result() const { return result_; }
    int tryCounter() const { return tries_; }
    QString typedUserName() const;
    QLineEdit* nameField() const { return name_; }
    QLineEdit* passwordField() const { return password_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    ui::AppContext& ctx_;
    QLineEdit* name_;
    QLineEdit* password_;
    Result result_ = Result::None;
    int tries_ = 1;
};

} // namespace security
