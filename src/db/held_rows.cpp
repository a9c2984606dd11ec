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
    // Most rows are held only for the few milliseconds of another workstation's save: the first
    // tries follow at once, the later ones a fifth of a second apart.
    int step = 5;
    for (;;) {
        try {
            attempt();
            return;
        } catch (const DbError& e) {
            if (e.kind() != ErrorKind::RecordHeld || clock.elapsed() >= limit.count()) throw;
        }
        const int pause = int(std::min<qint64>(step, std::max<qint64>(1, limit.count() - clock.elapsed())));
        step = std::min(200, step * 2);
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
