#pragma once

#include <ui/work_dialog.h>

#include <functional>
#include <optional>

class QPushButton;
class QSqlQueryModel;
class QTableView;

namespace ui {
struct AppContext;
}

namespace security {

class RightsModel;

// What the user list opens. The program shows the real dialogs; tests drive them directly.
struct UserAdminSteps {
    // TFRMSIFRE: the typed password, or nullopt when the prompt was not accepted.
    std::function<std::optional<QString>()> askPassword;
    // TFRMUSER in mode 1 (add) or 2 (change the given user number).
    std::function<void(int mode, int userNumber)> editUser;
    // TFRMHAKLAR for one user and form key.
    std::function<void(int userNumber, int key)> editRight;
};

// TFRMUSERSTAN: the users and, below, the rights of the selected user.
class TFRMUSERSTAN : public ui::WorkDialog {
    Q_OBJECT
  public:
    TFRMUSERSTAN(ui::AppContext& context, UserAdminSteps steps = {}, QWidget* parent = nullptr);
    ~TFRMUSERSTAN() override;

    void EKLE();     // "Ekle (F2)"
    void DEGISTIR(); // "Değiştir (F4)"
    void SIL();      // "Sil (F10)"
    void CIKIS();    // "Çıkış(Esc)"
    // Double click on the rights grid: edit the selected right.
    void editSelectedRight();

    // Opens the user query and applies the rights of key 49.
    void activate();
    bool selectUser(const QString& name);
    bool selectKey(int key);
    QString selectedUserName() const;
    int selectedUserNumber() const;
    int selectedKey() const;

    QTableView* usersGrid() const { return users_; }
    QTableView* rightsGrid() const { return rights_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* deleteButton() const { return delete_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void HAKVER();
    void reopenUsers(const QString& keepName = {});
    void reopenRights();
    bool confirmPassword();

    ui::AppContext& ctx_;
    UserAdminSteps steps_;
    QSqlQueryModel* usersModel_;
    RightsModel* rightsModel_;
    QTableView* users_;
    QTableView* rights_;
    QPushButton* add_;
    QPushButton* change_;
    QPushButton* delete_;
};

} // namespace security
