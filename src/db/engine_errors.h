#pragma once

#include "db_error.h"

#include <QByteArray>

class QSqlError;

namespace db {

// The one place that turns the engine's error codes into what the clerk reads.

// The status of the last failed engine call on this thread, as the driver reported it.
struct EngineStatus {
    QList<qint64> gdsCodes;
    int osError = 0; // errno the engine passed on (isc_arg_unix), 0 when none
    QString sqlState;
};
void clearEngineStatus();
EngineStatus lastEngineStatus();

// While one lives on this thread, a transaction the driver starts without parameters of its own
// starts with `parameters` (a transaction parameter block of the client library).
class StartingTransaction {
  public:
    explicit StartingTransaction(QByteArray parameters);
    ~StartingTransaction();
    StartingTransaction(const StartingTransaction&) = delete;
    StartingTransaction& operator=(const StartingTransaction&) = delete;

  private:
    QByteArray parameters_;
    const QByteArray* outer_;
};

ErrorKind classify(const QList<qint64>& gdsCodes, int osError, const QString& sqlState);

// A DbError for a failed driver call: the driver's text, the codes of the engine's last status.
DbError engineError(const QSqlError& e, const QString& fallback);

// The Turkish message for the clerk: what happened and what to do. The program's own messages
// (no engine codes) stand as they are.
QString clerkMessage(const DbError& e);

// Why a change of the database's structure (an index made by a maintenance command) failed, in
// Turkish, for a line of the command's report; the engine's own text when no reason is known.
QString structureFailureReason(const DbError& e);

// Firebird's gds codes the program acts on.
namespace gds {
constexpr qint64 deadlock = 335544336;
constexpr qint64 io_error = 335544344;
constexpr qint64 lock_conflict = 335544345;
constexpr qint64 not_valid = 335544347;
constexpr qint64 no_dup = 335544349;
constexpr qint64 bad_db_handle = 335544324;
constexpr qint64 update_conflict = 335544451;
constexpr qint64 lock_timeout = 335544510;
constexpr qint64 shutdown = 335544528;
constexpr qint64 unique_key_violation = 335544665;
constexpr qint64 network_error = 335544721;
constexpr qint64 net_read_err = 335544726;
constexpr qint64 net_write_err = 335544727;
constexpr qint64 att_shutdown = 335544856;
constexpr qint64 io_write_err = 335544737;
} // namespace gds

} // namespace db
