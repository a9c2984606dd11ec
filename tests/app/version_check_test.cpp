/*
 * Checks VERKONT, which compares the database's stored version in RTANIM with the program and
 * decides whether the program may go on. A current database passes silently; a newer one gives a
 * warning and triggers the update callback; an older one is backed up and upgraded step by step,
 * reporting each step, and the start still ends. The fixtures count callback calls in `updates`.
 * The main-window fixture puts the same check into TFRMMENU's activation and tests how activation
 * reacts to each outcome.
 */
#include <app/main_window.h>
#include <app/upgrade_progress.h>
#include <app/version_check.h>
#include <db/connection.h>
#include <db/db_error.h>
#include <db/statements.h>
#include <support/database_fixture.h>
#include <support/legacy_database.h>

#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

class VersionCheck : public tests::DatabaseTest {
  protected:
    // The null argument is passed as VERKONT's second parameter; the lambda counts how often an
    // update is offered.
    bool check() {
        return app::VERKONT(*context, nullptr, [this] { ++updates; });
    }
    // Reopens the shared connection on a copy of the database as it was before the given upgrade
    // step.
    void openLegacyBefore(int step) {
        connection->open(tests::ownDatabaseParams(tests::legacyDatabaseBefore(step)));
    }
    int updates = 0;
};

TEST_F(VersionCheck, CurrentDatabaseGoesOnSilently) {
    EXPECT_TRUE(check());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(updates, 0);
}

// VER 23.002 counts as newer than the program, so the check fails, warns once and offers the
// update once.
TEST_F(VersionCheck, NewerDatabaseWarnsOffersTheUpdateAndEnds) {
    sql(QStringLiteral("UPDATE RTANIM SET VER='23.002'"));
    EXPECT_FALSE(check());
    EXPECT_EQ(messages.texts(), QStringList{"DİKKAT! Program Versiyonu Eski Olduğundan Çalışamazsınız.."});
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Warning);
    EXPECT_EQ(updates, 1);
}

TEST_F(VersionCheck, OlderDatabaseIsUpgradedWithOneMessagePerStepAndEnds) {
    // Starting before step 20002, every later step must run in order and the check still returns
    // false for this start.
    openLegacyBefore(20002);
    EXPECT_FALSE(check());
    // First where the backup went, then one message per step.
    QStringList texts = messages.texts();
    ASSERT_FALSE(texts.isEmpty());
    const QString backupLine = texts.takeFirst();
    const QString prefix = QStringLiteral("Güncellemeden önce veritabanının yedeği alındı:\n");
    ASSERT_TRUE(backupLine.startsWith(prefix)) << backupLine.toStdString();
    // The backup's path follows the prefix, and the file must exist next to the upgraded database.
    const QFileInfo backup(backupLine.mid(prefix.size()));
    EXPECT_TRUE(backup.isFile());
    EXPECT_EQ(backup.absolutePath(), QFileInfo(connection->params().databaseName).absolutePath());
    EXPECT_EQ(texts,
              (QStringList{"20.002 Güncellemesi Başarıyla Yapıldı.", "20.003 Güncellemesi Başarıyla Yapıldı.",
                           "21.001 Güncellemesi Başarıyla Yapıldı.", "21.002 Güncellemesi Başarıyla Yapıldı.",
                           "23.001 Güncellemesi Başarıyla Yapıldı."}));
    for (const auto& e : messages.entries())
        EXPECT_EQ(e.kind, ui::MessageService::Kind::Information);
    // An upgrade offers no program update, and the stored version ends at 23.001.
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VER FROM RTANIM")).toString(), "23.001");
    messages.clear();
    // After the upgrade the same database counts as current, so a second check passes with no
    // messages.
    EXPECT_TRUE(check()) << "the next start goes on";
    EXPECT_TRUE(messages.empty());
}

TEST(UpgradeProgressWindow, ShowsTheRunningStepAndPassesMessagesOn) {
    tests::RecordingMessages messages;
    app::UpgradeProgress progress(messages);
    // The window stays hidden until the first step starts, then shows the latest step and counts
    // every step started.
    EXPECT_FALSE(progress.isVisible());
    progress.stepStarted(QStringLiteral("18.002"));
    EXPECT_TRUE(progress.isVisible());
    progress.stepStarted(QStringLiteral("18.003"));
    EXPECT_EQ(progress.stepText(), QStringLiteral("Güncelleme: 18.003"));
    EXPECT_EQ(progress.stepsStarted(), 2);
    progress.warn(QStringLiteral("Dikkat !! 18.003 Güncellemesi Yapılamadı"));
    // Warnings are passed on unchanged to the message service given to the window.
    EXPECT_EQ(messages.last(), QStringLiteral("Dikkat !! 18.003 Güncellemesi Yapılamadı"));
}

// The main window over databases at other versions, with the program's own version check.
class MainWindowVersionCheck : public tests::DatabaseTest {
  protected:
    // Points the registry at the test database with VT "1", swaps in the counting version check
    // and runs only the creation step, leaving activation to the test.
    std::unique_ptr<app::TFRMMENU> start() {
        registry->write(QStringLiteral("VT"), QStringLiteral("1"));
        registry->write(QStringLiteral("YOL"), QFileInfo(dbPath).absolutePath());
        registry->sync();
        app::MainWindowSteps steps;
        steps.versionCheck = [this] { return app::VERKONT(*context, nullptr, [this] { ++updates; }); };
        auto w = std::make_unique<app::TFRMMENU>(*context, steps);
        w->creationStep();
        return w;
    }
    int updates = 0;
};

TEST_F(MainWindowVersionCheck, NewerDatabaseClosesTheMainWindowAndStopsActivation) {
    sql(QStringLiteral("UPDATE RTANIM SET VER='24.000'"));
    auto w = start();
    w->show();
    // The version check runs during activation: a newer database offers the update, allows closing
    // and hides the window.
    w->activationStep();
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(w->closePermission());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->firstActivationDone());
    messages.clear();
    // A second activation must show nothing, because activation was stopped, not left pending.
    w->activationStep();
    EXPECT_TRUE(messages.empty()) << "the stop mark keeps activation from running again";
}

TEST_F(MainWindowVersionCheck, UnreadableVersionShowsTheErrorAndTheNextActivationTriesAgain) {
    // Renaming the column makes the stored version unreadable, which must give one error and keep
    // the window open.
    sql(QStringLiteral("ALTER TABLE RTANIM ALTER VER TO VER_OLD"));
    auto w = start();
    w->show();
    w->activationStep();
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries().front().kind, ui::MessageService::Kind::Error);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->firstActivationDone());

    // With the column restored, the next activation runs the check again and completes.
    sql(QStringLiteral("ALTER TABLE RTANIM ALTER VER_OLD TO VER"));
    messages.clear();
    w->activationStep();
    EXPECT_TRUE(w->firstActivationDone());
    EXPECT_TRUE(messages.empty());
}

} // namespace
