/*
 * Checks a typed user name and password against USERS. Each show resets the outcome and the try
 * count and fills in the name the context already holds. TAMAM locates the row by exact name and
 * compares the unscrambled stored password. On success it puts the user's number and full name
 * into the context and accepts. A fourth press ends the dialog whatever its check gives, and CIKIS
 * rejects.
 */
#include "sign_in_dialog.h"

#include "sifrele.h"

#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/field_check.h>
#include <ui/messages.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace security {

TFRMPSSWD::TFRMPSSWD(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), name_(new QLineEdit(this)),
      password_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFRMPSSWD"));
    setWindowTitle(QStringLiteral("        KULLANICI GİRİŞİ"));
    // The window offers no close button, so the dialog is left through its own buttons.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    name_->setObjectName(QStringLiteral("ADI"));
    password_->setObjectName(QStringLiteral("SIFRE"));
    ui::maskAsPassword(password_);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Adı"), name_);
    form->addRow(QStringLiteral("Şifresi"), password_);
    auto* ok = commandButton(QStringLiteral("Tamam"), QKeySequence(), [this] { TAMAM(); });
    auto* exit = commandButton(QStringLiteral("Çıkış"), QKeySequence(), [this] { CIKIS(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(exit);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
    setMinimumWidth(320);
}

QString TFRMPSSWD::typedUserName() const {
    return name_->text();
}

void TFRMPSSWD::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    result_ = Result::None;
    // Counting starts at 1, so the press after three failures finds tries_ at 4.
    tries_ = 1;
    password_->clear();
    if (!ctx_.userName.isEmpty()) {
        name_->setText(ctx_.userName);
        password_->setFocus();
    } else {
        name_->setFocus();
    }
}

void TFRMPSSWD::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && focusWidget() == password_) {
        event->accept();
        runCommand([this] { TAMAM(); });
        return;
    }
    ui::WorkDialog::keyPressEvent(event);
}

void TFRMPSSWD::TAMAM() {
    // The fourth press is the last: the dialog ends with it whatever the check gives.
    const bool last = tries_ == 4;
    if (last) result_ = Result::Exit;
    // The closer runs on every return below. Worked case: three failures bring tries_ to 4. On the
    // fourth press, a right password sets SignedIn and the closer accepts; a wrong one leaves Exit
    // and the closer rejects.
    struct Closer {
        TFRMPSSWD& d;
        bool last;
        ~Closer() {
            if (last) d.closeWith(d.result_ == Result::SignedIn ? QDialog::Accepted : QDialog::Rejected);
        }
    } closer{*this, last};

    // Names are compared exactly, letter case and spaces included, so the row is located here
    // rather than by the database's comparison.
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT USR,HNO,PSSWD,ACIK FROM USERS"));
    const QString name = name_->text();
    bool found = false;
    while (q.next()) {
        // Rows of other names are skipped; the first row with the exact name decides.
        if (q.value(0).toString() != name) continue;
        found = true;
        if (SIFRELE(QStringLiteral("2"), q.value(2).toString()) != password_->text()) {
            ++tries_;
            ctx_.messages.warn(QStringLiteral(" YANLIŞ ŞİFRE "));
            password_->setFocus();
            password_->selectAll();
            return;
        }
        ctx_.userNumber = q.value(1).toInt();
        ctx_.userFullName = q.value(3).toString();
        result_ = Result::SignedIn;
        // On the last press the closer closes instead, so the dialog is closed only once.
        if (!last) closeWith(QDialog::Accepted);
        return;
    }
    if (!found) {
        // An unknown name counts as a try too.
        ++tries_;
        ctx_.messages.warn(QStringLiteral(" KULLANICI ADI HATALI"));
        name_->setFocus();
    }
}

void TFRMPSSWD::CIKIS() {
    result_ = Result::Exit;
    closeWith(QDialog::Rejected);
}

} // namespace security
