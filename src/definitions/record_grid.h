#pragma once

#include <QPointer>
#include <QSqlQuery>
#include <QTableWidget>
#include <functional>
#include <optional>
#include <vector>

namespace definitions {

// One column of a grid edited in place. `maxLength` stops typing at the database column's width.
struct GridColumn {
    QString header;
    int maxLength = 0;
    bool number = false;
};

// A row as read from the database: its key and the values of the grid's columns.
struct GridRecord {
    QVariant key;
    QVariantList values;
};

// A list edited in place the way the system's table views are: a row is appended at the end,
// typed into, and written when the cursor moves to another row or when the window saves. A row
// the writer refuses (an empty name), or one holding what its columns cannot store (an amount
// that does not read, a character outside the database's code page), is not written and keeps
// the cursor; a new row left empty is dropped when the cursor moves away. Insert, or the down
// arrow on the last row, starts a new row; delete requests from the keyboard do nothing.
class RecordGrid : public QTableWidget {
    Q_OBJECT
  public:
    enum class RowState { Stored, Edited, Inserted };

    explicit RecordGrid(std::vector<GridColumn> columns, QWidget* parent = nullptr);
    using QTableWidget::edit;

    // Writes an inserted row; returns its key, or nullopt when the row is refused and stays.
    std::function<std::optional<QVariant>(const QVariantList& values)> insertRecord;
    // Writes an edited row.
    std::function<void(const QVariant& key, const QVariantList& values)> updateRecord;
    // Runs a write outside a command (on a row change), reporting a failure; false when it failed.
    std::function<bool(const std::function<void()>&)> guard;

    void setRecords(const std::vector<GridRecord>& records);
    void setEditable(bool editable);
    bool editable() const { return editable_; }
    // The signed-in user's rights on the grid's rows: without `change` a stored row cannot be
    // edited, without `add` no row can be started. Both on until set.
    void setRights(bool change, bool add);
    bool canChange() const { return canChange_; }
    bool canAdd() const { return canAdd_; }
    // Whether Insert, or the down arrow on the last row, starts a new row (when editable).
    void setAppendByKeys(bool on) { appendByKeys_ = on; }

    // Starts a new row at the end and puts the cursor in it (the pending row is written first).
    // Returns false when the pending row could not be written.
    bool appendRecord();
    // Drops a new row that was not written yet.
    void dropInsertedRecord();
    // Writes the pending row (edited or inserted). True when nothing is left pending.
    bool post();
    // Throws what the writers throw; `post()` reports through the guard instead.
    bool postOrThrow();

    int currentRecord() const { return currentRow(); }
    void setCurrentRecord(int row);
    // The row holding `key`, -1 when none.
    int rowOf(const QVariant& key) const;
    QVariant key(int row) const;
    QVariant value(int row, int column) const;
    void setValue(int row, int column, const QVariant& value);
    RowState rowState(int row) const;
    bool hasPending() const { return pendingRow() >= 0; }
    // Drops a new row in which nothing was typed: there is nothing in it to keep.
    void dropEmptyInsertedRecord();

    // Reads the rows of a query: the key from `keyField`, the grid's values from `fields`.
    static std::vector<GridRecord> readRecords(QSqlQuery& q, const QString& keyField,
                                               const QStringList& fields);

  Q_SIGNALS:
    // The cursor moved to another row (after the previous row was written).
    void recordChanged(int row);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

  private:
    int pendingRow() const;
    bool isEmptyRow(int row) const;
    void commitEditor();
    void rowChanged(int current, int previous);
    void setRowData(int row, const GridRecord& record, RowState state);

    std::vector<GridColumn> columns_;
    QPointer<QWidget> editor_;
    bool editable_ = false;
    bool appendByKeys_ = true;
    bool canChange_ = true;
    bool canAdd_ = true;
    bool loading_ = false;
    bool moving_ = false;
};

} // namespace definitions
