/*
 * Builds the holder search window over a SicilRowsModel showing number, description, father and
 * identity, and searches by the chosen criterion and the typed text. The criterion is kept in the
 * ARASIC setting. ARASEK decides whether typing searches at once or only Enter does. Choosing a
 * row, or saving a new holder through the sicil form, puts the number into the shared hand-off and
 * into `chosen_`, then closes the window with 1. `pick` shows the window modally and returns
 * `chosen_`.
 */
#include "sicil_search.h"

#include "search_statement.h"
#include "sicil_form.h"
#include "sicil_rows_model.h"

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
    : ListWindow(context.messages,
                 new SicilRowsModel({SicilRowsModel::Column::Number, SicilRowsModel::Column::Description,
                                     SicilRowsModel::Column::Father, SicilRowsModel::Column::Identity},
                                    QStringLiteral("Sicil Açıklama Bilgisi")),
                 parent),
      ctx_(context), form_(form), criteria_(new QButtonGroup(this)), text_(new QLineEdit(this)),
      model_(static_cast<SicilRowsModel*>(grid()->model())) {
    setWindowTitle(QStringLiteral("SİCİL ARAMA"));
    resize(760, 520);
    QVBoxLayout* top = filterArea();
    auto* criteriaBox = new QGroupBox(QStringLiteral("Arama Kriteri"));
    auto* criteriaRow = new QHBoxLayout(criteriaBox);
    const QStringList names = {QStringLiteral("Sicil No"), QStringLiteral("Soyadı"), QStringLiteral("Adı"),
                               QStringLiteral("T.C.Kimlik No"), QStringLiteral("Kamu/Tüzel")};
    // Button ids 0 to 4 follow the order of names, and these ids are what criterion() returns and
    // ARASIC stores.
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
    QHBoxLayout* buttons = commandBar();
    // The window's keys F2, F5 and Esc are not bound: only the buttons carry these commands.
    auto addButton = [this, buttons](const QString& caption, void (TFRMSICARA::*command)()) {
        auto* b = commandButton(caption, QKeySequence(), [this, command] { (this->*command)(); });
        // The buttons take no focus, so a click leaves focus in the search box or the list.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    };
    addButton(QStringLiteral("F5-Seç"), &TFRMSICARA::choose);
    addButton(QStringLiteral("F2-Kart Ekle"), &TFRMSICARA::createHolder);
    buttons->addStretch();
    addButton(QStringLiteral("ESC-Çıkış"), &TFRMSICARA::exitWindow);
    // Double-click on a row or Enter in the list chooses it.
    setRowCommand([this] { choose(); });

    connect(criteria_, &QButtonGroup::idClicked, this, [this](int id) { runCommand([this, id] { setCriterion(id); }); });
    connect(text_, &QLineEdit::textChanged, this, [this] {
        // When ARASEK is anything but "M", each edit of the text searches at once.
        if (searchWhileTyping()) runCommand([this] { search(); });
    });
    // Lets eventFilter take Enter in the search box before the box handles it.
    text_->installEventFilter(this);
}

bool TFRMSICARA::searchWhileTyping() const { return ctx_.settings.ARASEK != QLatin1String("M"); }

// With no button checked, checkedId gives -1, which counts as criterion 0, Sicil No.
int TFRMSICARA::criterion() const { return qMax(0, criteria_->checkedId()); }

void TFRMSICARA::openStep() {
    // Each showing forgets the last choice, so pick gives nothing unless a holder is chosen in
    // this showing.
    chosen_.reset();
    {
        // The box is emptied with its signals blocked so the clearing runs no search of its own;
        // the one search follows below.
        const QSignalBlocker quiet(text_);
        text_->clear();
    }
    const int c = ctx_.settings.ARASIC.toInt();
    // A stored criterion outside 0 to 4 falls back to button 0: ARASIC "7" checks Sicil No.
    criteria_->button(c >= 0 && c <= 4 ? c : 0)->setChecked(true);
    search();
    text_->setFocus();
}

void TFRMSICARA::runStatement(const QString& sql, const QVariantList& params) {
    model_->run(ctx_.connection, sql, params);
    // Widths go to the first three columns only: number 80, description 300, father 140. The
    // identity column keeps its own width.
    for (int i = 0; const int w : {80, 300, 140}) grid()->setColumnWidth(i++, w);
    selectFirstRow();
}

void TFRMSICARA::search() {
    const auto statement = searchStatement(criterion(), text_->text());
    // When no statement is returned for the criterion and text, the list is emptied and the
    // warning quotes the text.
    if (!statement) {
        model_->clearRows();
        messages().warn(QStringLiteral("DİKKAT! '") + text_->text() + QStringLiteral("' geçerli bir sicil numarası değildir."));
        return;
    }
    runStatement(statement->sql, statement->params);
}

void TFRMSICARA::setCriterion(int criterion) {
    criteria_->button(criterion)->setChecked(true);
    // Stored so that the next showing opens with this criterion.
    ctx_.settings.ARASIC = QString::number(criterion);
    {
        const QSignalBlocker quiet(text_);
        text_->clear();
    }
    if (searchWhileTyping()) {
        // Emptying the box searches with the empty text at once, so that is what the list shows.
        search();
    } else {
        // When searching is manual, the whole listing for the criterion is shown instead of an
        // empty-text search.
        const SearchStatement all = listingStatement(criterion);
        runStatement(all.sql, all.params);
    }
    text_->setFocus();
}

void TFRMSICARA::choose() {
    const int row = currentRow();
    const int number = row >= 0 ? model_->numberAt(row) : 0;
    // Row -1, or a row whose TEKSICNO reads 0, counts as no selection.
    if (number == 0) {
        messages().warn(QStringLiteral("DİKKAT! Sicil Seçimi Yapılamadı..."));
        return;
    }
    // The number goes to the hand-off and to chosen_ before closing with 1, so both ways of
    // reading the result give the same holder.
    ctx_.handOff.selectedSicil = number;
    chosen_ = number;
    closeWith(1);
}

void TFRMSICARA::createHolder() {
    const std::optional<int> saved = form_.addHolder();
    // The list is searched again whether or not the form saved. Only a saved holder is chosen and
    // closes the window.
    search();
    if (saved) {
        ctx_.handOff.selectedSicil = *saved;
        chosen_ = saved;
        closeWith(1);
    }
}

std::optional<int> TFRMSICARA::pick() {
    exec();
    // chosen_ holds whatever this showing chose, or nothing when it was left with Esc.
    return chosen_;
}

void TFRMSICARA::exitWindow() { closeWith(0); }

bool TFRMSICARA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // When searching is manual, Enter runs the search and moves focus to the list. When
            // the list already follows the typing, Enter chooses the current row. Either way the
            // key is consumed.
            if (!searchWhileTyping()) {
                runCommand([this] { search(); });
                grid()->setFocus();
            } else {
                runCommand([this] { choose(); });
            }
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

} // namespace registry
