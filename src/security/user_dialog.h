#pragma once

#include <ui/work_dialog.h>

class QLineEdit;

namespace ui {
struct AppContext;
}

namespace security {

// TFRMUSER: a user's record, added or changed. A new user gets a rights row for every form key
// that user 1 has.
class TFRMUSER : public ui::WorkDialog {
    Q_OBJECT
public:
    explicit TFRMUSER(ui::AppContext& context, QWidget* parent = nullptr);

    // What the next showing opens: a new user, or the user `userNumber`.
    void openAdd();
    void openChange(int userNumber);
    // The user on screen; a new user's number once saved.
    int userNumber() const { return userNumber_; }

    void KAYIT(); // "F5-Kayıt"
    void IPTAL(); // "F6-İptal"

    QLineEdit* fullName() const { return ACIK_; }
    QLineEdit* title() const { return ACIK1_; }
    QLineEdit* userName() const { return USR_; }
    QLineEdit* password() const { return PSSWD_; }
    QLineEdit* repeat() const { return repeat_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    bool nameTaken(const QString& name) const;
    void insertUser(const QString& scrambled);

    ui::AppContext& ctx_;
    bool adding_ = true;
    int userNumber_ = 0;
    QLineEdit* ACIK_;
    QLineEdit* ACIK1_;
    QLineEdit* USR_;
    QLineEdit* PSSWD_;
    QLineEdit* repeat_;
};

} // namespace security
