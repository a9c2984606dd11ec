/*
 * Provides an editable QTableWidget in which each row is a database record. A row's first cell
 * carries the record's key and its state (Stored, Edited or Inserted), and the owning window
 * supplies insertRecord and updateRecord to write it. Typing into a stored row marks it Edited,
 * and appendRecord adds an Inserted row. Leaving a pending row, or calling post or postOrThrow,
 * checks its values, applies the add or change right and hands the values to the callbacks.
 * loading_ keeps the grid's own cell writes from marking rows edited, moving_ keeps its own cursor
 * moves from writing or dropping rows, and recordChanged reports the row the cursor settles on.
 */
#include "record_grid.h"

#include <ui/amount_edit.h>
#include <ui/field_check.h>
#include <ui/turkish.h>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <cmath>
#include <stdexcept>

namespace definitions {

namespace {

// Key and state live only on a row's column-0 item, under these two roles.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kStateRole = Qt::UserRole + 1;

// Editors stop at the column's width; amounts are typed and shown the Turkish way (the kit's
// amount editor).
class GridDelegate : public QStyledItemDelegate {
  public:
    // columns_ refers to the grid's own column list. opened is called with each new editor so the
    // grid can track it in editor_.
    GridDelegate(const std::vector<GridColumn>& columns, std::function<void(QWidget*)> opened,
                 QObject* parent)
        : QStyledItemDelegate(parent), columns_(columns), opened_(std::move(opened)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const GridColumn& c = columns_.at(index.column());
        QWidget* editor = nullptr;
        // Number columns get the amount editor. Text columns keep the default editor when it is a
        // QLineEdit and are cut at the column's maxLength when that is above zero.
        if (c.number) {
            editor = new ui::AmountEdit(parent);
        } else {
            auto* line = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
            if (!line) line = new QLineEdit(parent);
            if (c.maxLength > 0) line->setMaxLength(c.maxLength);
            editor = line;
        }
        opened_(editor);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* amount = qobject_cast<ui::AmountEdit*>(editor)) {
            const QVariant v = index.data(Qt::EditRole);
            // A cell holding a double is shown as an amount; text kept from an earlier unreadable
            // entry is put back as typed.
            if (v.metaType().id() == QMetaType::Double)
                amount->setValue(v.toDouble());
            else
                amount->setText(v.toString());
        } else if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* amount = qobject_cast<ui::AmountEdit*>(editor)) {
            // What does not read as an amount stays as typed, and the row refuses it when written.
            const std::optional<double> a = amount->value();
            model->setData(index,
                           amount->isBlank() ? QVariant()
                           : a               ? QVariant(*a)
                                             : QVariant(amount->text()),
                           Qt::EditRole);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            model->setData(index, line->text(), Qt::EditRole);
        }
    }

    QString displayText(const QVariant& value, const QLocale& locale) const override {
        // Doubles and floats are shown with ui::formatAmount; other values keep Qt's default text.
        if (value.metaType().id() == QMetaType::Double || value.metaType().id() == QMetaType::Float)
            return ui::formatAmount(value.toDouble());
        return QStyledItemDelegate::displayText(value, locale);
    }

  private:
    const std::vector<GridColumn>& columns_;
    std::function<void(QWidget*)> opened_;
};

} // namespace

RecordGrid::RecordGrid(std::vector<GridColumn> columns, QWidget* parent)
    : QTableWidget(parent), columns_(std::move(columns)) {
    setColumnCount(int(columns_.size()));
    QStringList headers;
    for (const GridColumn& c : columns_)
        headers << c.header;
    setHorizontalHeaderLabels(headers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setStretchLastSection(true);
    setItemDelegate(new GridDelegate(
        columns_, [this](QWidget* e) { editor_ = e; }, this));
    setEditable(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only user edits count here, because loading_ is set while the grid writes cells itself.
        // An edit to any cell moves a Stored row to Edited, and Inserted rows stay Inserted.
        // loading_ is raised around the state write because setData on the first item emits
        // itemChanged again.
        if (loading_) return;
        QTableWidgetItem* first = this->item(item->row(), 0);
        if (first && RowState(first->data(kStateRole).toInt()) == RowState::Stored) {
            loading_ = true;
            first->setData(kStateRole, int(RowState::Edited));
            loading_ = false;
        }
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // Moves within one row are ignored; only a change of row can write or drop the row left
        // behind.
        if (row != previous) rowChanged(row, previous);
    });
}

void RecordGrid::setRights(bool change, bool add) {
    canChange_ = change;
    canAdd_ = add;
    // An open editor on a row the user may no longer change is dropped with its text.
    if (editor_ && state() == QAbstractItemView::EditingState && currentRow() >= 0 &&
        !edit(currentIndex(), QAbstractItemView::NoEditTriggers, nullptr)) {
        closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
        editor_ = nullptr;
    }
}

bool RecordGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only real triggers are checked: a new row needs the add right, and any other row needs the
    // change right. For example, with add but not change, a new row can be typed but a stored one
    // cannot be opened.
    if (index.isValid() && trigger != QAbstractItemView::NoEditTriggers) {
        const RowState s = rowState(index.row());
        if (s == RowState::Inserted ? !canAdd_ : !canChange_) return false;
    }
    return QTableWidget::edit(index, trigger, event);
}

void RecordGrid::setEditable(bool editable) {
    editable_ = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked
                             : QAbstractItemView::NoEditTriggers);
}

void RecordGrid::setRowData(int row, const GridRecord& record, RowState state) {
    for (int c = 0; c < columnCount(); ++c) {
        auto* item = new QTableWidgetItem;
        const QVariant v = record.values.value(c);
        // Number cells hold a double or null and are right-aligned. Text cells hold a string, so a
        // null value becomes empty text.
        if (columns_.at(c).number) {
            item->setData(Qt::EditRole, v.isNull() ? QVariant() : QVariant(v.toDouble()));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else
            item->setData(Qt::EditRole, v.toString());
        if (c == 0) {
            item->setData(kKeyRole, record.key);
            item->setData(kStateRole, int(state));
        }
        setItem(row, c, item);
    }
}

void RecordGrid::setRecords(const std::vector<GridRecord>& records) {
    // While rebuilding, loading_ keeps the new items from being marked Edited, and moving_ keeps
    // rowChanged from writing or dropping rows, so any pending row is discarded unwritten.
    // recordChanged is emitted once at the end, with row 0, or with -1 when there are no records.
    loading_ = true;
    moving_ = true;
    editor_ = nullptr;
    clearContents();
    setRowCount(int(records.size()));
    for (int r = 0; r < int(records.size()); ++r)
        setRowData(r, records[r], RowState::Stored);
    setCurrentCell(records.empty() ? -1 : 0, 0);
    moving_ = false;
    loading_ = false;
    Q_EMIT recordChanged(currentRow());
}

void RecordGrid::commitEditor() {
    // The editor's text is committed to its cell so that a write or an emptiness check sees what
    // was typed; the commit also marks a stored row Edited through itemChanged.
    if (editor_ && state() == QAbstractItemView::EditingState) {
        QWidget* e = editor_;
        commitData(e);
        closeEditor(e, QAbstractItemDelegate::NoHint);
    }
    editor_ = nullptr;
}

int RecordGrid::pendingRow() const {
    // appendRecord and rowChanged write a pending row before the cursor settles elsewhere, so the
    // first non-Stored row is the one to write.
    for (int r = 0; r < rowCount(); ++r)
        if (rowState(r) != RowState::Stored) return r;
    return -1;
}

RecordGrid::RowState RecordGrid::rowState(int row) const {
    const QTableWidgetItem* first = item(row, 0);
    // A missing item, as for row -1 or a row past the end, reads as Stored here and as a null key
    // below.
    return first ? RowState(first->data(kStateRole).toInt()) : RowState::Stored;
}

QVariant RecordGrid::key(int row) const {
    const QTableWidgetItem* first = item(row, 0);
    return first ? first->data(kKeyRole) : QVariant();
}

QVariant RecordGrid::value(int row, int column) const {
    const QTableWidgetItem* i = item(row, column);
    return i ? i->data(Qt::EditRole) : QVariant();
}

void RecordGrid::setValue(int row, int column, const QVariant& value) {
    // A value set from outside wins over what an open editor holds.
    if (editor_ && state() == QAbstractItemView::EditingState)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    editor_ = nullptr;
    if (QTableWidgetItem* i = item(row, column)) i->setData(Qt::EditRole, value);
}

int RecordGrid::rowOf(const QVariant& key) const {
    for (int r = 0; r < rowCount(); ++r)
        if (rowState(r) != RowState::Inserted && this->key(r) == key) return r;
    return -1;
}

bool RecordGrid::postOrThrow() {
    commitEditor();
    const int row = pendingRow();
    if (row < 0) return true;
    QVariantList values;
    for (int c = 0; c < columnCount(); ++c) {
        const QVariant v = value(row, c);
        const QString caption = columns_.at(c).header;
        // The delegate keeps unreadable amounts as text. They are parsed now, and the row is
        // refused with the column's header when the text does not read as an amount.
        if (columns_.at(c).number && !v.isNull() && v.metaType().id() != QMetaType::Double) {
            const std::optional<double> a = ui::parseAmount(v.toString());
            if (!a)
                throw std::runtime_error(
                    QStringLiteral("DİKKAT! \"%1\" alanına geçerli bir tutar giriniz (örnek: 1.250,50).")
                        .arg(caption)
                        .toStdString());
            // Parsed amounts are rounded to two decimals, for example 3.14159 gives round(314.159)
            // / 100 = 3.14. Cells that already hold a double pass unchanged.
            values << QVariant(std::round(*a * 100.0) / 100.0);
            continue;
        }
        // Text cells must fit code page 1254, or the row is refused with the message for that
        // column.
        if (!columns_.at(c).number && !ui::fitsCp1254(v.toString()))
            throw std::runtime_error(ui::cp1254Refusal(caption).toStdString());
        values << v;
    }
    // A stored row changes only with the change right, a new one is written only with the add
    // right, whatever reached the cells.
    if (rowState(row) == RowState::Inserted ? !canAdd_ : !canChange_) return false;
    // Reset lowers loading_ on every way out, including an exception from a callback, and it keeps
    // the key and state writes below from marking the row Edited.
    loading_ = true;
    struct Reset {
        bool& b;
        ~Reset() { b = false; }
    } reset{loading_};
    if (rowState(row) == RowState::Inserted) {
        // Without an insertRecord callback, or when it returns nothing, the row stays Inserted and
        // false is returned. A stored row without updateRecord is marked Stored and nothing is
        // written.
        const std::optional<QVariant> k = insertRecord ? insertRecord(values) : std::nullopt;
        if (!k) return false;
        item(row, 0)->setData(kKeyRole, *k);
    } else if (updateRecord) {
        updateRecord(key(row), values);
    }
    item(row, 0)->setData(kStateRole, int(RowState::Stored));
    return true;
}

bool RecordGrid::post() {
    bool written = false;
    const auto write = [&] { written = postOrThrow(); };
    // With a guard, the write counts only when the guard returns true and postOrThrow returned
    // true. Without a guard, an exception from postOrThrow reaches the caller.
    if (guard) return guard(write) && written;
    write();
    return written;
}

bool RecordGrid::isEmptyRow(int row) const {
    // Null cells and cells holding only whitespace count as empty.
    for (int c = 0; c < columnCount(); ++c)
        if (!value(row, c).toString().trimmed().isEmpty()) return false;
    return true;
}

void RecordGrid::rowChanged(int current, int previous) {
    if (moving_) return;
    if (previous >= 0 && previous < rowCount() && rowState(previous) == RowState::Inserted &&
        isEmptyRow(previous)) {
        // A new row in which nothing was typed holds nothing to keep: it goes, and the cursor
        // stays on the row the user chose.
        moving_ = true;
        // Removing the row shifts later rows up: with previous 2 and current 4, the cursor lands
        // on row 3. moving_ keeps the removal's own cursor move from coming back here.
        removeRow(previous);
        if (current > previous) --current;
        if (current >= 0) setCurrentCell(current, currentColumn() < 0 ? 0 : currentColumn());
        moving_ = false;
        Q_EMIT recordChanged(current);
        return;
    }
    // The bounds check skips a previous index that no longer exists. A failed write returns the
    // cursor without emitting recordChanged, so listeners keep treating previous as the current
    // row.
    if (previous >= 0 && previous < rowCount() && rowState(previous) != RowState::Stored && !post()) {
        // The row that could not be written keeps the cursor.
        moving_ = true;
        setCurrentCell(previous, 0);
        moving_ = false;
        return;
    }
    Q_EMIT recordChanged(current);
}

void RecordGrid::setCurrentRecord(int row) {
    setCurrentCell(row, currentColumn() < 0 ? 0 : currentColumn());
}

bool RecordGrid::appendRecord() {
    // Any pending row is written first. Without the add right, or when that write fails, nothing
    // is added and false is returned.
    if (!canAdd_ || !post()) return false;
    const int row = rowCount();
    loading_ = true;
    insertRow(row);
    // An empty record gives empty text cells, null number cells and a null key.
    setRowData(row, {}, RowState::Inserted);
    loading_ = false;
    moving_ = true;
    setCurrentCell(row, 0);
    moving_ = false;
    Q_EMIT recordChanged(row);
    if (editable_) editItem(item(row, 0));
    return true;
}

void RecordGrid::dropInsertedRecord() {
    // Only the bottom-most Inserted row is removed, with any open editor reverted.
    for (int r = rowCount() - 1; r >= 0; --r) {
        if (rowState(r) != RowState::Inserted) continue;
        if (editor_ && state() == QAbstractItemView::EditingState)
            closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
        editor_ = nullptr;
        moving_ = true;
        removeRow(r);
        moving_ = false;
        Q_EMIT recordChanged(currentRow());
        return;
    }
}

void RecordGrid::dropEmptyInsertedRecord() {
    // The editor is committed first, so typed text keeps a row from counting as empty.
    commitEditor();
    for (int r = 0; r < rowCount(); ++r) {
        if (rowState(r) != RowState::Inserted) continue;
        if (isEmptyRow(r)) dropInsertedRecord();
    }
}

std::vector<GridRecord> RecordGrid::readRecords(QSqlQuery& q, const QString& keyField,
                                                const QStringList& fields) {
    std::vector<GridRecord> records;
    // Each result row becomes a record keyed by keyField, with its values in the order of fields.
    while (q.next()) {
        GridRecord r;
        r.key = q.value(keyField);
        for (const QString& f : fields)
            r.values << q.value(f);
        records.push_back(std::move(r));
    }
    return records;
}

void RecordGrid::keyPressEvent(QKeyEvent* event) {
    // Rows are never deleted from the keyboard; only a window's own delete command does that.
    if (event->key() == Qt::Key_Delete && state() != QAbstractItemView::EditingState) {
        event->accept();
        return;
    }
    const bool atEnd = event->key() == Qt::Key_Down && currentRow() == rowCount() - 1;
    // Insert, or Down on the last row, adds a row only when the grid is editable, appendByKeys_ is
    // set, no editor is open and no modifier is held. Otherwise the key goes to the table as
    // usual.
    if (editable_ && appendByKeys_ && state() != QAbstractItemView::EditingState &&
        event->modifiers() == Qt::NoModifier && (event->key() == Qt::Key_Insert || atEnd)) {
        appendRecord();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace definitions
