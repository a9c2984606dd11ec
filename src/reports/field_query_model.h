#pragma once

#include <QSqlQueryModel>

#include <span>

namespace reports {

// A query model whose grid shows computed columns: the statement's own fields stay readable by
// name, fetching further rows of the open cursor as needed.
class FieldQueryModel : public QSqlQueryModel {
    Q_OBJECT
  public:
    using QSqlQueryModel::QSqlQueryModel;

    // The row's value of the statement's field `name`; invalid when the statement lacks it.
    QVariant field(int row, const QString& name) const;
};

// One column of a grid over a statement's rows.
struct FieldColumn {
    // A value made from the row's fields.
    using Compute = QVariant (*)(const FieldQueryModel& model, int row);
    const char* header;
    const char* field = nullptr; // shown as it is; none and no `compute`: an empty spacer column
    Compute compute = nullptr;   // shown in place of a field
    bool date = false;           // the field is a date, shown as day.month.year (empty when null)
    bool tip = false;            // the shown value is also the tool tip
    Compute tipText = nullptr;   // a tool tip of its own
    Qt::Alignment alignment = {};
};

// A grid of a fixed table of columns over the statement's rows.
class FieldTableModel : public FieldQueryModel {
    Q_OBJECT
  public:
    // `columns` outlives the model (a table of the program's own).
    explicit FieldTableModel(std::span<const FieldColumn> columns, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    QVariant shown(const FieldColumn& column, int row) const;

    std::span<const FieldColumn> columns_;
};

} // namespace reports
