#include "background_work.h"

#include <QEventLoop>
#include <QThread>
#include <exception>
#include <memory>

namespace ui {

void runBeside(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::unique_ptr<QThread> thread(QThread::create([&work, &failure] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    if (!thread->isFinished()) loop.exec();
    thread->wait(); // finished is sent just before the thread's very end
    if (failure) std::rethrow_exception(failure);
}

} // namespace ui
