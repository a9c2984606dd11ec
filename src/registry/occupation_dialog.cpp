/*
 * Modal dialog that adds one occupation to MESLEK and hands back its code. add() runs it with
 * exec(); save() checks the name, refuses one already in MESLEK, takes a new code from GEN_MESKOD,
 * inserts the row and leaves the code in added_ for add() to return. Each showing calls opening(),
 * which clears the name and the result of a previous showing, so a dialog closed any way but
 * through save() returns nothing.
 */
#include "occupation_dialog.h"

#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace registry {

TFRMMESEKLE::TFRMMESEKLE(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context) {
    setObjectName(QStringLiteral("TFRMMESEKLE"));
    setWindowTitle(QStringLiteral("MESLEK EKLEME"));
    // With the title-bar close button removed, the dialog is closed through its two commands.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);

    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("meslekAdi"));
    name_->setMaxLength(20);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral(" Meslek Adı"), name_);

    auto* save =
        commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [this] { this->save(); });
    auto* cancel =
        commandButton(QStringLiteral("F6-Vazgeç"), QKeySequence(Qt::Key_F6), [this] { this->cancel(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(360, 110);
}

void TFRMMESEKLE::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    opening();
}

void TFRMMESEKLE::opening() {
    added_.reset();
    name_->clear();
    name_->setFocus();
}

void TFRMMESEKLE::save() {
    if (!checkFields()) return;
    const QString name = name_->text();
    // A name of blanks only is refused, but the name is checked for duplicates and stored as
    // typed, without trimming.
    if (name.trimmed().isEmpty()) {
        messages().warn(QStringLiteral("Dikkat! Meslek Adını Giriniz.."));
        name_->setFocus();
        return;
    }
    QSqlQuery q =
        db::run(ctx_.connection, QStringLiteral("SELECT COUNT(*) SAY FROM MESLEK WHERE MESLEK=:ME"), {name});
    const bool known = q.next() && q.value(0).toInt() > 0;
    q.finish();
    if (known) {
        messages().warn(QStringLiteral("Dikkat! Bu Meslek Adı Kayıtlıdır.."));
        name_->setFocus();
        return;
    }
    // The code is taken only after both checks pass; the step of 1 reserves it, and it is narrowed
    // to int for added_.
    const qint64 code = db::GEN_ID(ctx_.connection, QStringLiteral("GEN_MESKOD"), 1);
    db::run(ctx_.connection, QStringLiteral("INSERT INTO MESLEK (MESKOD, MESLEK) VALUES (:MK, :ME)"),
            {code, name});
    // added_ is set only after the insert, just before the dialog closes as accepted.
    added_ = int(code);
    closeWith(QDialog::Accepted);
}

// exec() blocks until save() or cancel() closes the dialog; added_ then holds the code, or is
// empty because opening() reset it.
std::optional<int> TFRMMESEKLE::add() {
    exec();
    return added_;
}

void TFRMMESEKLE::cancel() {
    added_.reset();
    closeWith(QDialog::Rejected);
}

} // namespace registry
