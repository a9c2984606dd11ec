/*
 * A depot table editor whose rows keep their DKOD key and a changed flag as data on the row's "No"
 * cell. The delegate bounds typing by the grid's column limits and offers units in an editable
 * combo box. Typing into a cell marks its row changed, and moving to another row leaves the
 * previous one: a changed row is stored, an untouched new row is dropped. Storing, removing,
 * numbering and confirming all go through the `Steps` callbacks, and each one that is unset is
 * skipped.
 */
#include "depot_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

namespace licences {

namespace {

enum Column { ColNo, ColName, ColVolume, ColUnit };
// Both roles are set only on the ColNo item; the other three cells hold plain text.
constexpr int kKey = Qt::UserRole;         // DKOD, 0 for a row not stored yet
constexpr int kChanged = Qt::UserRole + 1; // typed into since it was stored or started

// Name and volume are typed within their column's width; the unit is "Lt." or "m³".
class DepotDelegate : public QStyledItemDelegate {
  public:
    // `limits` points into the grid's own array, so widths set later by setLimits apply to every
    // editor opened afterwards.
    DepotDelegate(const int* limits, QObject* parent) : QStyledItemDelegate(parent), limits_(limits) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The unit editor is editable, so text other than the two offered units can be typed, up
        // to limits_[2] characters.
        if (index.column() == ColUnit) {
            auto* box = new QComboBox(parent);
            box->setEditable(true);
            box->addItems({QStringLiteral("Lt."), QStringLiteral("m³")});
            box->lineEdit()->setMaxLength(limits_[2]);
            return box;
        }
        // Only name and volume reach here as line edits, because the No column is not editable:
        // name uses limits_[0] and volume limits_[1].
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(editor))
            e->setMaxLength(index.column() == ColName ? limits_[0] : limits_[1]);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // An editable combo box shows the cell's text even when it is not one of its items.
        if (auto* box = qobject_cast<QComboBox*>(editor))
            box->setCurrentText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        // The typed text is written back, not the index of a chosen item.
        if (auto* box = qobject_cast<QComboBox*>(editor))
            model->setData(index, box->currentText());
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }

  private:
    const int* limits_;
};

} // namespace

DepotGrid::DepotGrid(QWidget* parent) : QTableWidget(0, 4, parent) {
    setObjectName(QStringLiteral("DEPO"));
    setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Depo Adı"), QStringLiteral("Hacmi (Lt)"),
                               QStringLiteral("Birim")});
    horizontalHeader()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The delegate is parented to the grid, so the limits array it reads lives at least as long as
    // the delegate.
    setItemDelegate(new DepotDelegate(limits_, this));
    // Setting kChanged on the No item fires itemChanged again; the ColNo test ends that second
    // call. filling_ keeps setRow's own items from marking the row.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() == ColNo) return;
        this->item(item->row(), ColNo)->setData(kChanged, true);
    });
    // Moving within one row does not leave it; only a change of row does.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (previous >= 0 && previous != row) leave(previous);
    });
}

void DepotGrid::setLimits(int name, int volume, int unit) {
    limits_[0] = name;
    limits_[1] = volume;
    limits_[2] = unit;
}

void DepotGrid::setRow(int row, const Depot& d, bool changed) {
    // Without filling_, the setItem calls below would mark the row changed through itemChanged.
    filling_ = true;
    auto* no = new QTableWidgetItem(QString::number(d.DNO));
    no->setFlags(no->flags() & ~Qt::ItemIsEditable);
    no->setData(kKey, d.DKOD);
    no->setData(kChanged, changed);
    setItem(row, ColNo, no);
    setItem(row, ColName, new QTableWidgetItem(d.DADI));
    setItem(row, ColVolume, new QTableWidgetItem(d.HACIM));
    setItem(row, ColUnit, new QTableWidgetItem(d.BRM));
    filling_ = false;
}

void DepotGrid::load(const QList<Depot>& depots, int kayno) {
    kayno_ = kayno;
    // The blocker lasts to the end of load, so neither rebuilding the rows nor setting the current
    // cell leaves any row.
    const QSignalBlocker block(this);
    setRowCount(0);
    setRowCount(int(depots.size()));
    for (int row = 0; row < depots.size(); ++row)
        setRow(row, depots.at(row), false);
    if (depots.isEmpty())
        startRow();
    else
        setCurrentCell(0, ColName);
}

int DepotGrid::highestOnScreen() const {
    // An empty grid gives 0, so its first started row is numbered from nextNumber alone.
    int highest = 0;
    for (int row = 0; row < rowCount(); ++row)
        highest = std::max(highest, depot(row).DNO);
    return highest;
}

void DepotGrid::startRow() {
    // Rows not stored yet (a licence not saved yet) count as well as the stored ones.
    const int stored = steps_.nextNumber ? steps_.nextNumber() : 1;
    Depot d;
    d.KAYNO = kayno_;
    // Example: stored highest DNO 3 gives nextNumber 4, but unsaved rows 4 and 5 on screen make
    // this 6.
    d.DNO = std::max(stored, highestOnScreen() + 1);
    const int row = rowCount();
    {
        const QSignalBlocker block(this);
        insertRow(row);
        setRow(row, d, false);
    }
    // This is outside the blocker, so the move fires currentCellChanged and leaves the previous
    // row.
    setCurrentCell(row, ColName);
}

void DepotGrid::addRow() {
    const int row = currentRow();
    // An untouched new row as current gets no row below it.
    if (row >= 0 && !isStored(row) && !isChanged(row)) return;
    leaveCurrent();
    startRow();
}

Depot DepotGrid::depot(int row) const {
    Depot d;
    const QTableWidgetItem* no = item(row, ColNo);
    // A row without a No cell gives an empty Depot with DKOD 0.
    if (!no) return d;
    d.DKOD = no->data(kKey).toInt();
    d.KAYNO = kayno_;
    d.DNO = no->text().toInt();
    const auto text = [&](int column) { return item(row, column) ? item(row, column)->text() : QString(); };
    d.DADI = text(ColName);
    d.HACIM = text(ColVolume);
    d.BRM = text(ColUnit);
    return d;
}

bool DepotGrid::isStored(int row) const {
    return item(row, ColNo) && item(row, ColNo)->data(kKey).toInt() > 0;
}

bool DepotGrid::isChanged(int row) const {
    return item(row, ColNo) && item(row, ColNo)->data(kChanged).toBool();
}

QList<int> DepotGrid::pendingRows() const {
    QList<int> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (isChanged(row) || (!isStored(row) && row == currentRow())) rows << row;
    return rows;
}

void DepotGrid::markStored(int row, const Depot& d) {
    // The row is rewritten from `d`, which clears its changed flag and takes any new DKOD.
    setRow(row, d, false);
}

void DepotGrid::storeRow(int row) {
    Depot d = depot(row);
    // `store` may fill in `d`, such as its key. On failure, or with no store step, the row stays
    // changed and is tried again when next left.
    if (steps_.store && steps_.store(d)) markStored(row, d);
}

void DepotGrid::leave(int row) {
    // The index can be out of range because the previous row may already be gone.
    if (row < 0 || row >= rowCount()) return;
    if (isChanged(row)) {
        storeRow(row);
    } else if (!isStored(row)) {
        // An untouched new row is discarded; new rows are only ever the last.
        const QSignalBlocker block(this);
        removeRow(row);
    }
}

void DepotGrid::leaveCurrent() {
    // An open editor is committed first, so its text reaches the item and marks the row changed
    // before the test below.
    if (state() == QAbstractItemView::EditingState)
        if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
    const int row = currentRow();
    if (row >= 0 && isChanged(row)) storeRow(row);
}

void DepotGrid::removeCurrent() {
    const int row = currentRow();
    if (row < 0) return;
    // Without a confirmRemove step, removal goes ahead unasked.
    if (steps_.confirmRemove && !steps_.confirmRemove()) return;
    // Unstored rows are just dropped; a stored row stays when the remove step fails.
    if (isStored(row) && steps_.remove && !steps_.remove(depot(row))) return;
    const QSignalBlocker block(this);
    removeRow(row);
    // Example: removing the last of three rows (row 2) leaves two, and min(2, 1) selects row 1.
    if (rowCount() > 0) setCurrentCell(std::min(row, rowCount() - 1), ColName);
}

void DepotGrid::keyPressEvent(QKeyEvent* event) {
    // While a cell is being edited, Down goes to the editor and does not start a row.
    if (event->key() == Qt::Key_Down && currentRow() == rowCount() - 1 &&
        state() != QAbstractItemView::EditingState) {
        addRow();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() & Qt::ControlModifier) {
        removeCurrent();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace licences
