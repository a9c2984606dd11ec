#pragma once

#include <QString>
#include <QVariant>

namespace reports::engine {

// The rows a layout's detail band prints, read front to back.
class DataSet {
  public:
    virtual ~DataSet() = default;
    // Moves to the first row; false when there is none.
    virtual bool first() = 0;
    // Moves to the next row; false after the last.
    virtual bool next() = 0;
    virtual bool hasField(const QString& field) const = 0;
    // The current row's value of `field`; an invalid value when the set lacks the field.
    virtual QVariant value(const QString& field) const = 0;
};

} // namespace reports::engine
