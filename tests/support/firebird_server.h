#pragma once

#include "database_fixture.h"

#include <QProcess>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace tests {

// A private Firebird 3 server for the tests (Debian's firebird3.0-server): its own root folder
// with configuration, security database, lock folder and a real copy of the character-set
// plug-in, listening only on 127.0.0.1 on a free port, started and stopped by the test program.
class FirebirdServer {
  public:
    FirebirdServer();
    ~FirebirdServer();
    FirebirdServer(const FirebirdServer&) = delete;
    FirebirdServer& operator=(const FirebirdServer&) = delete;

    // One server per test program, started on first use.
    static FirebirdServer& shared();

    void start();
    // TERM, and KILL after a short wait (the server sometimes ignores TERM; committed data survive).
    void stop();
    bool running() const;
    quint16 port() const { return port_; }

    // A fresh copy of the project's database in the server's data folder; returns its server
    // name "127.0.0.1/PORT:path".
    QString freshDatabase(Template kind = Template::Plain);
    db::ConnectionParams params(const QString& serverName) const;

  private:
    void prepareRoot();
    std::unique_ptr<QTemporaryDir> root_;
    QString rootPath_;
    quint16 port_ = 0;
    std::unique_ptr<QProcess> process_;
};

// A second workstation: a separate process of derivo_workstation, driven line by line.
class Workstation {
  public:
    // Starts the process and opens `serverName` in it.
    explicit Workstation(const QString& serverName);
    ~Workstation();
    // Sends a command and returns its one-line answer.
    QString call(const QString& command, int timeoutMs = 30000);
    // Sends a command without waiting; `answer` reads its line later.
    void send(const QString& command);
    QString answer(int timeoutMs = 30000);

  private:
    QProcess process_;
};

QString workstationProgram();

} // namespace tests
