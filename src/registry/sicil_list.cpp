/*
 * Lists the registered holders from SICIL in the grid and is the starting point for adding,
 * changing, deleting, finding and renumbering them. The "Sıralama" and "Filtrele" radio groups
 * feed reread(), which reruns the list query with the checked order and, for a filter other than
 * "Tümü", the matching type code as its parameter. Each command opens the holder form, the search
 * window or the number dialog, then rereads the list and reselects a row, by its sicil number
 * where that number is known.
 */
#include "sicil_list.h"

#include "holder_changes.h"
#include "search_statement.h"
#include "sicil_form.h"
#include "sicil_number_dialog.h"
#include "sicil_rows_model.h"
#include "sicil_search.h"

#include <db/db_error.h>
#include <db/engine_errors.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace registry {

namespace {
// Indexed by the "Filtrele" button id: 1 gives "G", 2 "T", 3 "K"; entry 0 is never read, because
// reread() adds a parameter only for ids above All.
const QString kTypes[] = {QString(), QStringLiteral("G"), QStringLiteral("T"), QStringLiteral("K")};
}

QString TFRMSICLST::statement(int order, int filter) {
    QString sql = QStringLiteral("SELECT S.TEKSICNO,S.TUR,S.ADI,S.SOYADI,S.KURUM,S.BABA,TCKNO FROM SICIL S "
                                 "LEFT JOIN ADRES A ON(S.TEKSICNO=A.TEKSICNO) ");
    // The join is a LEFT JOIN, so a holder with no ADRES row still appears; the named :TUR
    // parameter is present only when a filter is chosen.
    if (filter != All) sql += QStringLiteral("WHERE TUR=:TUR ");
    switch (order) {
    case ByNameSurname:
        return sql + QStringLiteral("ORDER BY ADI,SOYADI");
    case BySurnameName:
        return sql + QStringLiteral("ORDER BY SOYADI,ADI");
    // BySicilNo, and any order id not matched above, sorts by number; e.g.
    // statement(ByNameSurname, Company) ends "WHERE TUR=:TUR ORDER BY ADI,SOYADI".
    default:
        return sql + QStringLiteral("ORDER BY S.TEKSICNO");
    }
}

TFRMSICLST::TFRMSICLST(ui::AppContext& context, TFRMSICBIL& form, TFRMSICARA& search, QWidget* parent)
    : ListWindow(context.messages,
                 new SicilRowsModel({SicilRowsModel::Column::Number, SicilRowsModel::Column::Type,
                                     SicilRowsModel::Column::Description, SicilRowsModel::Column::Father,
                                     SicilRowsModel::Column::Identity},
                                    QStringLiteral("Adı Soyadı (Şirket Ünvanı)")),
                 parent),
      ctx_(context), form_(form), search_(search), order_(new QButtonGroup(this)),
      filter_(new QButtonGroup(this)), model_(static_cast<SicilRowsModel*>(grid()->model())) {
    setWindowTitle(QStringLiteral("KAYITLI SİCİL LİSTESİ"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    resize(900, 600);
    auto* choices = new QHBoxLayout;
    auto group = [&choices](QButtonGroup* buttons, const QString& title, const QStringList& names) {
        auto* box = new QGroupBox(title);
        auto* row = new QHBoxLayout(box);
        for (int i = 0; i < names.size(); ++i) {
            auto* b = new QRadioButton(names[i]);
            // Button ids are the list positions, so the order ids match Order and the filter ids
            // match Filter.
            buttons->addButton(b, i);
            row->addWidget(b);
        }
        // Checking the first button means checkedId() never returns -1 when reread() first runs.
        buttons->button(0)->setChecked(true);
        choices->addWidget(box);
    };
    group(order_, QStringLiteral("Sıralama"),
          {QStringLiteral("Sicil No"), QStringLiteral("Adı,Soyadı"), QStringLiteral("Soyadı,Adı")});
    group(
        filter_, QStringLiteral("Filtrele"),
        {QStringLiteral("Tümü"), QStringLiteral("Gerçek"), QStringLiteral("Tüzel"), QStringLiteral("Kamu")});
    choices->addStretch();
    filterArea()->addLayout(choices);
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);

    auto command = [this](const QString& caption, const QKeySequence& key, void (TFRMSICLST::*run)()) {
        barCommand(caption, key, [this, run] { (this->*run)(); })->setFocusPolicy(Qt::NoFocus);
    };
    command(QStringLiteral("Sicil Ekle (F2)"), QKeySequence(Qt::Key_F2), &TFRMSICLST::addHolder);
    command(QStringLiteral("Değiştir (F4)"), QKeySequence(Qt::Key_F4), &TFRMSICLST::changeHolder);
    command(QStringLiteral("Sil (F10)"), QKeySequence(Qt::Key_F10), &TFRMSICLST::deleteHolder);
    command(QStringLiteral("Ara (F3)"), QKeySequence(Qt::Key_F3), &TFRMSICLST::findHolder);
    commandBar()->addStretch();
    command(QStringLiteral("Çıkış(Esc)"), QKeySequence(Qt::Key_Escape), &TFRMSICLST::exitWindow);
    setRowCommand([this] { changeHolder(); });

    connect(order_, &QButtonGroup::idClicked, this,
            [this](int id) { runCommand([this, id] { setOrder(id); }); });
    connect(filter_, &QButtonGroup::idClicked, this,
            [this](int id) { runCommand([this, id] { setFilter(id); }); });
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu opens only over the first column, the sicil number.
        if (grid()->columnAt(at.x()) != 0) return;
        QMenu menu;
        menu.addAction(QStringLiteral("Sicil No Değiş"), this,
                       [this] { runCommand([this] { changeNumber(); }); });
        menu.exec(grid()->viewport()->mapToGlobal(at));
    });
}

void TFRMSICLST::reread() {
    const int filter = filter_->checkedId();
    QVariantList params;
    // Any filter outside 1..3 adds no parameter and so lists all types.
    if (filter > All && filter <= PublicBody) params << kTypes[filter];
    model_->run(ctx_.connection, sicilListQuery(order_->checkedId(), !params.isEmpty()), params);
    // Widths are set for the first four columns only; the fifth keeps its default.
    for (int i = 0; const int w : {80, 100, 340, 140})
        grid()->setColumnWidth(i++, w);
    selectFirstRow();
}

void TFRMSICLST::setOrder(int order) {
    order_->button(order)->setChecked(true);
    reread();
}

void TFRMSICLST::setFilter(int filter) {
    filter_->button(filter)->setChecked(true);
    reread();
}

int TFRMSICLST::currentNumber() const {
    const int row = currentRow();
    return row >= 0 ? model_->numberAt(row) : 0;
}

bool TFRMSICLST::goTo(int number) {
    return selectFirst([&](int row) { return model_->numberAt(row) == number; });
}

void TFRMSICLST::addHolder() {
    form_.addHolder();
    reread();
    // fetchAll comes before the row count so that the selected row is the last of all rows, not
    // the last of those read so far.
    model_->fetchAll();
    if (model_->rowCount() > 0) {
        grid()->selectRow(model_->rowCount() - 1);
        grid()->scrollToBottom();
    }
}

void TFRMSICLST::changeHolder() {
    const int number = currentNumber();
    if (number == 0) return;
    form_.changeHolder(number);
    // The row is found again by number, because the change may have moved it under the current
    // order or dropped it from the filter.
    reopenAt([&](int row) { return model_->numberAt(row) == number; });
}

void TFRMSICLST::deleteHolder() {
    const int number = currentNumber();
    if (number == 0) return;
    if (!messages().ask(QStringLiteral("DİKKAT! Bu Sicil Bilgileri Silinecektir.Onaylıyormusunuz"))) return;
    try {
        const DeleteOutcome outcome = registry::deleteHolder(ctx_.connection, number);
        if (outcome == DeleteOutcome::HasLicences) {
            messages().warn(QStringLiteral("DİKKAT! Ruhsat işlemi Yapılmıştır. Silemezsiniz.."));
            return;
        }
        // The Gone outcome means another workstation deleted or renumbered the holder; the list is
        // still reread below.
        if (outcome == DeleteOutcome::Gone)
            messages().warn(
                QStringLiteral("DİKKAT! Sicil kaydı bulunamadı.. Başka bir iş istasyonunda silinmiş ya da "
                               "numarası değiştirilmiş olabilir."));
    } catch (const db::DbError& e) {
        ui::warnDbFailure(messages(), QStringLiteral("DİKKAT! Hata oluştuğundan silme işlemi yapılamadı"), e);
    }
    // The row index is taken before rereading so the selection stays near the deleted holder; it
    // is kept only if that index is still inside the new list.
    const int row = currentRow();
    reread();
    if (row > 0 && row < model_->rowCount()) grid()->selectRow(row);
}

void TFRMSICLST::findHolder() {
    const std::optional<int> chosen = search_.pick();
    if (!chosen) return;
    reread();
    // goTo fails when the chosen holder's type is excluded by the current filter.
    if (!goTo(*chosen)) messages().inform(QStringLiteral("Bu Sicil Seçmiş olduğunuz filtreye uygun değil."));
}

void TFRMSICLST::changeNumber() {
    const int number = currentNumber();
    if (number == 0) return;
    SicilNumberDialog dialog(ctx_, number, this);
    // The dialog closes with 1 only after a successful renumbering.
    if (dialog.exec() != 1) return;
    reread();
    goTo(dialog.newNumber());
}

void TFRMSICLST::exitWindow() {
    closeWith(0);
}

} // namespace registry
