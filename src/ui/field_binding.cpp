/*
 * Links database columns to editor widgets found by object name. bind or bindWidget collect the
 * fields first. fit() then reads each table's column types from the database's system tables once,
 * and shapes each editor to its type. That shaping throws when a box cannot hold its column. value
 * and setValue convert between a widget's content and a QVariant, chosen by the widget's class,
 * with an empty or unreadable content read as NULL.
 */
#include "field_binding.h"

#include "amount_edit.h"
#include "date_edit.h"
#include "field_check.h"
#include "number_edit.h"

#include <db/statements.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTextCursor>

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace ui {

namespace {

// Dynamic property holding a box's current text limit. Its presence also marks that the trimming
// handler is already connected.
const char* const kLimit = "derivoMaxLength";

// A negative scale marks an exact decimal with -scale digits. An INTEGER of scale -2 becomes
// Decimal, scale 2, with the qint32 maximum. Unknown types keep a default ColumnType.
ColumnType typeOf(int fieldType, int subType, int scale, int length) {
    ColumnType t;
    const auto whole = [&](qint64 maximum) {
        if (scale < 0) {
            t.kind = ColumnType::Kind::Decimal;
            t.scale = -scale;
        } else {
            t.kind = ColumnType::Kind::Integer;
        }
        t.maximum = maximum;
    };
    switch (fieldType) {
    case 7:
        whole(std::numeric_limits<qint16>::max());
        break; // SMALLINT
    case 8:
        whole(std::numeric_limits<qint32>::max());
        break; // INTEGER
    case 16:
        whole(std::numeric_limits<qint64>::max());
        break; // BIGINT
    case 10:   // FLOAT
    case 27:
        t.kind = ColumnType::Kind::Float;
        break; // DOUBLE PRECISION
    case 12:
        t.kind = ColumnType::Kind::Date;
        break;
    case 14: // CHAR
    case 37: // VARCHAR
        t.kind = ColumnType::Kind::Text;
        t.length = length;
        break;
    // With sub-type 1 this is read as Memo; any other sub-type is Other.
    case 261:
        t.kind = subType == 1 ? ColumnType::Kind::Memo : ColumnType::Kind::Other;
        break;
    default:
        break;
    }
    return t;
}

// A multi-line box has no length limit of its own: text beyond it is cut off as it arrives.
void limitText(QPlainTextEdit* e, int length) {
    const bool connected = e->property(kLimit).isValid();
    e->setProperty(kLimit, length);
    // A second call only changes the limit the existing handler reads, so no second connection is
    // made.
    if (connected) return;
    QObject::connect(e, &QPlainTextEdit::textChanged, e, [e] {
        const int limit = e->property(kLimit).toInt();
        const QString text = e->toPlainText();
        if (limit <= 0 || text.size() <= limit) return;
        // setPlainText would fire textChanged again; blocking stops the re-entry and hides the cut
        // from other listeners.
        const QSignalBlocker block(e);
        // The cursor is kept but clamped to the limit. With a limit of 10 and a paste ending at
        // 15, the text is cut to 10 and the cursor lands at 10.
        const int position = std::min(e->textCursor().position(), limit);
        e->setPlainText(text.left(limit));
        QTextCursor c = e->textCursor();
        c.setPosition(position);
        e->setTextCursor(c);
    });
}

} // namespace

std::map<QString, ColumnType> columnTypes(const db::Connection& c, const QString& table) {
    // Names are trimmed so the map keys compare equal to the column names given to bind. The
    // length is the character length when present, else the field length.
    QSqlQuery q = db::run(
        c,
        QStringLiteral(
            "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_SCALE, "
            "COALESCE(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME=RF.RDB$FIELD_SOURCE "
            "WHERE RF.RDB$RELATION_NAME=:T"),
        {table});
    std::map<QString, ColumnType> types;
    while (q.next())
        types[q.value(0).toString()] =
            typeOf(q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt());
    return types;
}

void fitEditor(QWidget* editor, const ColumnType& type) {
    using Kind = ColumnType::Kind;
    if (auto* multi = qobject_cast<QPlainTextEdit*>(editor)) {
        if (type.kind == Kind::Text) limitText(multi, type.length);
        return;
    }
    auto* number = qobject_cast<NumberEdit*>(editor);
    auto* amount = qobject_cast<AmountEdit*>(editor);
    auto* date = qobject_cast<DateEdit*>(editor);
    // Each numeric or date kind accepts only its own kit box; any other box falls through to the
    // throw. Memo, Other and unknown kinds leave the box unchanged.
    switch (type.kind) {
    case Kind::Integer:
        if (number) {
            // Numbers of this system (numbers, codes, areas) are never negative; a box may start
            // higher. A digit beyond the column is not taken as typed; a whole text beyond it is
            // refused by the field's name at the save.
            number->setRange(std::max<qint64>(0, number->minimum()), type.maximum);
            number->setFieldName(fieldCaption(number));
            number->setCapTyping(true);
            return;
        }
        break;
    case Kind::Decimal:
    case Kind::Float:
        if (amount) {
            amount->setFieldName(fieldCaption(amount));
            return;
        }
        break;
    case Kind::Date:
        if (date) return; // the date box has its own mask and refuses an impossible date
        break;
    case Kind::Text:
        // The kit's number, amount and date boxes are line edits too, so they are excluded here; a
        // text column bound to one of them throws.
        if (auto* line = qobject_cast<QLineEdit*>(editor); line && !number && !amount && !date) {
            line->setMaxLength(type.length);
            return;
        }
        break;
    default:
        return;
    }
    // A number, amount or date column in a plain text box would take what it cannot store.
    throw std::logic_error("box " + editor->objectName().toStdString() + " does not suit its column");
}

bool FieldBinding::canCarry(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget);
}

QWidget* FieldBinding::bind(const QString& table, const QString& column, QWidget* root) {
    QWidget* w = root->findChild<QWidget*>(column);
    // qobject_cast of a null pointer is null, so a missing child or one that is not a text box
    // gives nullptr.
    if (!canCarry(w)) return nullptr;
    bindWidget(table, column, w);
    return w;
}

void FieldBinding::bindWidget(const QString& table, const QString& column, QWidget* widget) {
    fields_.push_back({table, column, widget, {}});
}

void FieldBinding::fit(const db::Connection& c) {
    // A cache of column types per table, so each table is queried once per fit.
    std::map<QString, std::map<QString, ColumnType>> tables;
    for (Field& f : fields_) {
        auto t = tables.find(f.table);
        if (t == tables.end()) t = tables.emplace(f.table, columnTypes(c, f.table)).first;
        const auto column = t->second.find(f.column);
        // A column the table lacks gets a default ColumnType before the editor is fitted.
        f.type = column == t->second.end() ? ColumnType{} : column->second;
        fitEditor(f.widget, f.type);
    }
}

const FieldBinding::Field* FieldBinding::find(const QString& table, const QString& column) const {
    // A linear search; if a pair is bound twice, the first binding wins.
    for (const Field& f : fields_)
        if (f.column == column && f.table == table) return &f;
    return nullptr;
}

QWidget* FieldBinding::widget(const QString& table, const QString& column) const {
    const Field* f = find(table, column);
    return f ? f->widget : nullptr;
}

QVariant FieldBinding::value(const QString& table, const QString& column) const {
    const Field* f = find(table, column);
    if (!f) return {};
    // DateEdit and AmountEdit derive from QLineEdit, so the kit boxes are tested before the
    // plain-text branch, which would otherwise take them as text.
    if (auto* d = qobject_cast<DateEdit*>(f->widget)) {
        const std::optional<QDate> date = d->date();
        return date ? QVariant(*date) : QVariant();
    }
    // What the kit's boxes cannot read (checked before any save) reads as NULL.
    if (auto* n = qobject_cast<NumberEdit*>(f->widget)) {
        const std::optional<qint64> v = n->value();
        return v ? QVariant(*v) : QVariant();
    }
    if (auto* a = qobject_cast<AmountEdit*>(f->widget)) {
        const std::optional<double> v = a->value();
        return v ? QVariant(*v) : QVariant();
    }
    QString text;
    if (auto* multi = qobject_cast<QPlainTextEdit*>(f->widget))
        text = multi->toPlainText();
    else if (auto* line = qobject_cast<QLineEdit*>(f->widget))
        text = line->text();
    // Empty text is stored as NULL, not as an empty string.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void FieldBinding::setValue(const QString& table, const QString& column, const QVariant& value) {
    const Field* f = find(table, column);
    if (!f) return;
    if (auto* d = qobject_cast<DateEdit*>(f->widget)) {
        // A null or non-date variant gives an invalid QDate, which clears the box.
        d->setDate(value.toDate());
        return;
    }
    if (auto* n = qobject_cast<NumberEdit*>(f->widget)) {
        n->setValue(value.isNull() ? std::nullopt : std::optional<qint64>(value.toLongLong()));
        return;
    }
    if (auto* a = qobject_cast<AmountEdit*>(f->widget)) {
        a->setValue(value.isNull() ? std::nullopt : std::optional<double>(value.toDouble()));
        return;
    }
    QString text;
    if (!value.isNull()) {
        // Byte arrays are decoded as UTF-8; other non-null values go through QVariant::toString.
        if (value.typeId() == QMetaType::QByteArray)
            text = QString::fromUtf8(value.toByteArray());
        else
            text = value.toString();
    }
    if (auto* multi = qobject_cast<QPlainTextEdit*>(f->widget))
        multi->setPlainText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(f->widget))
        line->setText(text);
}

} // namespace ui
