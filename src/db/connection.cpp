#include "connection.h"

#include "db_error.h"
#include "firebird_environment.h"

#include <QSqlError>

namespace db {

Connection::Connection(const QString& name) : name_(name) {
    prepareFirebirdEnvironment();
    QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name_);
}

Connection::~Connection() {
    close();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

void Connection::open(const ConnectionParams& params) {
    close();
    params_ = params;
    QSqlDatabase d = database();
    if (!d.isValid()) throw DbError(QStringLiteral("Firebird sürücüsü (QIBASE) yüklenemedi."));
    d.setDatabaseName(params.databaseName);
    d.setUserName(params.user);
    d.setPassword(params.password);
    d.setConnectOptions(params.characterSet.isEmpty() ? QString()
                                                      : QStringLiteral("ISC_DPB_LC_CTYPE=") + params.characterSet);
    const bool ok = d.open();
    // The client library installs its own SIGINT/SIGTERM handlers on first use.
    restoreSignalHandling();
    if (!ok) {
        const QString text = d.lastError().text();
        d.close();
        if (text.contains(QLatin1String("incompatible with current")))
            throw DbError(QStringLiteral("DİKKAT! Veritabanı dosyası başka bir program tarafından kullanılıyor:\n") +
                          params.databaseName +
                          QStringLiteral("\nBir veritabanını birden fazla iş istasyonu ancak veritabanı sunucusu "
                                         "üzerinden kullanabilir.\n\n") +
                          text);
        throw DbError(text.isEmpty() ? QStringLiteral("Veritabanına bağlanılamadı.") : text);
    }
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
    if (inTransaction_) throw DbError(QStringLiteral("Açık bir işlem varken yeni işlem başlatılamaz."));
    QSqlDatabase d = database();
    if (!d.transaction()) throw DbError(d.lastError().text());
    inTransaction_ = true;
}

void Connection::commit() {
    QSqlDatabase d = database();
    inTransaction_ = false;
    if (!d.commit()) throw DbError(d.lastError().text());
}

void Connection::rollback() {
    QSqlDatabase d = database();
    inTransaction_ = false;
    d.rollback();
}

} // namespace db
