/*
 * Runs one private Firebird server for the whole test program. It builds a temporary root holding
 * copies of the character-set plug-in and message file, a link to the plug-ins, and its own config
 * files. It then makes a security database through isql-fb, starts the server on a free loopback
 * port, and waits until that port accepts connections. shared() builds the single instance on
 * first use. freshDatabase copies a template database into the root's data folder and returns its
 * server name. Workstation drives a separate workstation program over its standard input and
 * output, one command line answered by one line, and expects "ready" first.
 */
#include "firebird_server.h"

#include "test_paths.h"

#include <db/db_error.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace tests {

namespace {

const QString kFirebirdLib = QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0");
const QString kServerProgram = QStringLiteral("/usr/sbin/firebird");

// Setup errors are thrown as std::runtime_error, so a failure in the constructor leaves shared()
// by an exception.
[[noreturn]] void fail(const QString& what) {
    throw std::runtime_error(what.toStdString());
}

void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) fail(QStringLiteral("cannot write ") + path);
    f.write(text.toUtf8());
}

void copyFile(const QString& from, const QString& to) {
    // QFile::copy does not overwrite, so any existing target is removed first.
    QFile::remove(to);
    if (!QFile::copy(from, to)) fail(QStringLiteral("cannot copy ") + from);
}

// Port 0 lets the system pick a free port. The probe closes when it goes out of scope, and the
// number is then written into the server's config.
quint16 freePort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) fail(QStringLiteral("no free port"));
    return probe.serverPort();
}

// FIREBIRD points the engine at the private root, so it reads that root's config files and keeps
// its lock and temporary files there too.
QProcessEnvironment serverEnvironment(const QString& root) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root + QStringLiteral("/tmp"));
    return env;
}

} // namespace

FirebirdServer::FirebirdServer() {
    if (!QFile::exists(kServerProgram))
        fail(QStringLiteral("Firebird server missing: install firebird3.0-server (scripts/install-deps)"));
    prepareRoot();
    start();
}

FirebirdServer::~FirebirdServer() {
    stop();
}

FirebirdServer& FirebirdServer::shared() {
    // Built on the first call only. Its destructor stops the server when the program ends.
    static FirebirdServer server;
    return server;
}

void FirebirdServer::prepareRoot() {
    // The QTemporaryDir is kept as a member. The folder lives as long as the server does, and
    // QTemporaryDir removes it by default when destroyed.
    root_ = std::make_unique<QTemporaryDir>(scratchFolder() + QStringLiteral("/fbserver-XXXXXX"));
    if (!root_->isValid()) fail(QStringLiteral("no server folder"));
    rootPath_ = root_->path();
    QDir root(rootPath_);
    for (const char* sub : {"intl", "lock", "tmp", "data"})
        root.mkpath(QLatin1String(sub));
    // The character-set plug-in must be a real copy: through a link the engine does not find
    // WIN1254.
    copyFile(kFirebirdLib + QStringLiteral("/intl/libfbintl.so"),
             rootPath_ + QStringLiteral("/intl/libfbintl.so"));
    copyFile(kFirebirdLib + QStringLiteral("/intl/fbintl.conf"),
             rootPath_ + QStringLiteral("/intl/fbintl.conf"));
    copyFile(kFirebirdLib + QStringLiteral("/firebird.msg"), rootPath_ + QStringLiteral("/firebird.msg"));
    // The plug-ins are only linked, unlike the character-set files copied above.
    QFile::link(kFirebirdLib + QStringLiteral("/plugins"), rootPath_ + QStringLiteral("/plugins"));
    writeFile(
        rootPath_ + QStringLiteral("/plugins.conf"),
        QStringLiteral("Plugin = UDR {\n\tModule = $(dir_plugins)/udr_engine\n\tConfig = UDR_config\n}\n"
                       "Config = UDR_config {\n\tpath = $(dir_plugins)/udr\n}\n"));
    writeFile(rootPath_ + QStringLiteral("/databases.conf"),
              QStringLiteral("security.db = %1/security3.fdb\n").arg(rootPath_));
    // The port must be known before firebird.conf is written, since both the listening port and
    // the IpcName use it.
    port_ = freePort();
    writeFile(
        rootPath_ + QStringLiteral("/firebird.conf"),
        QStringLiteral(
            "RemoteServicePort = %1\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %2/security3.fdb\n"
            "AuthServer = Srp\nUserManager = Srp\nServerMode = Super\nIpcName = derivo_test_%1\n"
            "RemoteAuxPort = 0\nUdfAccess = None\n")
            .arg(port_)
            .arg(rootPath_));
    // The security database with the SYSDBA password the program's own database is opened with,
    // made through the embedded engine under this private root.
    QProcess isql;
    isql.setProcessEnvironment(serverEnvironment(rootPath_));
    isql.setWorkingDirectory(rootPath_);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    if (!isql.waitForStarted(10000)) fail(QStringLiteral("isql-fb missing (firebird3.0-utils)"));
    // Creates the security database and gives SYSDBA the password that ownDatabaseParams connects
    // with.
    isql.write(QStringLiteral("create database '%1/security3.fdb' user SYSDBA;\n"
                              "create user SYSDBA password 'MERV' using plugin Srp;\ncommit;\nquit;\n")
                   .arg(rootPath_)
                   .toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    // Success is judged by the security database existing, not by isql-fb's exit code. On failure
    // its error output goes into the message.
    if (!QFile::exists(rootPath_ + QStringLiteral("/security3.fdb")))
        fail(QStringLiteral("security database not made: ") +
             QString::fromLocal8Bit(isql.readAllStandardError()));
}

void FirebirdServer::start() {
    // Does nothing while the server is already running.
    if (running()) return;
    process_ = std::make_unique<QProcess>();
    process_->setProcessEnvironment(serverEnvironment(rootPath_));
    process_->setWorkingDirectory(rootPath_);
    // Both output streams are appended to one log file in the root.
    process_->setStandardOutputFile(rootPath_ + QStringLiteral("/server.out"), QIODevice::Append);
    process_->setStandardErrorFile(rootPath_ + QStringLiteral("/server.out"), QIODevice::Append);
    // The server ends with the test program, also when that crashes.
    process_->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process_->start(kServerProgram, {});
    if (!process_->waitForStarted(10000)) fail(QStringLiteral("the Firebird server did not start"));
    // Tries to connect for up to 20 s, each try waiting up to 200 ms with a 50 ms pause between
    // tries. It gives up early if the server process has ended.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, port_);
        if (probe.waitForConnected(200)) return;
        if (process_->state() != QProcess::Running) break;
        QThread::msleep(50);
    }
    fail(QStringLiteral("the Firebird server does not listen on port %1").arg(port_));
}

void FirebirdServer::stop() {
    if (!process_) return;
    // Asks the server to end, then kills it if it has not finished within 1.5 s.
    if (process_->state() != QProcess::NotRunning) {
        process_->terminate();
        if (!process_->waitForFinished(1500)) {
            process_->kill();
            process_->waitForFinished(5000);
        }
    }
    process_.reset();
}

bool FirebirdServer::running() const {
    return process_ && process_->state() == QProcess::Running;
}

QString FirebirdServer::freshDatabase(Template kind) {
    static int counter = 0;
    // Numbered DB1.GDB, DB2.GDB and so on, so each test gets a new file in the data folder.
    const QString path = QStringLiteral("%1/data/DB%2.GDB").arg(rootPath_).arg(++counter);
    if (!QFile::copy(tests::freshDatabase(kind), path)) fail(QStringLiteral("cannot copy the database"));
    return QStringLiteral("127.0.0.1/%1:%2").arg(port_).arg(path);
}

db::ConnectionParams FirebirdServer::params(const QString& serverName) const {
    return ownDatabaseParams(serverName);
}

Workstation::Workstation(const QString& serverName) {
    // The workstation's error output goes straight to the test's output, so only its standard
    // output is read for answers.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(workstationProgram(), {serverName});
    if (!process_.waitForStarted(10000)) fail(QStringLiteral("derivo_workstation did not start"));
    const QString ready = answer();
    if (ready != QLatin1String("ready")) fail(QStringLiteral("workstation: ") + ready);
}

Workstation::~Workstation() {
    // Closing its input tells the workstation that no more commands are coming. It gets 15 s to
    // end before it is killed.
    process_.closeWriteChannel();
    if (!process_.waitForFinished(15000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

void Workstation::send(const QString& command) {
    process_.write(command.toUtf8() + '\n');
    process_.waitForBytesWritten(5000);
}

QString Workstation::answer(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    // Waits in slices of at most 200 ms, and at least 1 ms. It answers "(no answer)" once the
    // deadline passes or the process has ended without a full line.
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || process_.state() != QProcess::Running)
            return QStringLiteral("(no answer)");
        process_.waitForReadyRead(int(std::max<qint64>(1, std::min<qint64>(200, deadline.remainingTime()))));
    }
    // Trimming drops the line ending from the answer.
    return QString::fromUtf8(process_.readLine()).trimmed();
}

QString Workstation::call(const QString& command, int timeoutMs) {
    send(command);
    return answer(timeoutMs);
}

QString workstationProgram() {
    // DERIVO_WORKSTATION is a string macro that the build supplies with the program's path.
    return QStringLiteral(DERIVO_WORKSTATION);
}

} // namespace tests
