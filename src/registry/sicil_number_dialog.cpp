/*
 * Renumbers one holder: shows the old number read-only, takes a new one of up to nine digits, and
 * on "F5-Kayıt" or Enter checks it and calls renumberHolder. On success it stores the new number
 * as the current sicil number and closes with 1, which the list window reads as "changed";
 * "F6-Vazgeç" closes with 0.
 */
#include "sicil_number_dialog.h"

#include "holder_changes.h"

#include <db/db_error.h>
#include <db/engine_errors.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace registry {

SicilNumberDialog::SicilNumberDialog(ui::AppContext& context, int oldNumber, QWidget* parent)
    : WorkDialog(context.messages, parent), ctx_(context), oldNumber_(oldNumber),
      newNumber_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Sicil No Değiş"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    auto* old = new QLineEdit(QString::number(oldNumber), this);
    old->setReadOnly(true);
    old->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Eski Sicil Numarası"), old);
    // Digits only; a sicil number is a 32-bit integer.
    newNumber_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), newNumber_));
    form->addRow(QStringLiteral("Yeni Sicil Numarası"), newNumber_);
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    for (auto* b :
         {commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [this] { carryOut(); }),
          commandButton(QStringLiteral("F6-Vazgeç"), QKeySequence(Qt::Key_F6), [this] { leave(); })}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    top->addLayout(buttons);
    // Enter in the number box is caught in eventFilter() and runs carryOut().
    newNumber_->installEventFilter(this);
}

int SicilNumberDialog::newNumber() const {
    return newNumber_->text().toInt();
}

void SicilNumberDialog::carryOut() {
    // An empty box is ignored silently, before any question is asked.
    if (newNumber_->text().isEmpty()) return;
    if (!messages().ask(QStringLiteral("DİKKAT! Bu SİCİL NUMARASI nı değiştirmek istediğinize eminmisiniz")))
        return;
    const int number = newNumber();
    // Catches input such as "000", which passes the validator but reads as 0.
    if (number <= 0) {
        // 0 stands for "no holder" wherever a sicil number is handed over.
        messages().warn(QStringLiteral("DİKKAT! Sicil Numarası 0 olamaz.."));
        newNumber_->setFocus();
        return;
    }
    // Checked before renumbering so that an existing holder is never given a duplicate number.
    if (holderExists(ctx_.connection, number)) {
        messages().warn(QStringLiteral("DİKKAT! Bu Sicil Numarası Kayıtlıdır.."));
        newNumber_->setFocus();
        return;
    }
    try {
        renumberHolder(ctx_.connection, oldNumber_, number);
    } catch (const db::DbError& e) {
        ui::warnDbFailure(
            messages(), QStringLiteral("DİKKAT! Hata oluşturuğundan SİCİL Değişiklik işlemi Tamamlanamadı.."),
            e, QStringLiteral("\n"));
        return;
    }
    messages().inform(QStringLiteral("SİCİL Değişiklik işlemi Tamamlandı.."));
    // Set only after renumberHolder returned without error, so a failed change leaves the current
    // sicil number as it was.
    ctx_.handOff.currentSicil = number;
    closeWith(1);
}

void SicilNumberDialog::leave() {
    closeWith(0);
}

bool SicilNumberDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == newNumber_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runCommand([this] { carryOut(); });
            return true;
        }
    }
    return WorkDialog::eventFilter(watched, event);
}

} // namespace registry
