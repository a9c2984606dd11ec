#pragma once

#include <QString>
#include <QVariant>
#include <map>
#include <vector>

class QWidget;

namespace db {
class Connection;
}

namespace ui {

// A column as the database defines it (RDB$RELATION_FIELDS and RDB$FIELDS).
struct ColumnType {
    enum class Kind { Text, Integer, Decimal, Float, Date, Memo, Other };
    Kind kind = Kind::Other;
    int length = 0;     // characters of a text column
    int scale = 0;      // decimals of a NUMERIC/DECIMAL column
    qint64 maximum = 0; // largest value of a whole-number column (SMALLINT, INTEGER, BIGINT)
};

// The definitions of `table`'s columns by column name. Throws DbError.
std::map<QString, ColumnType> columnTypes(const db::Connection& c, const QString& table);

// Fits an editor to its column, the one place where an editor's rules follow the column's type: a
// text box (one or more lines) takes at most the column's characters; a whole-number column has
// the kit's number box, from 0 (or the box's own higher start) to the column's largest, named by
// the field's caption in its refusal; a NUMERIC/DECIMAL/FLOAT column the amount box (Turkish
// amounts); a date column the date box. A plain text box on a number or date column is a fault
// of the window: throws std::logic_error.
void fitEditor(QWidget* editor, const ColumnType& type);

// A record's columns bound to the widgets of a window: widgets found by their object name (the
// column's name), limits read from the database's own definitions, empty text stored as NULL and
// NULL shown as empty text. Reading and writing the record stays with the window's store code.
class FieldBinding {
  public:
    struct Field {
        QString table;
        QString column;
        QWidget* widget = nullptr;
        ColumnType type;
    };

    // Whether the binding carries this kind of widget: a text box (one or more lines) or a date box.
    static bool canCarry(const QWidget* widget);
    // Binds the widget named `column` under `root` to table.column; returns it (nullptr when
    // `root` has no such widget or one the binding does not carry).
    QWidget* bind(const QString& table, const QString& column, QWidget* root);
    // Binds a widget that is not found by its name.
    void bindWidget(const QString& table, const QString& column, QWidget* widget);
    // Reads the bound tables' column definitions and fits every editor. Throws DbError.
    void fit(const db::Connection& c);

    const std::vector<Field>& fields() const { return fields_; }
    QWidget* widget(const QString& table, const QString& column) const;

    // The value on screen as it is stored: NULL for an empty box, a number for a number column,
    // a date for a date column (NULL when blank or impossible).
    QVariant value(const QString& table, const QString& column) const;
    // Shows a stored value; NULL as an empty box.
    void setValue(const QString& table, const QString& column, const QVariant& value);

  private:
    const Field* find(const QString& table, const QString& column) const;

    std::vector<Field> fields_;
};

} // namespace ui
