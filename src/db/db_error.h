#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

namespace db {

// What went wrong, as far as the clerk is concerned; decided from the engine's error codes.
enum class ErrorKind {
    Other,          // the program's own message, or an engine error without a message of its own
    DuplicateKey,   // a primary or unique key refused the value
    RecordHeld,     // a row is held or was changed by another workstation's transaction
    ConnectionLost, // the server cannot be reached any more
    DiskFull,       // the server's disk has no room left
    MissingValue,   // a required column was left empty
};

// A failure reported by the database: the engine's own text and, when it came from the engine,
// its error codes (gds codes, the operating-system error number, SQLSTATE). The window that
// issued the statement catches it at its command boundary and shows the clerk's message
// (engine_errors.h) with the engine's text behind "Ayrıntılar".
class DbError : public std::runtime_error {
  public:
    explicit DbError(const QString& text, ErrorKind kind = ErrorKind::Other)
        : std::runtime_error(text.toStdString()), text_(text), kind_(kind) {}
    DbError(const QString& text, ErrorKind kind, QList<qint64> gdsCodes, int osError, QString sqlState)
        : std::runtime_error(text.toStdString()), text_(text), kind_(kind), gdsCodes_(std::move(gdsCodes)),
          osError_(osError), sqlState_(std::move(sqlState)) {}

    const QString& text() const { return text_; }
    ErrorKind kind() const { return kind_; }
    const QList<qint64>& gdsCodes() const { return gdsCodes_; }
    int osError() const { return osError_; }
    const QString& sqlState() const { return sqlState_; }
    bool fromEngine() const { return !gdsCodes_.isEmpty(); }
    bool has(qint64 gdsCode) const { return gdsCodes_.contains(gdsCode); }

  private:
    QString text_;
    ErrorKind kind_;
    QList<qint64> gdsCodes_;
    int osError_ = 0;
    QString sqlState_;
};

} // namespace db
