#pragma once

#include "depot.h"

#include <QList>
#include <QTableWidget>
#include <functional>

namespace licences {

// The depot grid of the petrol-station licence window ("No", "Depo Adı", "Hacmi (Lt)", "Birim"):
// typing edits the current row, moving down from the last row starts a new one, leaving a changed
// row stores it, leaving an untouched new row discards it, and Ctrl+Del removes the current row
// after a confirmation. What storing and removing mean is the window's.
class DepotGrid : public QTableWidget {
    Q_OBJECT
  public:
    struct Steps {
        // The number of a depot started now (the licence's highest stored DNO plus one).
        std::function<int()> nextNumber;
        // Stores a changed row when it is left; false keeps it on screen as changed.
        std::function<bool(Depot&)> store;
        // Removes a stored row (after the confirmation); false keeps it.
        std::function<bool(const Depot&)> remove;
        // The grid's own confirmation before a row is removed.
        std::function<bool()> confirmRemove;
    };

    explicit DepotGrid(QWidget* parent = nullptr);
    void setSteps(Steps steps) { steps_ = std::move(steps); }
    // Widest texts of the name, volume and unit columns.
    void setLimits(int name, int volume, int unit);

    // Shows the licence's depots and puts the first into editing; without depots a first row is
    // started.
    void load(const QList<Depot>& depots, int kayno);
    // Moving down from the last row: leaves it (storing it when changed) and starts a new row below,
    // numbered by the licence's highest number plus one. An untouched new row gets none below it.
    void addRow();
    // Ctrl+Del: removes the current row (after the confirmation).
    void removeCurrent();
    // Leaves the current row as moving to another row would (stores it when changed).
    void leaveCurrent();

    Depot depot(int row) const;
    bool isStored(int row) const;
    bool isChanged(int row) const;
    // Rows the licence's save stores: changed rows and the new row being edited, even untouched.
    QList<int> pendingRows() const;
    // The row was stored as `d` (its key now known).
    void markStored(int row, const Depot& d);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void startRow();
    void leave(int row);
    // Stores a changed row through the window's step and marks it stored when that succeeds.
    void storeRow(int row);
    void setRow(int row, const Depot& d, bool changed);
    int highestOnScreen() const;

    Steps steps_;
    int kayno_ = 0;
    int limits_[3] = {20, 6, 3};
    bool filling_ = false;
};

} // namespace licences
