#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// A failure reported by the database with the driver's own text; the window that issued the
// statement catches it at its command boundary and shows the standard error message.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace db
