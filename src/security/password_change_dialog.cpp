/*
 * Lets the user named by userName, which the caller sets before showing, change the own password.
 * On show, load clears the fields, shows the user's name and description from USERS and enables F5
 * by the rights under kPasswordChangeKey. KAYIT checks the old password against the unscrambled
 * stored one, checks that both new fields match and that the new one survives scrambling, then
 * stores it scrambled and closes with 1. IPTAL closes with 0.
 */
#include "password_change_dialog.h"

#include "sifrele.h"
#include <ui/form_keys.h>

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

TFRMPASDEG::TFRMPASDEG(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), ACIK_(new QLineEdit(this)),
      USR_(new QLineEdit(this)), old_(new QLineEdit(this)), new_(new QLineEdit(this)),
      repeat_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFRMPASDEG"));
    setWindowTitle(QStringLiteral("ŞİFRE DEĞİŞİKLİĞİ"));
    ACIK_->setReadOnly(true);
    USR_->setReadOnly(true);
    for (QLineEdit* e : {old_, new_, repeat_})
        ui::maskAsPassword(e);
    // Only the new fields are limited to five characters; the old field has no limit here.
    new_->setMaxLength(5);
    repeat_->setMaxLength(5);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Açıklama"), ACIK_);
    form->addRow(QStringLiteral("Kullanıcı Adı"), USR_);
    form->addRow(QStringLiteral("Eski Şifre"), old_);
    form->addRow(QStringLiteral("Yeni Şifre"), new_);
    form->addRow(QStringLiteral("Şifre Tekrarı"), repeat_);
    // Kept so KAYIT can refuse to save while the rights leave the button disabled.
    save_ = commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [this] { KAYIT(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(
        commandButton(QStringLiteral("F6-İptal"), QKeySequence(Qt::Key_F6), [this] { IPTAL(); }));
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    setMinimumWidth(360);
}

void TFRMPASDEG::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    runCommand([this] { load(); });
}

void TFRMPASDEG::load() {
    for (QLineEdit* e : {ACIK_, USR_, old_, new_, repeat_})
        e->clear();
    QSqlQuery q =
        db::run(ctx_.connection, QStringLiteral("SELECT USR,ACIK FROM USERS WHERE USR=:U"), {userName});
    // Without a USERS row both fields stay empty.
    if (q.next()) {
        USR_->setText(q.value(0).toString());
        ACIK_->setText(q.value(1).toString());
    }
    const std::optional<ui::Rights> r = ui::HAKVER(ctx_, ui::kPasswordChangeKey);
    // Either right lets the user change the own password.
    command(QStringLiteral("F5-Kayıt"))
        ->setEnabled(ui::allows(r, ui::Right::Add) || ui::allows(r, ui::Right::Change));
    old_->setFocus();
}

void TFRMPASDEG::KAYIT() {
    // Returns at once when disabled, so a direct call or a shortcut cannot save without the
    // rights.
    if (!save_->isEnabled()) return;
    QSqlQuery q = db::run(ctx_.connection,
                          QStringLiteral("SELECT PSSWD FROM USERS\n"
                                         "WHERE USR=:U"),
                          {userName});
    // Without the user's row no old password can be right.
    if (!q.next() || SIFRELE(QStringLiteral("2"), q.value(0).toString()) != old_->text()) {
        ctx_.messages.warn(QStringLiteral("ESKİ ŞİFRE HATALI.."));
        old_->setFocus();
        return;
    }
    if (new_->text() != repeat_->text()) {
        ctx_.messages.warn(QStringLiteral("ŞİFRENİZİ KONTROL EDİNİZ.."));
        new_->setFocus();
        return;
    }
    // The repeat text is checked because it equals the new one at this point. A password that
    // would not unscramble to itself could never be entered again.
    if (!unusablePasswordCharacter(repeat_->text()).isNull()) {
        ctx_.messages.warn(unusablePasswordMessage());
        new_->setFocus();
        return;
    }
    // Stored scrambled in mode 1; sign-in and the old-password check read it back in mode 2.
    db::run(ctx_.connection, QStringLiteral("UPDATE USERS SET PSSWD=:P WHERE USR=:U"),
            {SIFRELE(QStringLiteral("1"), repeat_->text()), userName});
    closeWith(1);
}

void TFRMPASDEG::IPTAL() {
    closeWith(0);
}

} // namespace security
