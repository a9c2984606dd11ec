#pragma once

#include "work_dialog.h"

#include <functional>

class QAbstractItemModel;
class QHBoxLayout;
class QSqlQuery;
class QSqlQueryModel;
class QTableView;
class QVBoxLayout;

namespace ui {

// Base of the list windows: filters on top, a read-only grid whose rows are fetched as it
// scrolls, and the command bar below. Every showing runs the window's activation (a re-query)
// through the command boundary; double-click or Enter on a row runs the row command (change or
// choose). After a command that opened another window, `reopenAt` queries again and puts the
// cursor back on the row the command worked on.
class ListWindow : public WorkDialog {
    Q_OBJECT
  public:
    // `model`: a query model, or a model of its own that fetches as the grid scrolls.
    ListWindow(MessageService& messages, QAbstractItemModel* model, QWidget* parent = nullptr);

    QTableView* grid() const { return grid_; }

    // The window's activation: fills its choices and queries; runs at every showing.
    virtual void activate() = 0;

    // Puts the cursor on the first row that `match` accepts, reading further blocks of the
    // cursor only as far as that row; false when no row matches.
    bool selectFirst(const std::function<bool(int row)>& match);
    // Activation again, then the cursor on the row `match` accepts; false when it is gone.
    bool reopenAt(const std::function<bool(int row)>& match);
    // The grid's current row; -1 when none.
    int currentRow() const;

  protected:
    // Filters and choices above the grid.
    QVBoxLayout* filterArea() const { return filters_; }
    QHBoxLayout* commandBar() const { return bar_; }
    // A command with its button at the end of the command bar.
    QPushButton* barCommand(const QString& caption, const QKeySequence& key, std::function<void()> command);
    // What double-click or Enter on a row runs.
    void setRowCommand(std::function<void()> command) { rowCommand_ = std::move(command); }
    // Shows a statement's rows (in the window's query model) and puts the cursor on the first one.
    void showRows(QSqlQuery query);
    // After the model was filled by other means: the cursor on the first row.
    void selectFirstRow();

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAbstractItemModel* model_;
    QVBoxLayout* filters_;
    QTableView* grid_;
    QHBoxLayout* bar_;
    std::function<void()> rowCommand_;
};

} // namespace ui
