/*
 * Shows all users in the upper grid and the RIGHTS rows of the current user in the lower grid; the
 * rights are reloaded whenever the current user row changes. Commands add, change and delete
 * users, and a double click edits one right. Each command opens its dialog through the
 * UserAdminSteps callbacks, and the constructor fills any callback the caller left empty with the
 * real dialog. Changing and deleting first ask the signed-in user's password. The service user
 * TEZU can be changed only by itself and cannot be deleted, and its rights cannot be edited. After
 * each dialog the grids are reloaded and the earlier selection is sought again.
 */
#include "users_window.h"

#include <ui/form_keys.h>
#include "password_prompt.h"
#include "right_dialog.h"
#include "rights_model.h"
#include "sifrele.h"
#include "user_dialog.h"

#include <ui/list_grid.h>
#include <db/connection.h>
#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace security {

namespace {

// Compared by exact name in DEGISTIR, SIL and editSelectedRight.
const QString kServiceUser = QStringLiteral("TEZU");

QTableView* grid(QWidget* parent) {
    auto* v = new QTableView(parent);
    ui::setUpListGrid(v);
    return v;
}

// Shows only the named columns, under the given captions.
void showColumns(QTableView* view, QSqlQueryModel* model, const std::vector<std::pair<const char*, QString>>& columns) {
    const QSqlRecord r = model->record();
    // Every column is hidden first, so fields that are not listed, such as HNO and PSSWD, stay
    // hidden; listed names the query lacks are skipped.
    for (int c = 0; c < r.count(); ++c) view->setColumnHidden(c, true);
    for (const auto& [field, caption] : columns) {
        const int c = r.indexOf(QLatin1String(field));
        if (c < 0) continue;
        view->setColumnHidden(c, false);
        model->setHeaderData(c, Qt::Horizontal, caption);
    }
}

// QSqlQueryModel fetches rows lazily and rowCount counts only fetched rows, so without this
// selectUser and the first-row choice would miss later rows.
void fetchAll(QSqlQueryModel* m) {
    while (m->canFetchMore()) m->fetchMore();
}

} // namespace

TFRMUSERSTAN::TFRMUSERSTAN(ui::AppContext& context, UserAdminSteps steps, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), steps_(std::move(steps)),
      usersModel_(new QSqlQueryModel(this)), rightsModel_(new RightsModel(this)) {
    setObjectName(QStringLiteral("TFRMUSERSTAN"));
    setWindowTitle(QStringLiteral("KULLANICI VE YETKİ TANIMLARI"));
    resize(640, 560);

    auto* usersBox = new QGroupBox(QStringLiteral("KULLANICI LİSTESİ"), this);
    users_ = grid(usersBox);
    users_->setObjectName(QStringLiteral("GRDUSERS"));
    users_->setModel(usersModel_);
    (new QVBoxLayout(usersBox))->addWidget(users_);
    auto* rightsBox = new QGroupBox(QStringLiteral("YETKİLER"), this);
    rights_ = grid(rightsBox);
    rights_->setObjectName(QStringLiteral("GRDRIGHTS"));
    rights_->setModel(rightsModel_);
    rights_->setToolTip(QStringLiteral("Yetki işlemleri için ÇİFT tıklayınız...."));
    (new QVBoxLayout(rightsBox))->addWidget(rights_);

    add_ = commandButton(QStringLiteral("Ekle (F2)"), QKeySequence(Qt::Key_F2), [this] { EKLE(); });
    change_ = commandButton(QStringLiteral("Değiştir (F4)"), QKeySequence(Qt::Key_F4), [this] { DEGISTIR(); });
    delete_ = commandButton(QStringLiteral("Sil (F10)"), QKeySequence(Qt::Key_F10), [this] { SIL(); });
    auto* exit = commandButton(QStringLiteral("Çıkış(Esc)"), QKeySequence(Qt::Key_Escape), [this] { CIKIS(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add_, change_, delete_, exit}) buttons->addWidget(b);
    auto* column = new QVBoxLayout(this);
    column->addWidget(usersBox, 1);
    column->addWidget(rightsBox, 2);
    column->addLayout(buttons);

    // Setting the current index in reopenUsers and selectUser also passes through here, so the
    // rights follow every change of the user row.
    connect(users_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runCommand([this] { reopenRights(); }); });
    connect(rights_, &QTableView::doubleClicked, this, [this] { runCommand([this] { editSelectedRight(); }); });

    // These defaults apply only where the caller gave no callback, so tests can replace any one
    // dialog.
    if (!steps_.askPassword)
        steps_.askPassword = [this]() -> std::optional<QString> {
            TFRMSIFRE prompt(ctx_.messages, this);
            prompt.exec();
            // A prompt closed with any tag other than 1 counts as cancelled.
            if (prompt.tag() != 1) return std::nullopt;
            return prompt.typedText();
        };
    if (!steps_.editUser)
        steps_.editUser = [this](int mode, int userNumber) {
            TFRMUSER dialog(ctx_, this);
            // Mode 2 opens the given user; any other mode opens an empty new user.
            if (mode == 2) dialog.openChange(userNumber);
            else dialog.openAdd();
            dialog.exec();
        };
    if (!steps_.editRight)
        steps_.editRight = [this](int userNumber, int key) {
            TFRMHAKLAR dialog(ctx_, userNumber, key, this);
            dialog.exec();
        };
}

TFRMUSERSTAN::~TFRMUSERSTAN() = default;

void TFRMUSERSTAN::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    runCommand([this] { activate(); });
}

void TFRMUSERSTAN::activate() {
    reopenUsers();
    HAKVER();
}

void TFRMUSERSTAN::HAKVER() {
    // Ties the three buttons to the Add, Change and Delete rights of ui::kUsersKey. EKLE, DEGISTIR
    // and SIL return early on a disabled button, so calling them directly cannot bypass the
    // rights.
    ui::governCommands(ctx_, ui::kUsersKey,
                       {{command(QStringLiteral("Ekle (F2)")), ui::Right::Add},
                        {command(QStringLiteral("Değiştir (F4)")), ui::Right::Change},
                        {command(QStringLiteral("Sil (F10)")), ui::Right::Delete}});
}

void TFRMUSERSTAN::reopenUsers(const QString& keepName) {
    usersModel_->setQuery(db::gridQuery(ctx_.connection, QStringLiteral("SELECT * FROM USERS")));
    fetchAll(usersModel_);
    showColumns(users_, usersModel_, {{"USR", QStringLiteral("Kullanıcı Adı")}, {"ACIK", QStringLiteral("Açıklama")}});
    // If keepName is found, selectUser has already reloaded the rights. Otherwise the first row
    // becomes current, which reloads them through the signal. With no users at all, reopenRights
    // runs directly with user number -1.
    if (keepName.isEmpty() || !selectUser(keepName)) {
        if (usersModel_->rowCount() > 0)
            users_->setCurrentIndex(usersModel_->index(0, usersModel_->record().indexOf(QStringLiteral("USR"))));
        else
            reopenRights();
    }
}

void TFRMUSERSTAN::reopenRights() {
    // Uses selectedUserNumber, which is -1 when no user row is current.
    rightsModel_->setQuery(db::gridQuery(ctx_.connection,
                                   QStringLiteral("SELECT * FROM RIGHTS\n"
                                                  "WHERE HNO=:HN\n"
                                                  "ORDER BY KOD"),
                                   {selectedUserNumber()}));
    fetchAll(rightsModel_);
    showColumns(rights_, rightsModel_,
                {{"KOD", QStringLiteral("Bölümler")},
                 {"G", QStringLiteral("Giriş")},
                 {"K", QStringLiteral("Kayıt")},
                 {"D", QStringLiteral("Değiş")},
                 {"S", QStringLiteral("Silme")}});
    // Only KOD is sized to its contents; the other columns keep the grid's widths.
    rights_->resizeColumnToContents(rightsModel_->record().indexOf(QStringLiteral("KOD")));
}

bool TFRMUSERSTAN::selectUser(const QString& name) {
    const int column = usersModel_->record().indexOf(QStringLiteral("USR"));
    // Linear scan of the fetched rows for an exact, case-sensitive match on USR.
    for (int row = 0; row < usersModel_->rowCount(); ++row)
        if (usersModel_->record(row).value(column).toString() == name) {
            users_->setCurrentIndex(usersModel_->index(row, column));
            reopenRights(); // also when the row was already the current one
            return true;
        }
    return false;
}

bool TFRMUSERSTAN::selectKey(int key) {
    // Rows are matched through RightsModel::keyAt; the KOD cell of the matching row becomes
    // current.
    for (int row = 0; row < rightsModel_->rowCount(); ++row)
        if (rightsModel_->keyAt(row) == key) {
            rights_->setCurrentIndex(rightsModel_->index(row, rightsModel_->record().indexOf(QStringLiteral("KOD"))));
            return true;
        }
    return false;
}

QString TFRMUSERSTAN::selectedUserName() const {
    const QModelIndex i = users_->currentIndex();
    // An empty string when there is no current row; the *Number and *Key getters return -1 in that
    // case.
    return i.isValid() ? usersModel_->record(i.row()).value(QStringLiteral("USR")).toString() : QString();
}

int TFRMUSERSTAN::selectedUserNumber() const {
    const QModelIndex i = users_->currentIndex();
    return i.isValid() ? usersModel_->record(i.row()).value(QStringLiteral("HNO")).toInt() : -1;
}

int TFRMUSERSTAN::selectedKey() const {
    const QModelIndex i = rights_->currentIndex();
    return i.isValid() ? rightsModel_->keyAt(i.row()) : -1;
}

bool TFRMUSERSTAN::confirmPassword() {
    // Looks up the password of the signed-in user (ctx_.userName), not of the selected user.
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT PSSWD FROM USERS WHERE USR=:UU"), {ctx_.userName});
    // A signed-in user whose row has gone confirms nothing.
    const std::optional<QString> stored = q.next() ? std::optional(q.value(0).toString()) : std::nullopt;
    // The prompt is shown even when the row is missing, so the user cannot tell a missing row from
    // a wrong password.
    const std::optional<QString> typed = steps_.askPassword();
    if (!typed) return false;
    // The stored value passes through SIFRELE with "2" and is compared with the typed text. A
    // missing row or a mismatch warns; a cancelled prompt returns false without a message.
    if (!stored || SIFRELE(QStringLiteral("2"), *stored) != *typed) {
        ctx_.messages.warn(QStringLiteral("Yanlış Şifre Girdiniz..."));
        return false;
    }
    return true;
}

void TFRMUSERSTAN::EKLE() {
    if (!add_->isEnabled()) return;
    // The user selected before the add is kept, so the selection goes back to that user rather
    // than to the new one.
    const QString keep = selectedUserName();
    steps_.editUser(1, 0);
    reopenUsers(keep);
}

void TFRMUSERSTAN::DEGISTIR() {
    // Changing a user needs the record right as well: the command follows "Ekle (F2)".
    if (!add_->isEnabled()) return;
    if (!users_->currentIndex().isValid()) return;
    const QString name = selectedUserName();
    if (name == kServiceUser && ctx_.userName != kServiceUser) {
        ctx_.messages.warn(QStringLiteral("DİKKAT! Bu Kullanıcı üzerinde değişiklik yapamazsınız."));
        return;
    }
    if (!confirmPassword()) return;
    const int number = selectedUserNumber();
    // The edit may rename the user, so the user is sought again by number after the reload and
    // then selected by its new name.
    steps_.editUser(2, number);
    reopenUsers();
    for (int row = 0; row < usersModel_->rowCount(); ++row)
        if (usersModel_->record(row).value(QStringLiteral("HNO")).toInt() == number) {
            selectUser(usersModel_->record(row).value(QStringLiteral("USR")).toString());
            break;
        }
}

void TFRMUSERSTAN::SIL() {
    // Deleting follows the enabled state of "Değiştir (F4)".
    if (!change_->isEnabled()) return;
    if (!users_->currentIndex().isValid()) return;
    const QString name = selectedUserName();
    const int number = selectedUserNumber();
    // The password is asked before the TEZU and active-user checks, so those warnings appear only
    // after a correct password.
    if (!confirmPassword()) return;
    if (name == kServiceUser) {
        ctx_.messages.warn(QStringLiteral("TEZU Kullanıcısını Silemezsiniz...."));
        return;
    }
    if (name == ctx_.userName) {
        ctx_.messages.warn(QStringLiteral("DİKKAT! Aktif Kullanıcı Silinemez...."));
        return;
    }
    if (!ctx_.messages.ask(QStringLiteral("BU KULLANICI SİLİNECEKTİR ONAYLIYORMUSUNUZ"))) return;
    {
        // RIGHTS rows are deleted before the USERS row, both inside one transaction.
        db::UpdateTransaction t(ctx_.connection);
        db::run(ctx_.connection,
                QStringLiteral("DELETE FROM RIGHTS\n"
                               "WHERE HNO=:HN"),
                {number});
        db::run(ctx_.connection,
                QStringLiteral("DELETE FROM USERS\n"
                               "WHERE HNO=:HN"),
                {number});
        t.commit();
    }
    // No name is kept, so the first remaining user becomes current.
    reopenUsers();
}

void TFRMUSERSTAN::editSelectedRight() {
    // Refused when the K value of ctx_.lastRights is "H".
    if (ctx_.lastRights.K == QLatin1String("H")) {
        ctx_.messages.warn(QStringLiteral("İşlem Yapma Yetkiniz Yoktur.."));
        return;
    }
    if (selectedUserName() == kServiceUser) {
        ctx_.messages.warn(QStringLiteral("TEZU Kullanıcısının Yetkilerini Değiştiremezsiniz...."));
        return;
    }
    const int key = selectedKey();
    // -1 means no rights row is current, and nothing opens.
    if (key < 0) return;
    steps_.editRight(selectedUserNumber(), key);
    // After the edit the rights are reloaded and the same key is made current again.
    reopenRights();
    selectKey(key);
}

void TFRMUSERSTAN::CIKIS() {
    // Both models are cleared before closing.
    rightsModel_->clear();
    usersModel_->clear();
    closeWith(QDialog::Accepted);
}

} // namespace security
