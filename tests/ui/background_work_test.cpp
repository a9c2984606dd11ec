#include <ui/background_work.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The work ends only when a timer of the calling thread has fired: were the calling thread not
// processing its events meanwhile, the work would give up after its limit.
TEST(RunBeside, TheCallingThreadProcessesItsEventsWhileTheWorkRuns) {
    std::atomic<bool> fired = false;
    bool gaveUp = false;
    Qt::HANDLE workThread = nullptr;
    QTimer::singleShot(0, [&] { fired = true; });
    ui::runBeside([&] {
        workThread = QThread::currentThreadId();
        QElapsedTimer limit;
        limit.start();
        while (!fired && !(gaveUp = limit.elapsed() > 10000))
            QThread::msleep(1);
    });
    EXPECT_TRUE(fired);
    EXPECT_FALSE(gaveUp) << "no event of the calling thread was processed during the work";
    EXPECT_NE(workThread, QThread::currentThreadId()) << "the work ran on the calling thread";
}

// Once the program's end has been asked for, every event loop started afterwards returns at once;
// the calling thread must still handle its events while the work runs.
TEST(RunBeside, EventsAreHandledAfterTheProgramsEndWasAsked) {
    QCoreApplication::exit(0);
    std::atomic<bool> fired = false;
    bool gaveUp = false;
    QTimer::singleShot(0, [&] { fired = true; });
    ui::runBeside([&] {
        QElapsedTimer limit;
        limit.start();
        while (!fired && !(gaveUp = limit.elapsed() > 5000))
            QThread::msleep(1);
    });
    EXPECT_FALSE(gaveUp) << "no event of the calling thread was processed during the work";
    // The application's own loop clears the end, so that later tests start as the program does.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

TEST(RunBeside, AFailureOfTheWorkReachesTheCaller) {
    EXPECT_THROW(ui::runBeside([] { throw std::runtime_error("kaput"); }), std::runtime_error);
    int done = 0;
    ui::runBeside([&] { done = 1; }); // and it can be used again
    EXPECT_EQ(done, 1);
}

} // namespace
