/*
 * Modal list of the DEPO table that only reads and deletes rows. Each showing reloads the list
 * through opening, which fills the grid with DKOD as each record's key and DNO, DADI, BRM and
 * HACIM as its columns. deleteRecord removes a row by that key and reloads. Opening and deleting
 * both run inside runCommand of WorkDialog.
 */
#include "depot_list.h"

#include "delete_guard.h"
#include "record_grid.h"

#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace definitions {

TFRMDEPO::TFRMDEPO(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context) {
    setObjectName(QStringLiteral("TFRMDEPO"));
    setWindowTitle(QStringLiteral("İŞYERİ TÜR TANIMLARI"));
    // With no close button the dialog is left only through exit, by F6 or Escape.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("DEPO TANIMLARI"), this);
    heading->setAlignment(Qt::AlignCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 13pt; font-weight: bold; color: #1f4e79;"));
    list_ = new RecordGrid({{QStringLiteral("Depo No")},
                            {QStringLiteral("Depo Adı")},
                            {QStringLiteral("Birim")},
                            {QStringLiteral("Hacim")}},
                           this);
    list_->setObjectName(QStringLiteral("depolar"));
    list_->setColumnWidth(0, 80);
    list_->setColumnWidth(1, 200);
    list_->setColumnWidth(2, 70);
    auto* remove = new QAction(QStringLiteral("Kayıt Sil"), this);
    connect(remove, &QAction::triggered, this, [this] { runCommand([this] { deleteRecord(); }); });
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->addAction(remove);

    QAction* exitAction = bindCommand(QStringLiteral("Esc Çıkış"), QKeySequence(Qt::Key_F6), [this] { exit(); });
    // Replaces the single shortcut bindCommand set, so both F6 and Escape reach exit.
    exitAction->setShortcuts({QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Escape)});
    auto* exitButton = commandButton(exitAction);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exitButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(560, 420);
}

void TFRMDEPO::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // Reloaded on every show, so depots added in the petrol-station form since the last opening
    // appear.
    runCommand([this] { opening(); });
}

void TFRMDEPO::opening() {
    // Every column is read; readRecords keeps the key and the four shown columns.
    QSqlQuery q = db::run(ctx_.connection, QStringLiteral("SELECT * FROM DEPO ORDER BY DNO"));
    list_->setRecords(RecordGrid::readRecords(
        q, QStringLiteral("DKOD"),
        {QStringLiteral("DNO"), QStringLiteral("DADI"), QStringLiteral("BRM"), QStringLiteral("HACIM")}));
}

void TFRMDEPO::deleteRecord() {
    // Taken before confirmDelete so the cursor can return near the same place after the reload.
    const int row = list_->currentRecord();
    const std::optional<QVariant> key = confirmDelete(*list_, messages());
    if (!key) return;
    db::run(ctx_.connection, QStringLiteral("DELETE FROM DEPO WHERE DKOD=:DK"), {*key});
    // The list is read again instead of removing one grid row, so the grid matches the table after
    // the delete.
    opening();
    // Keeps the cursor at the same position, or on the new last row: with 5 rows and row 4
    // deleted, 4 remain and qMin(4, 3) puts it on row 3; an emptied list gives -1.
    list_->setCurrentRecord(qMin(row, list_->rowCount() - 1));
}

void TFRMDEPO::exit() {
    closeWith(QDialog::Rejected);
}

} // namespace definitions
