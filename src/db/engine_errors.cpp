#include "engine_errors.h"

#include <ibase.h>

#include <QSqlError>
#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>

namespace {
thread_local db::EngineStatus lastStatus;
// What the driver's own transactions start as (see isc_start_transaction below).
thread_local const QByteArray* startParameters = nullptr;
} // namespace

// The driver starts every transaction with the engine's default parameters (wait for a held row
// without end) and keeps the engine's status vector to itself, handing out only its text and
// SQLCODE. Both calls (and the commit, below) are taken over here: the program's executables
// export these symbols (CMakeLists.txt), so the driver plug-in binds to them instead of the client
// library's.
extern "C" {

// Every transaction the driver starts gets "no wait": a row held by another workstation's open
// transaction is reported at once, and the saving code waits for it with the window painted
// (held_rows.h) instead of freezing the program. Transactions started with parameters of their
// own keep them. A transaction started while a StartingTransaction lives gets its parameters
// instead: a reservation of tables and a wait, or the read-only one prepare() (statements.cpp)
// gives a query outside the program's own transactions.
ISC_STATUS ISC_EXPORT_VARARG isc_start_transaction(ISC_STATUS* status, isc_tr_handle* transaction,
                                                   short count, ...) {
    struct Teb {
        isc_db_handle* database;
        ISC_LONG tpbLength;
        const char* tpb;
    };
    static const char noWait[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_concurrency, isc_tpb_nowait};
    Teb teb[16];
    if (count < 1 || count > 16) count = count < 1 ? 0 : 16;
    va_list args;
    va_start(args, count);
    for (short i = 0; i < count; ++i) {
        teb[i].database = va_arg(args, isc_db_handle*);
        teb[i].tpbLength = ISC_LONG(va_arg(args, int));
        teb[i].tpb = va_arg(args, const char*);
        if (teb[i].tpbLength == 0 || !teb[i].tpb) {
            if (startParameters) {
                teb[i].tpbLength = ISC_LONG(startParameters->size());
                teb[i].tpb = startParameters->constData();
            } else {
                teb[i].tpbLength = ISC_LONG(sizeof noWait);
                teb[i].tpb = noWait;
            }
        }
    }
    va_end(args);
    return isc_start_multiple(status, transaction, count, teb);
}

// A transaction whose commit fails stays open in the engine, but the driver forgets its handle
// and so can no longer roll it back: its locks and its uncommitted changes (an index's metadata
// row of a refused CREATE INDEX, for one) would stay until the connection ends. A failed commit
// is rolled back here, at once, and the commit's failure reported as it was.
ISC_STATUS ISC_EXPORT isc_commit_transaction(ISC_STATUS* status, isc_tr_handle* transaction) {
    using Commit = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*);
    static const auto commit = reinterpret_cast<Commit>(dlsym(RTLD_NEXT, "isc_commit_transaction"));
    const ISC_STATUS result = commit(status, transaction);
    if (result != 0 && transaction && *transaction) {
        ISC_STATUS_ARRAY ignored{};
        isc_rollback_transaction(ignored, transaction);
    }
    return result;
}

// The driver asks for the SQLCODE exactly when it builds an error: the status vector is kept then.
ISC_LONG ISC_EXPORT isc_sqlcode(const ISC_STATUS* status) {
    db::EngineStatus s;
    const ISC_STATUS* p = status;
    while (p && *p != isc_arg_end) {
        const ISC_STATUS arg = *p++;
        switch (arg) {
        case isc_arg_gds:
            s.gdsCodes << qint64(*p++);
            break;
        case isc_arg_unix:
            s.osError = int(*p++);
            break;
        case isc_arg_cstring:
            p += 2;
            break;
        case isc_arg_sql_state:
            s.sqlState = QString::fromLatin1(reinterpret_cast<const char*>(*p++));
            break;
        default:
            ++p;
            break; // one value: a number, a text or another system's code
        }
    }
    if (s.sqlState.isEmpty()) {
        char state[FB_SQLSTATE_SIZE] = {};
        fb_sqlstate(state, status);
        s.sqlState = QString::fromLatin1(state);
    }
    lastStatus = s;
    ISC_ULONG code = 0;
    isc_sqlcode_s(status, &code);
    return ISC_LONG(code);
}

} // extern "C"

namespace db {

StartingTransaction::StartingTransaction(QByteArray parameters)
    : parameters_(std::move(parameters)), outer_(startParameters) {
    startParameters = &parameters_;
}
StartingTransaction::~StartingTransaction() {
    startParameters = outer_;
}

void clearEngineStatus() {
    lastStatus = {};
}
EngineStatus lastEngineStatus() {
    return lastStatus;
}

ErrorKind classify(const QList<qint64>& codes, int osError, const QString& sqlState) {
    const auto any = [&](std::initializer_list<qint64> list) {
        for (qint64 c : list)
            if (codes.contains(c)) return true;
        return false;
    };
    if (any({gds::network_error, gds::net_read_err, gds::net_write_err, gds::att_shutdown, gds::shutdown,
             335544648, gds::bad_db_handle}) ||
        sqlState.startsWith(QLatin1String("08")))
        return ErrorKind::ConnectionLost;
    if ((osError == ENOSPC || osError == EDQUOT) ||
        (any({gds::io_error, gds::io_write_err}) && osError == ENOSPC))
        return ErrorKind::DiskFull;
    if (any({gds::lock_conflict, gds::update_conflict, gds::deadlock, gds::lock_timeout}))
        return ErrorKind::RecordHeld;
    if (any({gds::unique_key_violation, gds::no_dup})) return ErrorKind::DuplicateKey;
    if (any({gds::not_valid})) return ErrorKind::MissingValue;
    return ErrorKind::Other;
}

DbError engineError(const QSqlError& e, const QString& fallback) {
    QString text = e.databaseText().trimmed();
    if (text.isEmpty()) text = e.text().trimmed();
    if (text.isEmpty()) text = fallback;
    const EngineStatus s = lastEngineStatus();
    clearEngineStatus();
    if (s.gdsCodes.isEmpty()) return DbError(text);
    return DbError(text, classify(s.gdsCodes, s.osError, s.sqlState), s.gdsCodes, s.osError, s.sqlState);
}

QString clerkMessage(const DbError& e) {
    switch (e.kind()) {
    case ErrorKind::DuplicateKey:
        return QStringLiteral(
            "DİKKAT! Bu numara başka bir kayıtta kullanılıyor (başka bir iş istasyonu az önce "
            "kaydetmiş olabilir). Kayıt yapılmadı.\nYazdıklarınız ekranda duruyor: numarayı "
            "değiştirip yeniden kaydedin.");
    case ErrorKind::RecordHeld:
        return QStringLiteral("DİKKAT! Bu kayıt şu anda başka bir iş istasyonunda değiştiriliyor. Kayıt "
                              "yapılmadı.\nYazdıklarınız ekranda duruyor: diğer iş istasyonu işini bitirince "
                              "yeniden kaydedin.");
    case ErrorKind::ConnectionLost:
        return QStringLiteral(
            "DİKKAT! Veritabanı sunucusu ile bağlantı koptu. İşlem yapılamadı.\nYazdıklarınız "
            "ekranda duruyor. Sunucu yeniden çalışınca program bağlantıyı kendisi kurar: biraz "
            "sonra işlemi yeniden deneyin. Sorun sürerse sistem yöneticisine haber verin.");
    case ErrorKind::DiskFull:
        return QStringLiteral("DİKKAT! Veritabanı sunucusunun diskinde yer kalmadı. Kayıt yapılamadı.\n"
                              "Yazdıklarınız ekranda duruyor. Sistem yöneticisine haber verin; yer açılınca "
                              "yeniden kaydedin.");
    case ErrorKind::MissingValue:
        return QStringLiteral(
            "DİKKAT! Kaydın doldurulması gereken bir alanı boş. Kayıt yapılmadı.\nBoş alanı "
            "doldurup yeniden kaydedin.");
    case ErrorKind::Other:
        break;
    }
    if (!e.fromEngine()) return e.text();
    return QStringLiteral("DİKKAT! Veritabanı işlemi yapamadı.\nVeritabanının kendi iletisi \"Ayrıntılar\" "
                          "düğmesinin arkasında. Sorun sürerse sistem yöneticisine haber verin.");
}

QString structureFailureReason(const DbError& e) {
    switch (e.kind()) {
    case ErrorKind::DuplicateKey:
        return QStringLiteral("tablodaki kayıtlarda aynı değer birden çok kez geçiyor, benzersiz indeks "
                              "kurulamaz.");
    case ErrorKind::RecordHeld:
        return QStringLiteral("tablo başka bir iş istasyonunun açık işleminde kullanılıyor; diğer iş "
                              "istasyonları işini bitirince komutu yeniden çalıştırın.");
    case ErrorKind::ConnectionLost:
        return QStringLiteral("veritabanı sunucusu ile bağlantı koptu.");
    case ErrorKind::DiskFull:
        return QStringLiteral("veritabanı sunucusunun diskinde yer kalmadı.");
    case ErrorKind::MissingValue:
    case ErrorKind::Other:
        break;
    }
    return QStringLiteral("veritabanının iletisi: ") + e.text().simplified();
}

} // namespace db
