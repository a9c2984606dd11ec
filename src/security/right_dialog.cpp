/*
 * Edits the four rights of one user number for one form key. On show, load reads the matching
 * RIGHTS row into the choices. KAYIT writes the four codes back and closes with 1; IPTAL closes
 * with 0. Only an existing row is changed: the UPDATE inserts nothing.
 */
#include "right_dialog.h"

#include <ui/form_keys.h>

#include <db/statements.h>
#include <ui/app_context.h>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace security {

TFRMHAKLAR::TFRMHAKLAR(ui::AppContext& context, int userNumber, int key, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), userNumber_(userNumber), key_(key) {
    setObjectName(QStringLiteral("TFRMHAKLAR"));
    setWindowTitle(QStringLiteral("KULLANICI YETKİLERİ"));
    auto* box = new QGroupBox(QStringLiteral("Yetkiler"), this);
    auto* form = new QFormLayout(box);
    const char* captions[] = {"Giriş Yetkisi", "Kayıt Yetkisi", "Değişiklik Yetkisi", "Silme Yetkisi"};
    for (int i = 0; i < 4; ++i) {
        auto* c = new QComboBox(box);
        // Each choice shows a caption and keeps the stored code, E or H, as its data.
        c->addItem(QStringLiteral("Evet"), QStringLiteral("E"));
        c->addItem(QStringLiteral("Hayır"), QStringLiteral("H"));
        choices_[i] = c;
        form->addRow(QString::fromUtf8(captions[i]), c);
    }
    auto* section = new QLabel(ui::sectionName(key), this);
    section->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [this] { KAYIT(); }));
    buttons->addWidget(commandButton(QStringLiteral("F6-İptal"), QKeySequence(Qt::Key_F6), [this] { IPTAL(); }));
    auto* column = new QVBoxLayout(this);
    column->addWidget(section);
    column->addWidget(box);
    column->addLayout(buttons);
}

void TFRMHAKLAR::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    runCommand([this] { load(); });
}

void TFRMHAKLAR::load() {
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT G,K,D,S FROM RIGHTS WHERE HNO=:H AND KOD=:K"), {userNumber_, key_});
    // With no row, the choices keep index 0, "Evet", the first item added.
    if (!q.next()) return;
    for (int i = 0; i < 4; ++i) {
        // For example, "H" gives index 1, while an empty or unknown code gives -1 and so also
        // shows "Hayır".
        const int at = choices_[i]->findData(q.value(i).toString());
        choices_[i]->setCurrentIndex(at < 0 ? 1 : at); // anything but "E" is no right
    }
}

void TFRMHAKLAR::KAYIT() {
    QVariantList values;
    // Values follow the statement's parameters: G, K, D and S from the choices, then the user
    // number and the key.
    for (QComboBox* c : choices_) values << c->currentData().toString();
    values << userNumber_ << key_;
    db::run(ctx_.connection, QStringLiteral("UPDATE RIGHTS SET G=:G,K=:K,D=:D,S=:S WHERE HNO=:H AND KOD=:KOD"), values);
    closeWith(1);
}

void TFRMHAKLAR::IPTAL() { closeWith(0); }

} // namespace security
