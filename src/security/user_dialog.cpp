/*
 * Edits one row of USERS: openAdd or openChange sets the mode before the dialog is shown,
 * showEvent then loads the fields through runCommand, and KAYIT checks them and writes them. A new
 * user gets the number one past the highest HNO and, in the same transaction, a RIGHTS row for
 * each key of user 1. A changed user is updated in place. The password passes through SIFRELE with
 * "1" before it is stored, and the name TEZU cannot be edited.
 */
#include "user_dialog.h"

#include "sifrele.h"

#include <db/connection.h>
#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/field_check.h>
#include <ui/messages.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace security {

namespace {
// Each field is limited to maxLength characters, and masked fields go through ui::maskAsPassword.
QLineEdit* field(QWidget* parent, const char* name, int maxLength, bool masked = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    if (masked) ui::maskAsPassword(e);
    return e;
}
} // namespace

TFRMUSER::TFRMUSER(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), ACIK_(field(this, "ACIK", 30)),
      ACIK1_(field(this, "ACIK1", 30)), USR_(field(this, "USR", 10)), PSSWD_(field(this, "PSSWD", 5, true)),
      repeat_(field(this, "TEKRAR", 5, true)) {
    setObjectName(QStringLiteral("TFRMUSER"));
    setWindowTitle(QStringLiteral("KULLANICI TANIMI"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral(" Adı Soyadı"), ACIK_);
    form->addRow(QStringLiteral(" Görev Ünvanı"), ACIK1_);
    form->addRow(QStringLiteral("Kullanıcı Adı"), USR_);
    form->addRow(QStringLiteral("Kullanıcı Şifresi"), PSSWD_);
    form->addRow(QStringLiteral("Şifre Tekrarı"), repeat_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(
        commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [this] { KAYIT(); }));
    buttons->addWidget(
        commandButton(QStringLiteral("F6-İptal"), QKeySequence(Qt::Key_F6), [this] { IPTAL(); }));
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    setMinimumWidth(380);
}

void TFRMUSER::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // Loading runs on every showing, so openAdd or openChange must be called before exec for the
    // mode to apply.
    runCommand([this] { load(); });
}

void TFRMUSER::load() {
    // All five fields are cleared first, so an add starts empty, and so does a change whose number
    // has no row.
    for (QLineEdit* e : {ACIK_, ACIK1_, USR_, PSSWD_, repeat_})
        e->clear();
    if (!adding_) {
        QSqlQuery q =
            db::run(ctx_.connection, QStringLiteral("SELECT USR,PSSWD,ACIK,ACIK1 FROM USERS WHERE HNO=:H"),
                    {userNumber_});
        if (q.next()) {
            USR_->setText(q.value(0).toString());
            // The stored (scrambled) value: a change needs the password typed again in both fields.
            PSSWD_->setText(q.value(1).toString());
            ACIK_->setText(q.value(2).toString());
            ACIK1_->setText(q.value(3).toString());
        }
    }
    // A user named TEZU keeps its name; a new user's empty name leaves the field enabled.
    USR_->setEnabled(USR_->text() != QLatin1String("TEZU"));
    ACIK_->setFocus();
}

// Counts the rows that already use the name. On add every row counts; on change the user's own row
// is left out, so a user can keep their own name. A query with no result row counts as free.
bool TFRMUSER::nameTaken(const QString& name) const {
    QSqlQuery q = adding_ ? db::run(ctx_.connection,
                                    QStringLiteral("select COUNT(*) SAY from USERS\n"
                                                   "WHERE USR=:U"),
                                    {name})
                          : db::run(ctx_.connection,
                                    QStringLiteral("select COUNT(*) SAY from USERS\n"
                                                   "WHERE USR=:U AND HNO<>:H"),
                                    {name, userNumber_});
    return q.next() && q.value(0).toInt() > 0;
}

void TFRMUSER::openAdd() {
    adding_ = true;
    userNumber_ = 0;
}

void TFRMUSER::openChange(int userNumber) {
    adding_ = false;
    userNumber_ = userNumber;
}

void TFRMUSER::KAYIT() {
    // Names and descriptions the database cannot hold are refused by name (passwords have their own refusal).
    if (!checkFields()) return;
    const QString name = USR_->text();
    // The checks run in this order and stop at the first one that fails, leaving focus on the
    // field to correct. A name of blanks only is refused.
    if (name.trimmed().isEmpty()) {
        ctx_.messages.warn(QStringLiteral("KULLANICI ADI HATALI.."));
        USR_->setFocus();
        return;
    }
    if (PSSWD_->text() != repeat_->text()) {
        ctx_.messages.warn(QStringLiteral("ŞİFRENİZİ KONTROL EDİNİZ.."));
        PSSWD_->setFocus();
        return;
    }
    if (nameTaken(name)) {
        ctx_.messages.warn(QStringLiteral("BU KULLANICI ADI KAYITLIDIR.."));
        USR_->setFocus();
        return;
    }
    if (!unusablePasswordCharacter(PSSWD_->text()).isNull()) {
        ctx_.messages.warn(unusablePasswordMessage());
        PSSWD_->setFocus();
        return;
    }
    // The typed text goes through SIFRELE with "1", and only that result is written to PSSWD.
    const QString scrambled = SIFRELE(QStringLiteral("1"), PSSWD_->text());
    if (adding_) {
        insertUser(scrambled);
    } else {
        // A change is a single UPDATE of the user's own row; its RIGHTS rows are left as they
        // were.
        db::run(ctx_.connection,
                QStringLiteral("UPDATE USERS SET USR=:U,PSSWD=:P,ACIK=:A,ACIK1=:A1 WHERE HNO=:H"),
                {name, scrambled, ACIK_->text(), ACIK1_->text(), userNumber_});
    }
    closeWith(1);
}

// The user and its rights are written as a whole: a user without rights rows would be refused
// every governed command.
void TFRMUSER::insertUser(const QString& scrambled) {
    db::UpdateTransaction t(ctx_.connection);
    QSqlQuery highest = db::run(ctx_.connection, QStringLiteral("select MAX(HNO) SAY from USERS"));
    // The new number is one past the highest: with HNO values up to 7 the new user gets 8. An
    // empty table gives a NULL maximum, which is read as 0, so the first user gets 1.
    userNumber_ = (highest.next() ? highest.value(0).toInt() : 0) + 1;
    db::run(ctx_.connection,
            QStringLiteral("INSERT INTO USERS (USR,HNO,PSSWD,ACIK,ACIK1) VALUES (:U,:H,:P,:A,:A1)"),
            {USR_->text(), userNumber_, scrambled, ACIK_->text(), ACIK1_->text()});
    // User 1's rows are used only for their KOD list; their G, K, D and S values are not copied.
    QSqlQuery pattern = db::run(ctx_.connection, QStringLiteral("select * from RIGHTS\n"
                                                                "WHERE HNO=1 ORDER BY KOD"));
    QSqlQuery insert = db::prepare(ctx_.connection, QStringLiteral("INSERT INTO RIGHTS (HNO,KOD,G,K,D,S)\n"
                                                                   "VALUES(:HNO,:KOD,:G,:K,:D,:S)"));
    const QString yes = QStringLiteral("E"), no = QStringLiteral("H");
    // In the binding order HNO, KOD, G, K, D, S, every copied key gets G=E, K=H, D=E, S=H.
    while (pattern.next())
        db::exec(insert, {userNumber_, pattern.value(QStringLiteral("KOD")), yes, no, yes, no});
    // Key 22 then loses its G value for the new user, which becomes H.
    db::run(ctx_.connection,
            QStringLiteral("UPDATE RIGHTS SET G='H'\n"
                           "WHERE KOD=22 AND HNO=:HN"),
            {userNumber_});
    t.commit();
}

void TFRMUSER::IPTAL() {
    closeWith(0);
}

} // namespace security
