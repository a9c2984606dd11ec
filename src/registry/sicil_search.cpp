#include "sicil_search.h"

#include "search_statement.h"
#include "sicil_form.h"
#include "sicil_rows_model.h"

#include <ui/list_grid.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace registry {

TFRMSICARA::TFRMSICARA(ui::AppContext& context, TFRMSICBIL& form, QWidget* parent)
    : WorkDialog(context.messages, parent), ctx_(context), form_(form), criteria_(new QButtonGroup(this)),
      text_(new QLineEdit(this)), grid_(new QTableView(this)),
      model_(new SicilRowsModel({SicilRowsModel::Column::Number, SicilRowsModel::Column::Description,
                                 SicilRowsModel::Column::Father, SicilRowsModel::Column::Identity},
                                QStringLiteral("Sicil Açıklama Bilgisi"), this)) {
    setWindowTitle(QStringLiteral("SİCİL ARAMA"));
    resize(760, 520);
    auto* top = new QVBoxLayout(this);
    auto* criteriaBox = new QGroupBox(QStringLiteral("Arama Kriteri"));
    auto* criteriaRow = new QHBoxLayout(criteriaBox);
    const QStringList names = {QStringLiteral("Sicil No"), QStringLiteral("Soyadı"), QStringLiteral("Adı"),
                               QStringLiteral("T.C.Kimlik No"), QStringLiteral("Kamu/Tüzel")};
    for (int i = 0; i < names.size(); ++i) {
        auto* b = new QRadioButton(names[i]);
        criteria_->addButton(b, i);
        criteriaRow->addWidget(b);
    }
    top->addWidget(criteriaBox);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(new QLabel(QStringLiteral("Arama Bilgisi")));
    text_->setObjectName(QStringLiteral("searchText"));
    textRow->addWidget(text_, 1);
    top->addLayout(textRow);
    grid_->setModel(model_);
    ui::setUpListGrid(grid_);
    top->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    auto addButton = [this, buttons](const QString& caption, void (TFRMSICARA::*command)()) {
        auto* b = new QPushButton(caption);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, command] { runCommand([this, command] { (this->*command)(); }); });
        buttons->addWidget(b);
    };
    addButton(QStringLiteral("F5-Seç"), &TFRMSICARA::choose);
    addButton(QStringLiteral("F2-Kart Ekle"), &TFRMSICARA::createHolder);
    buttons->addStretch();
    addButton(QStringLiteral("ESC-Çıkış"), &TFRMSICARA::exitWindow);
    top->addLayout(buttons);

    connect(criteria_, &QButtonGroup::idClicked, this, [this](int id) { runCommand([this, id] { setCriterion(id); }); });
    connect(text_, &QLineEdit::textChanged, this, [this] {
        if (searchWhileTyping()) runCommand([this] { search(); });
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { runCommand([this] { choose(); }); });
    text_->installEventFilter(this);
    grid_->installEventFilter(this);
}

bool TFRMSICARA::searchWhileTyping() const { return ctx_.settings.ARASEK != QLatin1String("M"); }

int TFRMSICARA::criterion() const { return qMax(0, criteria_->checkedId()); }

void TFRMSICARA::showEvent(QShowEvent* event) {
    WorkDialog::showEvent(event);
    if (!event->spontaneous()) runCommand([this] { openStep(); });
}

void TFRMSICARA::openStep() {
    {
        const QSignalBlocker quiet(text_);
        text_->clear();
    }
    const int c = ctx_.settings.ARASIC.toInt();
    criteria_->button(c >= 0 && c <= 4 ? c : 0)->setChecked(true);
    search();
    text_->setFocus();
}

void TFRMSICARA::runStatement(const QString& sql, const QVariantList& params) {
    model_->run(ctx_.connection, sql, params);
    for (int i = 0; const int w : {80, 300, 140}) grid_->setColumnWidth(i++, w);
    if (model_->rowCount() > 0) grid_->selectRow(0);
}

void TFRMSICARA::search() {
    const auto statement = searchStatement(criterion(), text_->text());
    if (!statement) {
        model_->clearRows();
        messages().warn(QStringLiteral("DİKKAT! '") + text_->text() + QStringLiteral("' geçerli bir sicil numarası değildir."));
        return;
    }
    runStatement(statement->sql, statement->params);
}

void TFRMSICARA::setCriterion(int criterion) {
    criteria_->button(criterion)->setChecked(true);
    ctx_.settings.ARASIC = QString::number(criterion);
    {
        const QSignalBlocker quiet(text_);
        text_->clear();
    }
    if (searchWhileTyping()) {
        // Emptying the box searches with the empty text at once, so that is what the list shows.
        search();
    } else {
        const SearchStatement all = listingStatement(criterion);
        runStatement(all.sql, all.params);
    }
    text_->setFocus();
}

void TFRMSICARA::choose() {
    const QModelIndex current = grid_->currentIndex();
    const int number = current.isValid() ? model_->numberAt(current.row()) : 0;
    if (number == 0) {
        messages().warn(QStringLiteral("DİKKAT! Sicil Seçimi Yapılamadı..."));
        return;
    }
    ctx_.handOff.selectedSicil = number;
    ctx_.handOff.windowResult = 1;
    closeWith(1);
}

void TFRMSICARA::createHolder() {
    ctx_.handOff.windowMode = 0;
    const int saved = form_.exec();
    search();
    if (saved == 1) {
        ctx_.handOff.selectedSicil = ctx_.handOff.currentSicil;
        ctx_.handOff.windowResult = 1;
        closeWith(1);
    }
}

void TFRMSICARA::exitWindow() { closeWith(0); }

bool TFRMSICARA::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == text_ && !searchWhileTyping()) {
                runCommand([this] { search(); });
                grid_->setFocus();
            } else {
                runCommand([this] { choose(); });
            }
            return true;
        }
    }
    return WorkDialog::eventFilter(watched, event);
}

} // namespace registry
