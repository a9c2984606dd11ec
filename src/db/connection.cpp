/*
 * Wraps one named connection of the QIBASE driver: the constructor registers it under name_, the
 * destructor closes and removes it, and every method looks it up again by that name. open()
 * applies the parameters to the driver and keeps them in params_. reconnectIfLost() reopens with
 * the settings already on the driver after a statement marked the connection lost, and begin()
 * calls it first. inTransaction_ follows the explicit transaction: begin() sets it only once the
 * driver has started one, commit() and rollback() clear it before calling the driver, and close()
 * rolls back an open one.
 */
#include "connection.h"

#include "db_error.h"
#include "engine_errors.h"
#include "firebird_environment.h"

#include <QSqlError>

namespace db {

Connection::Connection(const QString& name) : name_(name) {
    // The environment is prepared before the driver is registered, so the client library's first
    // use already finds the lock folder.
    prepareFirebirdEnvironment();
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
}

Connection::~Connection() {
    close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::database() const {
    // false fetches the registered connection without opening it.
    return QSqlDatabase::database(name_, false);
}

void Connection::open(const ConnectionParams& params) {
    close();
    // A fresh open replaces whatever was marked lost.
    lost_ = false;
    params_ = params;
    QSqlDatabase d = database();
    if (!d.isValid()) throw DbError(QStringLiteral("Firebird sürücüsü (QIBASE) yüklenemedi."));
    d.setDatabaseName(params.databaseName);
    d.setUserName(params.user);
    d.setPassword(params.password);
    d.setConnectOptions(params.characterSet.isEmpty()
                            ? QString()
                            : QStringLiteral("ISC_DPB_LC_CTYPE=") + params.characterSet);
    const bool ok = d.open();
    // The client library installs its own SIGINT/SIGTERM handlers on first use.
    restoreSignalHandling();
    if (!ok) {
        const QString text = d.lastError().text();
        // Closing after the refusal makes isOpen() report false.
        d.close();
        // A driver text with this phrase gets the message that another program holds the file,
        // followed by the driver's own text.
        if (text.contains(QLatin1String("incompatible with current")))
            throw DbError(
                QStringLiteral("DİKKAT! Veritabanı dosyası başka bir program tarafından kullanılıyor:\n") +
                params.databaseName +
                QStringLiteral("\nBir veritabanını birden fazla iş istasyonu ancak veritabanı sunucusu "
                               "üzerinden kullanabilir.\n\n") +
                text);
        throw DbError(text.isEmpty() ? QStringLiteral("Veritabanına bağlanılamadı.") : text);
    }
}

bool Connection::reconnectIfLost() const {
    if (!lost_) return true;
    QSqlDatabase d = database();
    if (!d.isValid()) return false;
    // Detaching from a server that went away only reports the lost connection; the handle is
    // dropped either way.
    if (d.isOpen()) d.close();
    // The reopened connection carries no transaction.
    const_cast<Connection*>(this)->inTransaction_ = false;
    const bool ok = d.open();
    restoreSignalHandling();
    if (ok) lost_ = false;
    return ok;
}

void Connection::close() {
    QSqlDatabase d = database();
    if (d.isValid() && d.isOpen()) {
        if (inTransaction_) d.rollback();
        d.close();
    }
    inTransaction_ = false;
}

bool Connection::isOpen() const {
    QSqlDatabase d = database();
    return d.isValid() && d.isOpen();
}

void Connection::begin() {
    // Nested transactions are refused.
    if (inTransaction_) throw DbError(QStringLiteral("Açık bir işlem varken yeni işlem başlatılamaz."));
    if (!reconnectIfLost())
        throw DbError(QStringLiteral("Sunucuya bağlanılamıyor."), ErrorKind::ConnectionLost);
    QSqlDatabase d = database();
    // This call's error codes are not mixed with those of an earlier failure when engineError
    // reads them.
    clearEngineStatus();
    if (!d.transaction()) {
        DbError e = engineError(d.lastError(), QStringLiteral("İşlem başlatılamadı."));
        if (e.kind() == ErrorKind::ConnectionLost) lost_ = true;
        throw e;
    }
    inTransaction_ = true;
}

void Connection::commit() {
    QSqlDatabase d = database();
    // The flag is cleared before the driver call, so a failing commit also leaves it off.
    // UpdateTransaction has already set done_ by then.
    inTransaction_ = false;
    clearEngineStatus();
    if (!d.commit()) {
        DbError e = engineError(d.lastError(), QStringLiteral("İşlem tamamlanamadı."));
        if (e.kind() == ErrorKind::ConnectionLost) lost_ = true;
        // A transaction that could not commit is undone, so that the connection can go on.
        d.rollback();
        throw e;
    }
}

void Connection::rollback() {
    QSqlDatabase d = database();
    inTransaction_ = false;
    d.rollback();
}

} // namespace db
