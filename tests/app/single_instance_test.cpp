/*
 * Checks that SingleInstance locks one program name per folder across processes. A `Holder` runs a
 * helper program that tries to take the lock and reports "held" or "busy" on its first output
 * line, then keeps running, and keeping the lock, until the Holder is destroyed. The tests combine
 * helper processes with in-process SingleInstance objects to cover exclusion, release when the
 * holding process is killed, and independence of different names.
 */
#include <app/single_instance.h>
#include <support/test_paths.h>

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// A second process holding the program's lock in `folder`.
class Holder {
  public:
    // Blocks up to 30 seconds for the helper's first line; a helper that never answers fails the
    // test and leaves `answer` empty.
    explicit Holder(const QString& folder) {
        process.start(tests::helperProgram(), {QStringLiteral("lock"), folder});
        EXPECT_TRUE(process.waitForReadyRead(30000));
        answer = process.readLine().trimmed();
    }
    // Killing the helper on destruction ends the process, and with it its hold on the lock, so one
    // test's holder cannot block the next.
    ~Holder() {
        process.kill();
        process.waitForFinished();
    }
    QProcess process;
    QByteArray answer;
};

TEST(SingleInstance, SecondProcessIsRefusedWhileTheFirstRuns) {
    const QString folder = tests::newFolder();
    Holder first(folder);
    ASSERT_EQ(first.answer, "held");
    Holder second(folder);
    EXPECT_EQ(second.answer, "busy");
    app::SingleInstance here(QStringLiteral("DERIVO.EXE"), folder);
    // An in-process instance is refused too, so the lock works across processes and not only
    // between helpers.
    EXPECT_FALSE(here.acquire());
}

TEST(SingleInstance, CrashedProcessLeavesNoLockBehind) {
    const QString folder = tests::newFolder();
    {
        Holder crashed(folder);
        ASSERT_EQ(crashed.answer, "held");
        // Kill is used instead of a normal exit so that only the process's death, not its own
        // clean-up, can release the lock.
        crashed.process.kill(); // SIGKILL: no clean-up code runs
        ASSERT_TRUE(crashed.process.waitForFinished(30000));
    }
    app::SingleInstance next(QStringLiteral("DERIVO.EXE"), folder);
    EXPECT_TRUE(next.acquire());
    // After taking over, the new in-process holder must itself exclude others.
    Holder after(folder);
    EXPECT_EQ(after.answer, "busy") << "the new holder keeps others out";
}

// Both names use one folder, so only the name can tell the two locks apart.
TEST(SingleInstance, DifferentNamesDoNotExcludeEachOther) {
    const QString folder = tests::newFolder();
    app::SingleInstance a(QStringLiteral("DERIVO.EXE"), folder);
    app::SingleInstance b(QStringLiteral("BASKA.EXE"), folder);
    EXPECT_TRUE(a.acquire());
    EXPECT_TRUE(b.acquire());
}

} // namespace
