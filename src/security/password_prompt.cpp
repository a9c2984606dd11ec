/*
 * Asks for a password and records only the outcome. tag_ is 1 after Kabul or after Enter in the
 * field. It is 0 after Vazgeç, after any other close, and on every show. Checking the typed text
 * is left to the caller, who reads tag() and typedText().
 */
#include "password_prompt.h"

#include <ui/field_check.h>

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace security {

TFRMSIFRE::TFRMSIFRE(ui::MessageService& messages, QWidget* parent)
    : ui::WorkDialog(messages, parent), field_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("TFRMSIFRE"));
    setWindowTitle(QStringLiteral("ŞİFRE"));
    field_->setObjectName(QStringLiteral("SIFRE"));
    ui::maskAsPassword(field_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Şifre"), field_);
    auto* accept = commandButton(QStringLiteral("Kabul"), QKeySequence(), [this] { KABUL(); });
    auto* cancel =
        commandButton(QStringLiteral("Vazgeç"), QKeySequence(Qt::Key_Escape), [this] { VAZGEC(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(buttons);
}

QString TFRMSIFRE::typedText() const {
    return field_->text();
}

void TFRMSIFRE::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // Reset on each show, so an earlier answer or typed text does not carry over.
    tag_ = 0;
    field_->clear();
    field_->setFocus();
}

void TFRMSIFRE::keyPressEvent(QKeyEvent* event) {
    // Kabul has no shortcut, so Enter in the field is what accepts from the keyboard.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == field_) {
        event->accept();
        KABUL();
        return;
    }
    ui::WorkDialog::keyPressEvent(event);
}

void TFRMSIFRE::KABUL() {
    tag_ = 1;
    closeWith(QDialog::Accepted);
}

void TFRMSIFRE::VAZGEC() {
    tag_ = 0;
    closeWith(QDialog::Rejected);
}

// Closing the prompt any other way is a refusal.
void TFRMSIFRE::reject() {
    VAZGEC();
}

void TFRMSIFRE::closeEvent(QCloseEvent* event) {
    // When closePermission() is false, the close counts as a refusal; the event is accepted in
    // both cases.
    if (!closePermission()) tag_ = 0;
    event->accept();
    QDialog::closeEvent(event);
}

} // namespace security
