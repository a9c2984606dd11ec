/*
 * Builds new databases and restores backups into new ones. createEmptyDatabase issues CREATE
 * DATABASE through the Firebird client library; fill then runs the creation script,
 * createKeptTables, the seed, reference and optional demo scripts, and checks the result.
 * createDatabase and restoreDatabase build a local database under creationTempPath, check it, and
 * only then let takeName move it to its final name; a server database is built in place and
 * dropped on failure. splitScript and indexDefinition also serve schemaIndexes, which lists the
 * CREATE INDEX statements of the creation script.
 */
#include "schema.h"

#include "backup_service.h"
#include "connection.h"
#include "db_error.h"
#include "firebird_environment.h"
#include "kept_tables.h"
#include "statements.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ibase.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

// Doubles each single quote and wraps the text in quotes, so O'NEIL becomes 'O''NEIL', ready to be
// embedded in the CREATE DATABASE text.
QString quoted(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

void createEmptyDatabase(const QString& databaseName, const CreateOptions& o) {
    prepareFirebirdEnvironment();
    const QString sql = QStringLiteral("CREATE DATABASE %1 USER %2 PASSWORD %3 PAGE_SIZE 8192 "
                                       "DEFAULT CHARACTER SET WIN1254 COLLATION PXW_TURK")
                            .arg(quoted(databaseName), quoted(o.user), quoted(o.password));
    const QByteArray text = sql.toUtf8();
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    isc_tr_handle transaction = 0;
    // With a zero database handle, execute_immediate of CREATE DATABASE in dialect 3 creates the
    // file and leaves `handle` attached to it, which is why it is detached afterwards.
    const bool failed =
        isc_dsql_execute_immediate(status, &handle, &transaction, 0, text.constData(), 3, nullptr) != 0;
    // Runs before the failure check, so it happens on both the success and the error path.
    restoreSignalHandling();
    if (failed) throw DbError(engineStatusText(status));
    isc_detach_database(status, &handle);
}

namespace {

QString readResource(const QString& resource) {
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly)) throw DbError(QStringLiteral("Betik okunamadı: ") + resource);
    return QString::fromUtf8(f.readAll());
}

bool isLocal(const QString& databaseName) {
    // "host:path" reaches a server; a path alone (no colon before the first separator) is local.
    const int colon = databaseName.indexOf(QLatin1Char(':'));
    // Any colon anywhere in the name makes it a server name; only a name without a colon is
    // treated as local.
    return colon < 0;
}

} // namespace

// Example: the lines "CREATE TABLE A(", "-- note" and "  X INT);" give the single statement
// "CREATE TABLE A(\nX INT)". Blank and "--" lines are dropped even inside a statement, and text
// left without a closing ';' becomes a last statement.
QStringList splitScript(const QString& script) {
    QStringList statements;
    QString current;
    for (const QString& line : script.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--"))) continue;
        if (!current.isEmpty()) current += QLatin1Char('\n');
        // The untrimmed line is kept so indentation inside a statement survives; the whole
        // statement is trimmed only when its ';' is reached.
        current += line;
        if (trimmed.endsWith(QLatin1Char(';'))) {
            current = current.trimmed();
            current.chop(1);
            statements << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

// Example: "create unique index ix_a on t (a, b)" gives name IX_A, table T and columns A, B. Any
// statement the pattern does not match gives an empty IndexDefinition, which callers use to skip
// it.
IndexDefinition indexDefinition(const QString& statement) {
    static const QRegularExpression head(
        QStringLiteral(R"(^\s*CREATE\s+(?:UNIQUE\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\s+)?INDEX\s+)"
                       R"(([A-Z0-9_$]+)\s+ON\s+([A-Z0-9_$]+)\s*(COMPUTED\s+(?:BY\s*)?)?\((.*)\)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch()) return {};
    IndexDefinition d{m.captured(1).toUpper(), m.captured(2).toUpper(), {}, statement.trimmed()};
    const QString body = m.captured(4);
    if (m.captured(3).isEmpty()) {
        for (const QString& column : body.split(QLatin1Char(',')))
            d.columns << column.trimmed().toUpper();
        return d;
    }
    // An expression: the names outside quoted texts that are neither functions (followed by '(')
    // nor words of the language.
    static const QStringList words{"AS",   "AND",  "OR",   "NOT",     "IS",      "NULL",
                                   "CASE", "WHEN", "THEN", "ELSE",    "END",     "COLLATE",
                                   "FROM", "FOR",  "BOTH", "LEADING", "TRAILING"};
    // Quoted texts are matched as a whole first, so names inside them never fill capture 1;
    // capture 2 marks a name followed by '('. Thus COMPUTED BY (UPPER(AD) || 'X') yields only AD.
    static const QRegularExpression name(QStringLiteral(R"('(?:[^']|'')*'|([A-Z_][A-Z0-9_$]*)(\s*\()?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto it = name.globalMatch(body); it.hasNext();) {
        const QRegularExpressionMatch n = it.next();
        if (n.captured(1).isEmpty() || !n.captured(2).isEmpty()) continue;
        const QString column = n.captured(1).toUpper();
        // A column read more than once by the expression is listed once.
        if (!words.contains(column) && !d.columns.contains(column)) d.columns << column;
    }
    return d;
}

QList<IndexDefinition> schemaIndexes() {
    QList<IndexDefinition> list;
    // The resource is read and split anew on each call; only statements that parse as CREATE INDEX
    // are kept, in script order.
    for (const QString& s : splitScript(readResource(QStringLiteral(":/sql/schema.sql")))) {
        IndexDefinition d = indexDefinition(s);
        if (!d.name.isEmpty()) list << d;
    }
    return list;
}

void runScript(Connection& c, const QString& resource) {
    const QStringList statements = splitScript(readResource(resource));
    // All statements share one UpdateTransaction, and commit is reached only when every statement
    // has run.
    UpdateTransaction t(c);
    for (const QString& s : statements) {
        try {
            run(c, s);
        } catch (const DbError& e) {
            // The failing statement's first 200 characters are appended to the engine's text so
            // the message shows where the script stopped.
            throw DbError(e.text() + QStringLiteral("\n") + s.left(200));
        }
    }
    t.commit();
}

TargetKind targetKind(const QString& path) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is missing is still Link. Any lstat
    // failure, not only a missing path, counts as Free.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return TargetKind::Free;
    if (S_ISLNK(st.st_mode)) return TargetKind::Link;
    if (S_ISDIR(st.st_mode)) return TargetKind::Folder;
    if (S_ISREG(st.st_mode)) return TargetKind::File;
    return TargetKind::Other;
}

QString creationTempPath(const QString& path) {
    return path + QStringLiteral(".olusturuluyor");
}

namespace {

void refuseExisting(const QString& path) {
    // Returns only for Free; every other kind throws a message that names what is already there.
    switch (targetKind(path)) {
    case TargetKind::Free:
        return;
    case TargetKind::File:
        throw DbError(QStringLiteral("DİKKAT! Bu isimde bir veritabanı dosyası zaten var: ") + path);
    case TargetKind::Folder:
        throw DbError(QStringLiteral("DİKKAT! Bu isimde bir klasör var, veritabanı dosyası oluşturulamaz: ") +
                      path);
    case TargetKind::Link:
        throw DbError(
            QStringLiteral("DİKKAT! Bu isimde bir bağlantı (link) var, veritabanı dosyası oluşturulamaz: ") +
            path);
    case TargetKind::Other:
        throw DbError(QStringLiteral("DİKKAT! Bu isimde dosya olmayan bir nesne var, veritabanı dosyası "
                                     "oluşturulamaz: ") +
                      path);
    }
}

// Builds the database's content on a new empty database.
void fill(const QString& databaseName, const CreateOptions& options) {
    const auto stage = [&options](int n) {
        if (options.checkpoint) options.checkpoint(n);
    };
    // The connection is scoped to fill and is closed once the check passes.
    Connection c(QStringLiteral("DERIVO-CREATE"));
    c.open({databaseName, options.user, options.password, QStringLiteral("WIN1254")});
    stage(2);
    // Tables and generators must be committed before rows can go in.
    for (const QString& s : splitScript(readResource(QStringLiteral(":/sql/schema.sql"))))
        run(c, s);
    // The tables the triggers keep, before any licence goes in.
    const KeptTablesResult kept = createKeptTables(c);
    // Only the first failed kept table is reported, and the creation stops there.
    if (!kept.failed.isEmpty())
        throw DbError(QStringLiteral("Yardımcı tablo oluşturulamadı: %1: %2")
                          .arg(kept.failed.constFirst().first, kept.failed.constFirst().second));
    stage(3);
    runScript(c, QStringLiteral(":/sql/seed.sql"));
    stage(4);
    runScript(c, QStringLiteral(":/sql/reference.sql"));
    stage(5);
    if (options.demo) runScript(c, QStringLiteral(":/sql/demo.sql"));
    stage(6);
    // The check: the institution row at the program's version, the service user, the reference data.
    QSqlQuery q =
        run(c, QStringLiteral("SELECT (SELECT COUNT(*) FROM RTANIM), (SELECT MAX(VER) FROM RTANIM), "
                              "(SELECT COUNT(*) FROM USERS WHERE USR='TEZU'), (SELECT COUNT(*) FROM IL) "
                              "FROM RDB$DATABASE"));
    // Requires exactly one RTANIM row whose highest VER equals kSchemaVersion, exactly one TEZU
    // user, and at least one IL row.
    if (!q.next() || q.value(0).toInt() != 1 || q.value(1).toString() != QLatin1String(kSchemaVersion) ||
        q.value(2).toInt() != 1 || q.value(3).toInt() == 0)
        throw DbError(QStringLiteral("Yeni veritabanı denetlenirken eksik bulundu: ") + databaseName);
    q.finish();
    c.close();
}

// Removes a half-made database on a server; what cannot be removed stays, the creation's error
// is what the caller reports.
void dropDatabase(const QString& databaseName, const CreateOptions& o) {
    QByteArray dpb;
    // The parameter block is a version byte followed by tag, one length byte and the value for
    // each item; for example, user SYSDBA adds the tag, 6, then the six bytes.
    dpb.append(char(isc_dpb_version1));
    const auto add = [&dpb](char tag, const QByteArray& v) {
        dpb.append(tag);
        dpb.append(char(v.size()));
        dpb.append(v);
    };
    add(isc_dpb_user_name, o.user.toUtf8());
    add(isc_dpb_password, o.password.toUtf8());
    ISC_STATUS_ARRAY status{};
    isc_db_handle handle = 0;
    const QByteArray name = databaseName.toLocal8Bit();
    // The database is dropped only when the attach succeeds; the status of either call is not
    // reported, since the caller rethrows the creation's error.
    if (isc_attach_database(status, 0, name.constData(), &handle, short(dpb.size()), dpb.constData()) == 0)
        isc_drop_database(status, &handle);
    restoreSignalHandling();
}

// Renames `from` to `to` in one step, never over anything that exists at `to`. Where the file
// system cannot rename without replacing, a second name is linked and the first removed.
void takeName(const QString& from, const QString& to) {
    const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
    // RENAME_NOREPLACE fails with EEXIST when anything is at `to`. EINVAL or ENOSYS means the file
    // system or kernel cannot do it, and link() keeps the same rule because it also fails on an
    // existing name.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0) return;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        if (::link(f.constData(), t.constData()) == 0) {
            ::unlink(f.constData());
            return;
        }
        error = errno;
    }
    // refuseExisting throws a message naming what now holds the name; if the name has become free
    // again meanwhile, it returns and the general error below is thrown.
    if (error == EEXIST) refuseExisting(to);
    throw DbError(QStringLiteral("Yeni veritabanı adını alamadı: %1 (%2)")
                      .arg(to, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

void createDatabase(const QString& databaseName, const CreateOptions& options) {
    // Here the checkpoint sees stages 2 to 6 only, through fill; stages 1 and 7 belong to the
    // local path.
    if (!isLocal(databaseName)) {
        // A server's files cannot be renamed from here: the database is made in place and
        // dropped again when its making fails.
        createEmptyDatabase(databaseName, options);
        try {
            fill(databaseName, options);
        } catch (...) {
            dropDatabase(databaseName, options);
            throw;
        }
        return;
    }
    // The target is checked before any work. The temporary name is cleared only when it is a
    // regular file, and refuseExisting then rejects a folder, link or other object there.
    refuseExisting(databaseName);
    const QString temp = creationTempPath(databaseName);
    // A left-over of an interrupted creation is no database: it goes.
    if (targetKind(temp) == TargetKind::File && !QFile::remove(temp))
        throw DbError(QStringLiteral("Yarım kalmış bir önceki oluşturmanın dosyası silinemedi: ") + temp);
    refuseExisting(temp);
    const auto stage = [&options](int n) {
        if (options.checkpoint) options.checkpoint(n);
    };
    // A local creation reports stages 1 to 7. On any exception the temporary file is removed and
    // the target is never touched, because it gets its name only in the last step.
    try {
        createEmptyDatabase(temp, options);
        stage(1);
        fill(temp, options);
        stage(7);
        takeName(temp, databaseName);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

void restoreDatabase(const QString& backupFile, const QString& databaseName, const CreateOptions& options) {
    if (!isLocal(databaseName) || !isLocal(backupFile))
        throw DbError(QStringLiteral("Geri yükleme yalnız bu bilgisayardaki dosyalarla yapılır: ") +
                      databaseName);
    // The backup must be a regular file; a link to a backup is refused as well.
    if (targetKind(backupFile) != TargetKind::File)
        throw DbError(QStringLiteral("DİKKAT! Yedek dosyası bulunamadı: ") + backupFile);
    refuseExisting(databaseName);
    const QString temp = creationTempPath(databaseName);
    if (targetKind(temp) == TargetKind::File && !QFile::remove(temp))
        throw DbError(QStringLiteral("Yarım kalmış bir önceki oluşturmanın dosyası silinemedi: ") + temp);
    refuseExisting(temp);
    try {
        BackupService({temp, options.user, options.password, {}})
            .restore(backupFile, temp, false, options.progress);
        // The check: the restored database opens and has its institution row.
        {
            Connection c(QStringLiteral("DERIVO-RESTORE"));
            c.open({temp, options.user, options.password, QStringLiteral("WIN1254")});
            QSqlQuery q = run(c, QStringLiteral("SELECT COUNT(*) FROM RTANIM"));
            if (!q.next() || q.value(0).toInt() != 1)
                throw DbError(QStringLiteral("Geri yüklenen veritabanı denetlenirken eksik bulundu: ") +
                              databaseName);
            q.finish();
            c.close();
        }
        takeName(temp, databaseName);
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
}

} // namespace db
