#pragma once

#include <QSqlDatabase>
#include <QString>

namespace db {

struct ConnectionParams {
    QString databaseName; // local path, or host:path for a server
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString characterSet; // empty: none requested
};

// The one database connection of the program (the data module). By default every statement
// commits on its own; `UpdateTransaction` groups statements that must change several tables
// as a whole.
class Connection {
  public:
    explicit Connection(const QString& name = QStringLiteral("IBDATABASE"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Closes an open connection first. Throws DbError with the driver's text when refused.
    void open(const ConnectionParams& params);
    void close();
    bool isOpen() const;
    const ConnectionParams& params() const { return params_; }

    QSqlDatabase database() const;

    // Explicit transaction on the connection (the update transaction).
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    // A server that stopped answering: the statement that noticed it marks the connection, and
    // the next statement connects again with the same parameters (the server may be back).
    // Windows keep what was typed; their next command simply works again.
    void markLost() const { lost_ = true; }
    bool lost() const { return lost_; }
    // Connects again when the connection was marked lost; true when it is usable.
    bool reconnectIfLost() const;

  private:
    QString name_;
    ConnectionParams params_;
    bool inTransaction_ = false;
    mutable bool lost_ = false;
};

// Runs a block of statements as one transaction: commits at `commit()`, rolls back when
// destroyed before that (an exception left the block).
class UpdateTransaction {
  public:
    explicit UpdateTransaction(Connection& c) : c_(c) { c_.begin(); }
    ~UpdateTransaction() {
        if (!done_) c_.rollback();
    }
    void commit() {
        done_ = true;
        c_.commit();
    }
    UpdateTransaction(const UpdateTransaction&) = delete;
    UpdateTransaction& operator=(const UpdateTransaction&) = delete;

  private:
    Connection& c_;
    bool done_ = false;
};

} // namespace db
