/*
 * A list window stacks a filter area, a read-only grid on its model and a command bar. The
 * constructor builds this layout and hooks double-click and Enter on the grid to the row command a
 * subclass sets. Each non-spontaneous showing runs the subclass's activate through runCommand.
 * showRows and selectFirstRow put the cursor on row 0 after a fill, while selectFirst and reopenAt
 * search for a row, fetching further blocks only as far as needed.
 */
#include "list_window.h"

#include "list_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

ListWindow::ListWindow(MessageService& messages, QAbstractItemModel* model, QWidget* parent)
    : WorkDialog(messages, parent), model_(model) {
    // The window takes ownership of the model, so the model is deleted with the window.
    model_->setParent(this);
    auto* layout = new QVBoxLayout(this);
    filters_ = new QVBoxLayout;
    layout->addLayout(filters_);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    setUpListGrid(grid_);
    grid_->installEventFilter(this);
    layout->addWidget(grid_, 1);
    bar_ = new QHBoxLayout;
    layout->addLayout(bar_);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        // Nothing happens until a subclass has set a row command.
        if (rowCommand_) runCommand(rowCommand_);
    });
}

QPushButton* ListWindow::barCommand(const QString& caption, const QKeySequence& key,
                                    std::function<void()> command) {
    QPushButton* b = commandButton(caption, key, std::move(command));
    bar_->addWidget(b);
    return b;
}

void ListWindow::showEvent(QShowEvent* event) {
    WorkDialog::showEvent(event);
    // Only a showing the program asks for re-runs the activation; a spontaneous show event from
    // the window system does not.
    if (!event->spontaneous()) runCommand([this] { activate(); });
}

bool ListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::KeyPress && rowCommand_) {
        const auto* k = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked off, so keypad Enter counts as well; Enter held with Shift,
        // Ctrl or Alt passes on to the grid.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            runCommand(rowCommand_);
            // The key is consumed, so the grid does not handle it as well.
            return true;
        }
    }
    return WorkDialog::eventFilter(watched, event);
}

void ListWindow::showRows(QSqlQuery query) {
    auto* rows = qobject_cast<QSqlQueryModel*>(model_);
    Q_ASSERT(rows); // only a window with a query model shows a statement's rows this way
    rows->setQuery(std::move(query));
    selectFirstRow();
}

void ListWindow::selectFirstRow() {
    if (model_->rowCount() > 0) grid_->selectRow(0);
}

int ListWindow::currentRow() const {
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

bool ListWindow::selectFirst(const std::function<bool(int row)>& match) {
    for (int row = 0;; ++row) {
        if (row >= model_->rowCount()) {
            // Example: with 100 rows loaded and the match at row 150, row 100 triggers fetchMore;
            // if the fetch adds no rows, the search ends with false.
            if (!model_->canFetchMore({})) return false;
            model_->fetchMore({});
            if (row >= model_->rowCount()) return false;
        }
        if (match(row)) {
            grid_->selectRow(row);
            grid_->scrollTo(model_->index(row, 0));
            return true;
        }
    }
}

bool ListWindow::reopenAt(const std::function<bool(int row)>& match) {
    activate();
    return selectFirst(match);
}

} // namespace ui
