/*
 * Wires the holiday licence list's commands: a search button in the filter grid reruns the query,
 * and bar keys and row double-click call the commands here. Adding and changing hand off to the
 * program's steps, then reopen the list at the affected TNO; deleting asks first, removes the
 * TATIL row by TNO and queries again.
 */
#include "holiday_list.h"

#include "holiday_list_model.h"

#include <db/connection.h>
#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/filter_grid.h>
#include <ui/messages.h>

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace holiday {

TFRMTATILLST::TFRMTATILLST(ui::AppContext& context, HolidayListSteps steps, QWidget* parent)
    : HolidayListWindow(context, false, parent), steps_(std::move(steps)) {
    searchButton_ = new QToolButton(this);
    searchButton_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    searchButton_->setToolTip(QStringLiteral("Ara"));
    choices()->addWidget(searchButton_, 2, 5);
    connect(searchButton_, &QToolButton::clicked, this, [this] { runCommand([this] { SORGULA(); }); });

    setRowCommand([this] { DEGISTIR(); });
    barCommand(QStringLiteral("Ekle (F2)"), Qt::Key_F2, [this] { EKLE(); });
    barCommand(QStringLiteral("Değiştir (F4)"), Qt::Key_F4, [this] { DEGISTIR(); });
    barCommand(QStringLiteral("Sil (F10)"), Qt::Key_F10, [this] { SIL(); });
    barCommand(QStringLiteral("Çıkış(Esc)"), Qt::Key_Escape, [this] { CIKIS(); });
    commandBar()->addStretch();
}

TFRMTATILLST::~TFRMTATILLST() = default;

void TFRMTATILLST::EKLE() {
    // Without either step the command does nothing, since adding needs both the picker and the
    // window.
    if (!steps_.pickLicence || !steps_.addHoliday) return;
    const std::optional<int> kayno = steps_.pickLicence();
    // A KAYNO of 0 from an empty picker list still opens the window; a cancelled picker skips it
    // and falls through to activate().
    const std::optional<int> saved = kayno ? steps_.addHoliday(*kayno) : std::nullopt;
    if (saved)
        reopenAt([&](int row) { return model()->TNO(row) == *saved; });
    else
        activate();
}

void TFRMTATILLST::DEGISTIR() {
    const int row = currentRow();
    if (row < 0 || !steps_.changeHoliday) return;
    const int kayno = model()->KAYNO(row);
    // Unlike adding, a row without a workplace licence (KAYNO 0) is not opened.
    if (kayno == 0) return;
    const int tno = model()->TNO(row);
    steps_.changeHoliday(tno, kayno);
    // The step's result is ignored: the list reopens at the same TNO whether or not the window
    // saved.
    reopenAt([&](int r) { return model()->TNO(r) == tno; });
}

void TFRMTATILLST::SIL() {
    const int row = currentRow();
    if (row < 0) return;
    const int tno = model()->TNO(row);
    if (!messages().ask(QStringLiteral("DİKKAT! Bu Ruhsat Bilgileri Silinecektir.Onaylıyormusunuz"))) return;
    db::run(ctx_.connection, QStringLiteral("DELETE FROM TATIL\nWHERE TNO=:TNO"), {tno});
    SORGULA();
}

void TFRMTATILLST::CIKIS() {
    closeWith(0);
}

} // namespace holiday
