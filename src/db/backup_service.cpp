#include "backup_service.h"

#include "connection.h"
#include "db_error.h"
#include "firebird_environment.h"

#include <QRegularExpression>

#include <ibase.h>

namespace db {

namespace {

// Service parameter blocks carry strings with a one-byte (attach) or two-byte (start) length.
void addShort(QByteArray& b, char tag, const QByteArray& value) {
    b.append(tag);
    b.append(char(value.size() & 0xff));
    b.append(char((value.size() >> 8) & 0xff));
    b.append(value);
}
void addByte(QByteArray& b, char tag, const QByteArray& value) {
    b.append(tag);
    b.append(char(value.size()));
    b.append(value);
}
void addNumber(QByteArray& b, char tag, quint32 value) {
    b.append(tag);
    for (int i = 0; i < 4; ++i)
        b.append(char((value >> (8 * i)) & 0xff));
}

// The server side reads file names in its own code page; the program's paths are UTF-8 on Linux
// servers and plain ASCII folders on the others.
QByteArray fileName(const QString& s) {
    return s.toLocal8Bit();
}

} // namespace

BackupService::BackupService(const ConnectionParams& database)
    : service_(serviceName(database.databaseName)), path_(pathOnHost(database.databaseName)),
      user_(database.user), password_(database.password) {}

QString BackupService::serviceName(const QString& databaseName) {
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    // "C:\..." (a drive letter) is a local path on Windows.
    if (colon > 1) return databaseName.left(colon) + QStringLiteral(":service_mgr");
    return QStringLiteral("service_mgr");
}

bool BackupService::isLocal(const QString& databaseName) {
    return serviceName(databaseName) == QLatin1String("service_mgr");
}

QString BackupService::pathOnHost(const QString& databaseName) {
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    return colon > 1 ? databaseName.mid(colon + 1) : databaseName;
}

QStringList BackupService::runService(const QByteArray& request, const Progress& progress) const {
    prepareFirebirdEnvironment();
    QByteArray spb;
    spb.append(char(isc_spb_version));
    spb.append(char(isc_spb_current_version));
    addByte(spb, isc_spb_user_name, user_.toUtf8());
    addByte(spb, isc_spb_password, password_.toUtf8());

    ISC_STATUS_ARRAY status{};
    isc_svc_handle handle = 0;
    const QByteArray name = service_.toLocal8Bit();
    const bool attached = isc_service_attach(status, 0, name.constData(), &handle, ISC_USHORT(spb.size()),
                                             spb.constData()) == 0;
    restoreSignalHandling();
    if (!attached) throw DbError(engineStatusText(status));

    QStringList lines;
    QString failure;
    if (isc_service_start(status, &handle, nullptr, ISC_USHORT(request.size()), request.constData()) != 0) {
        failure = engineStatusText(status);
    } else {
        // The output as it comes, a buffer full at a time (a line per call keeps the engine
        // waiting for its reader), split into lines; an empty answer means the service has ended.
        const char items[] = {isc_info_svc_to_eof};
        char buffer[4096];
        QByteArray pending;
        const auto emitLine = [&](const QByteArray& bytes) {
            const QString line = QString::fromLocal8Bit(bytes);
            lines << line;
            if (progress) progress(line);
        };
        for (;;) {
            if (isc_service_query(status, &handle, nullptr, 0, nullptr, sizeof items, items, sizeof buffer,
                                  buffer) != 0) {
                failure = engineStatusText(status);
                break;
            }
            const char* p = buffer;
            if (*p != isc_info_svc_to_eof) break;
            ++p;
            const int length = isc_vax_integer(p, 2);
            p += 2;
            if (length == 0) break;
            pending.append(p, length);
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
                emitLine(pending.left(end));
        }
        if (!pending.isEmpty()) emitLine(pending);
    }
    ISC_STATUS_ARRAY detachStatus{};
    isc_service_detach(detachStatus, &handle);
    if (!failure.isEmpty()) throw DbError(failure);
    return lines;
}

void BackupService::backup(const QString& backupFile, const Progress& progress) const {
    QByteArray request;
    request.append(char(isc_action_svc_backup));
    addShort(request, isc_spb_dbname, fileName(path_));
    addShort(request, isc_spb_bkp_file, fileName(backupFile));
    request.append(char(isc_spb_verbose));
    const QStringList lines = runService(request, progress);
    // A backup that could not write its file ends with the engine's error among its lines.
    for (const QString& l : lines)
        if (l.contains(QLatin1String("ERROR:"))) throw DbError(l.trimmed());
}

void BackupService::restore(const QString& backupFile, const QString& targetDatabase, bool replace,
                            const Progress& progress) const {
    QByteArray request;
    request.append(char(isc_action_svc_restore));
    addShort(request, isc_spb_bkp_file, fileName(backupFile));
    addShort(request, isc_spb_dbname, fileName(pathOnHost(targetDatabase)));
    addNumber(request, isc_spb_options, replace ? isc_spb_res_replace : isc_spb_res_create);
    request.append(char(isc_spb_verbose));
    const QStringList lines = runService(request, progress);
    for (const QString& l : lines)
        if (l.contains(QLatin1String("ERROR:"))) throw DbError(l.trimmed());
}

void BackupService::sweep() const {
    QByteArray request;
    request.append(char(isc_action_svc_repair));
    addShort(request, isc_spb_dbname, fileName(path_));
    addNumber(request, isc_spb_options, isc_spb_rpr_sweep_db);
    runService(request, {});
}

void BackupService::setForcedWrites(bool on) const {
    QByteArray request;
    request.append(char(isc_action_svc_properties));
    addShort(request, isc_spb_dbname, fileName(path_));
    request.append(char(isc_spb_prp_write_mode));
    request.append(char(on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async));
    runService(request, {});
}

BackupService::Validation BackupService::validate(const Progress& progress) const {
    QByteArray request;
    request.append(char(isc_action_svc_validate));
    addShort(request, isc_spb_dbname, fileName(path_));
    // Each relation and index ends with "is ok" or with the errors and warnings found.
    static const QRegularExpression warning(QStringLiteral("\\bwarnings?\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression error(QStringLiteral("\\b(errors?|corrupt(ed|ion)?|damaged?)\\b"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression none(QStringLiteral("\\b0 (errors|warnings)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    // A relation that is not reported "is ok" or with its errors was not gone through: the engine
    // stops at pages it cannot read.
    static const QRegularExpression relation(QStringLiteral("Relation (\\d+) \\((\\S+)\\)\\s*(.*)$"));
    QStringList unfinished;
    Validation v;
    for (const QString& l : runService(request, progress)) {
        QString rest = l;
        rest.remove(none);
        if (error.match(rest).hasMatch())
            v.errors << l.trimmed();
        else if (warning.match(rest).hasMatch())
            v.warnings << l.trimmed();
        const QRegularExpressionMatch m = relation.match(l);
        if (!m.hasMatch()) continue;
        const QString name = m.captured(2);
        if (m.captured(3).trimmed().isEmpty())
            unfinished << name;
        else
            unfinished.removeAll(name);
    }
    for (const QString& name : unfinished)
        v.errors << QStringLiteral("Relation %1: the validation did not reach its end").arg(name);
    return v;
}

} // namespace db
