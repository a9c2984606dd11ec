/*
 * Tests that the main window's commands and the licence list open the right modal work windows
 * over a demonstration database. The fixture writes registry values, turns sign-in on, builds the
 * main window, runs its creation step and then builds the program's windows on top of it. Each
 * check runs a trigger that blocks in a modal loop. A 5 ms timer, started before the trigger,
 * finds the window that came up, records its title (or its class name when the title is empty) and
 * closes it so the trigger returns. Tests that reach nested windows chain several such timers,
 * each acting only on the window type it expects.
 */
#include <app/main_window.h>
#include <app/program_windows.h>
#include <holiday/holiday_form.h>
#include <reports/licence_list.h>
#include <support/database_fixture.h>
#include <ui/window_registry.h>
#include <ui/work_dialog.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using namespace ui::captions;

// The main window with the program's own work windows over a demonstration database.
class MainWindowCaptions : public tests::DemoDatabaseTest {
  protected:
    void SetUp() override {
        tests::DemoDatabaseTest::SetUp();
        // YOL is set to the folder holding the test database; the other values are written as they
        // stand.
        for (const auto& [name, value] : std::map<QString, QString>{
                 {"VT", "1"}, {"YOL", QFileInfo(dbPath).absolutePath()}, {"YIL", "2026"}, {"USR", "TEZU"}})
            registry->write(name, value);
        // Flushed before the window is built, so the window can read the values just written.
        registry->sync();
        // Sign-in on, nobody signed in: the sign-in related windows open with every command.
        sql(QStringLiteral("UPDATE RTANIM SET UDUR='1'"));
        window = std::make_unique<app::TFRMMENU>(*context, app::MainWindowSteps{});
        // The assertion that follows checks that, after the creation step, the context sees
        // sign-in as required, matching the UDUR='1' written above.
        window->creationStep();
        ASSERT_TRUE(context->institution.signInRequired());
        // A program end asked for by an earlier test would end every modal window at once.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        // exec() returns once the zero-delay quit fires. A quit left pending by an earlier test is
        // used up here rather than inside a later modal loop.
        QCoreApplication::exec();
        windows = std::make_unique<app::ProgramWindows>(*context, *window);
    }
    void TearDown() override {
        // The program windows hold a reference to the main window, so they are destroyed first.
        windows.reset();
        window.reset();
        tests::DemoDatabaseTest::TearDown();
    }

    // Runs `trigger` and returns the object name or title of the modal window it opened, closing
    // that window again; empty when nothing opened.
    QString modalOpenedBy(const std::function<void()>& trigger) {
        QString opened;
        QTimer poll;
        poll.setInterval(5);
        // Prefers Qt's active modal widget. Otherwise it takes any visible modal top-level, which
        // also catches a modal window that is shown but not yet active.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (!modal && w->isVisible() && w->isModal()) modal = w;
            // Nothing modal yet: the next tick tries again.
            if (!modal) return;
            // Untitled windows are reported by class name, so the result is non-empty whenever a
            // window opened.
            opened = modal->windowTitle().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                    : modal->windowTitle();
            // WorkDialog windows are ended through closeWith(0); other widgets through close().
            if (auto* d = qobject_cast<ui::WorkDialog*>(modal))
                d->closeWith(0);
            else
                modal->close();
        });
        // Started before the trigger so that it fires inside the modal loop the trigger enters. If
        // several windows open in turn, the last one seen is returned.
        poll.start();
        trigger();
        poll.stop();
        return opened;
    }

    std::unique_ptr<app::TFRMMENU> window;
    std::unique_ptr<app::ProgramWindows> windows;
};

// Captions whose windows come with later parts of the program: their buttons stay off.
const QStringList kNotYetBuilt = {};

// Every command of every side-bar panel must have a button. A caption on kNotYetBuilt must be
// disabled and unregistered; any other caption must be enabled and open a modal window when
// clicked.
TEST_F(MainWindowCaptions, EveryCaptionOfTheSideBarOpensAWindowOrIsOff) {
    for (const auto& [panel, commands] : ui::sideBar()) {
        for (const QString& caption : commands) {
            SCOPED_TRACE(caption.toStdString());
            QPushButton* button = window->commandButton(caption);
            ASSERT_NE(button, nullptr);
            if (kNotYetBuilt.contains(caption)) {
                EXPECT_FALSE(window->windows().has(caption))
                    << "built now: take it off the list of windows to come";
                EXPECT_FALSE(button->isEnabled()) << "a caption without its window is off, not silent";
                continue;
            }
            ASSERT_TRUE(button->isEnabled());
            // The click blocks in the opened window's modal loop until the poll closes it.
            EXPECT_FALSE(modalOpenedBy([button] { button->click(); }).isEmpty());
        }
    }
}

TEST_F(MainWindowCaptions, LeavingTheLicenceReportRunsTheFirstActivationAgain) {
    // Runs the first activation, so the flag starts set before the two reports are opened.
    window->activationStep();
    ASSERT_TRUE(window->firstActivationDone());
    EXPECT_EQ(modalOpenedBy([this] { window->windows().open(kLicenceSummary); }),
              QStringLiteral("RAPORLAR (İŞ AÇMA İCMALİ)"));
    EXPECT_TRUE(window->firstActivationDone()) << "the summary leaves the main window as it was";
    EXPECT_EQ(modalOpenedBy([this] { window->windows().open(kLicenceReport); }),
              QStringLiteral("RAPORLAR (İŞ AÇMA LİSTESİ)"));
    EXPECT_FALSE(window->firstActivationDone()) << "the next activation runs the whole sequence";
}

TEST_F(MainWindowCaptions, HiddenEntriesOfTheSubsystemsOpenTheirWindows) {
    // These captions are opened through the registry by name, with no side-bar button involved.
    EXPECT_EQ(modalOpenedBy([this] { window->windows().open(kMonitoring); }),
              QStringLiteral("KULLANICI  İZLEME"));
    EXPECT_EQ(modalOpenedBy([this] { window->windows().open(kMaintenance); }),
              QStringLiteral("DOSYA KONTROL"));
    EXPECT_EQ(modalOpenedBy([this] { window->windows().open(kSupportMail); }),
              QStringLiteral("İSTEK ve ŞİKAYET KUTUSU"));
}

// "Ekle (F2)" > "Petrol İşletmesi" of the licence list opens the petrol-station window; its
// holder pick (the sicil search) opens over it.
TEST_F(MainWindowCaptions, LicenceListAddsAPetrolStationInItsOwnWindow) {
    QStringList opened;
    bool added = false;
    QTimer poll;
    poll.setInterval(5);
    // One timer serves every modal window. The first time the list comes up it is recorded and
    // asked to add a petrol station; any other window is recorded and closed. When the list is on
    // top again with added already set, it is closed, which lets open() return.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* modal = qobject_cast<ui::WorkDialog*>(QApplication::activeModalWidget());
        if (!modal) return;
        if (auto* list = qobject_cast<reports::TFRMISACLST*>(modal)) {
            if (added) return list->closeWith(0);
            added = true;
            opened << list->windowTitle();
            // Queued with the list as context, so the timer slot returns before addPetrol starts
            // its own modal loop.
            QTimer::singleShot(0, list, [list] { list->addPetrol(); });
            return;
        }
        opened << (modal->windowTitle().isEmpty() ? QString::fromLatin1(modal->metaObject()->className())
                                                  : modal->windowTitle());
        modal->closeWith(0);
    });
    poll.start();
    window->windows().open(kLicences);
    poll.stop();
    EXPECT_TRUE(opened.contains(QStringLiteral("PETROL AÇMA VE ÇALIŞMA RUHSATI")))
        << opened.join('|').toStdString();
    // The petrol entry must not open the general workplace window.
    EXPECT_FALSE(opened.contains(QStringLiteral("İŞYERİ AÇMA VE ÇALIŞMA RUHSATI")));
}

// The licence list's context-menu entry opens the holiday licence window in new mode for the
// chosen licence.
TEST_F(MainWindowCaptions, LicenceListOpensAHolidayLicenceForItsRow) {
    QString opened;
    QTimer inList, inHoliday;
    inList.setInterval(5);
    inHoliday.setInterval(5);
    // Second timer: records the holiday form's title and its ADSOY panel text, joined by '|', then
    // closes the form. Once something has been recorded, it closes the list as well.
    QObject::connect(&inHoliday, &QTimer::timeout, [&] {
        if (auto* form = qobject_cast<holiday::TFRMTATILBIL*>(QApplication::activeModalWidget())) {
            opened =
                form->windowTitle() + QLatin1Char('|') + form->panelLabel(QStringLiteral("ADSOY"))->text();
            form->closeWith(0);
        } else if (auto* list = qobject_cast<reports::TFRMISACLST*>(QApplication::activeModalWidget())) {
            if (!opened.isEmpty()) list->closeWith(0);
        }
    });
    // First timer: waits for the list, hands over to the second timer, moves to row 5 and triggers
    // the first grid-menu action. That action opens the holiday form while this slot is still
    // running.
    QObject::connect(&inList, &QTimer::timeout, [&] {
        auto* list = qobject_cast<reports::TFRMISACLST*>(QApplication::activeModalWidget());
        if (!list) return;
        // Stopped before trigger(), because trigger() blocks in the form's modal loop, where this
        // timer would otherwise fire again.
        inList.stop();
        inHoliday.start();
        ASSERT_TRUE(list->locate(5));
        list->gridMenu()->actions().value(0)->trigger();
    });
    inList.start();
    window->windows().open(kLicences);
    // Expected value: the form's title and the row's holder name, joined by '|'.
    EXPECT_EQ(opened, QStringLiteral("TATİL GÜNLERİ ÇALIŞMA RUHSATI  RUHSATI|GÖKHAN KOÇ"));
}

} // namespace
