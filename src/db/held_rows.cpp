#include "held_rows.h"

#include "db_error.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace db {

void retryWhileHeld(const std::function<void()>& attempt, std::chrono::milliseconds limit) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        try {
            attempt();
            return;
        } catch (const DbError& e) {
            if (e.kind() != ErrorKind::RecordHeld || clock.elapsed() >= limit.count()) throw;
        }
        const int pause = int(std::min<qint64>(200, std::max<qint64>(1, limit.count() - clock.elapsed())));
        if (QCoreApplication::instance()) {
            QEventLoop loop;
            QTimer::singleShot(pause, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        } else {
            QThread::msleep(pause);
        }
    }
}

} // namespace db
