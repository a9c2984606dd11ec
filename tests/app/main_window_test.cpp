/*
 * Drives the main menu window through its creation and activation steps over a demonstration
 * database, with a fixed clock and workstation settings written to the native settings store
 * before each start. The fixture's start() builds the window with three injected steps: system
 * definitions, version check and sign-in. Each step only records its call and returns a
 * configurable answer, so a test can steer the failed-open, refused-version and abandoned-sign-in
 * paths. Tests then read labels, side panels and the stored settings to see what creation, the
 * first and later activations, the close step and the shortcuts left behind. Settings must be
 * stored before start(), because creation already reads them.
 */
#include <app/main_window.h>
#include <app/side_bar.h>
#include <db/connection.h>
#include <support/database_fixture.h>
#include <support/test_paths.h>

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Opens the same user-scope native settings the window writes, so tests can read back what the
// close step or the year check stored; a new QSettings is returned on each call.
QSettings storedSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("TEZU"),
                     QStringLiteral("DERIVO"));
}

// The main window over a demonstration database that the workstation settings point at; the
// steps of windows outside the shell are counted stand-ins.
class MainWindow : public tests::DemoDatabaseTest {
  protected:
    void SetUp() override {
        tests::DemoDatabaseTest::SetUp();
        // With the clock fixed, the date, weekday and hour labels become predictable; the first
        // activation test expects "09:05" from this moment, with the seconds dropped.
        context->now = [] { return QDateTime(QDate(2027, 1, 1), QTime(9, 5, 42)); };
        // The database folder is the folder of the fixture's database file, so creation opens it;
        // later storeSettings calls write only the names they give and leave these others in
        // place.
        storeSettings(
            {{"VT", "1"}, {"YOL", QFileInfo(dbPath).absolutePath()}, {"YIL", "2026"}, {"USR", "AHMET"}});
    }
    void storeSettings(const std::map<QString, QString>& values) {
        for (const auto& [name, value] : values)
            registry->write(name, value);
        // Flushing here lets the window's own reading at creation see the values just written.
        registry->sync();
    }
    // Only the creation step runs here; each test calls activationStep itself, after changing
    // answers or the database as it needs.
    std::unique_ptr<app::TFRMMENU> start() {
        app::MainWindowSteps steps;
        // Modes are kept in call order: a failed open records 1, Ctrl+V records 2.
        steps.systemDefinitions = [this](int mode) {
            systemDefinitionModes.push_back(mode);
            return systemDefinitionsAnswer;
        };
        steps.versionCheck = [this] {
            ++versionChecks;
            return versionCheckAnswer;
        };
        steps.signIn = [this] {
            ++signIns;
            // Sign-in replaces the context's user name, which is how the signed-in test tells the
            // signed-in user apart from the one in the settings.
            context->userName = QStringLiteral("AYŞE");
            return signInAnswer;
        };
        auto w = std::make_unique<app::TFRMMENU>(*context, steps);
        w->creationStep();
        return w;
    }
    QString text(const app::TFRMMENU& w, const char* label) { return w.label(QLatin1String(label))->text(); }

    std::vector<int> systemDefinitionModes;
    // 0 is treated as a cancel and 1 as saved definitions by the failed-open tests below.
    int systemDefinitionsAnswer = 0;
    int versionChecks = 0;
    bool versionCheckAnswer = true;
    int signIns = 0;
    bool signInAnswer = true;
};

// The panel's fixed height leaves every shown command its full height, so that no caption is
// cut (the dot of "İ" in "İşyeri Tanımları" was lost).
void expectWholeButtons(QWidget& window, app::SidePanel& panel) {
    // Showing and processing events lets the layout give each button its real height before it is
    // compared with its size hint.
    window.show();
    QApplication::processEvents();
    for (QPushButton* b : panel.findChildren<QPushButton*>()) {
        // The header and hidden commands are skipped, since a hidden button is not laid out.
        if (b == panel.header() || !b->isVisibleTo(&panel)) continue;
        EXPECT_GE(b->height(), b->sizeHint().height()) << b->text().toStdString();
    }
}

// In the demonstration database sign-in is off, so the first activation runs the version check
// once, calls no sign-in and needs no system definitions because the database opened.
TEST_F(MainWindow, FirstActivationWithoutSignInShowsTheInstitutionAndTheDate) {
    auto w = start();
    w->activationStep();
    EXPECT_TRUE(w->firstActivationDone());
    EXPECT_EQ(signIns, 0);
    EXPECT_EQ(versionChecks, 1);
    EXPECT_TRUE(systemDefinitionModes.empty());
    EXPECT_EQ(text(*w, "KURUM"), QStringLiteral("ÖRNEK BELEDİYESİ"));
    EXPECT_EQ(text(*w, "LBLTARIH"), QStringLiteral("1-OCAK(1)-2027"));
    EXPECT_EQ(text(*w, "LBLGUN"), QStringLiteral("CUMA"));
    EXPECT_EQ(text(*w, "STSAAT"), "09:05");
    EXPECT_EQ(text(*w, "LBLYIL"), "2026");
    EXPECT_EQ(text(*w, "LUSR"), "AHMET") << "the last user from the settings";
    EXPECT_EQ(text(*w, "LVER"), "23.001");
    EXPECT_FALSE(w->label(QStringLiteral("LYDUR"))->isVisibleTo(w.get())) << "never shown at start-up";
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Tezu Yazılım - Ruhsat Programı"));
}

// Only VT and YOL are written here, so YIL stays "2026" from SetUp, yet the year label is empty:
// the year is shown only once a database is open, and the folder created here holds none.
TEST_F(MainWindow, StatusLineGivesTheVersionItsOwnCaptionAndShowsAnEmptyYearBeforeTheDatabaseOpens) {
    storeSettings({{"VT", "1"}, {"YOL", tests::newFolder(QStringLiteral("nodb"))}});
    auto w = start();
    w->show();
    QApplication::processEvents();
    const QLabel* yearCaption = w->label(QStringLiteral("LBLYILCAPTION"));
    const QLabel* year = w->label(QStringLiteral("LBLYIL"));
    const QLabel* versionCaption = w->label(QStringLiteral("LVERCAPTION"));
    const QLabel* version = w->label(QStringLiteral("LVER"));
    ASSERT_NE(versionCaption, nullptr);
    EXPECT_EQ(versionCaption->text(), QStringLiteral("Versiyon : "));
    EXPECT_EQ(year->text(), QString()) << "no database, no year";
    EXPECT_NE(year->frameShape(), QFrame::NoFrame) << "the empty year is visibly a box";
    EXPECT_GE(year->width(), year->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // In the line: "Çalışma Yılı : [    ]  Versiyon : 23.001".
    const auto x = [&](const QLabel* l) { return l->mapTo(w.get(), QPoint(0, 0)).x(); };
    // The x positions of the four labels, mapped into the window, must increase from left to right
    // in the order caption, year, caption, version.
    EXPECT_LT(x(yearCaption), x(year));
    EXPECT_LT(x(year), x(versionCaption));
    EXPECT_LT(x(versionCaption), x(version));
    EXPECT_EQ(version->text(), "23.001");
}

// The four-digit check runs during creation: the warning is already recorded after start(), and
// the clock's year replaces the bad value in the context, on the label and in the stored settings.
TEST_F(MainWindow, AWorkingYearThatIsNotFourDigitsIsRefusedAndTheDefaultUsed) {
    storeSettings({{"YIL", "abcd"}});
    auto w = start();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Dikkat! Çalışma Yılını Dört Rakamla Giriniz..")});
    EXPECT_EQ(context->settings.YIL, "2027") << "this year";
    EXPECT_EQ(text(*w, "LBLYIL"), "2027");
    EXPECT_EQ(storedSettings().value(QStringLiteral("YIL")).toString(), "2027");
}

// With sign-in off, the two user commands are hidden and the definitions body is 96 high, against
// 130 in the signed-in test below.
TEST_F(MainWindow, WithoutSignInTheTwoUserButtonsAreHiddenAndTheDefinitionsPanelIsShort) {
    auto w = start();
    w->activationStep();
    app::SidePanel* p = w->panel(QStringLiteral("TANIMLAR"));
    p->header()->click();
    EXPECT_TRUE(p->expanded());
    EXPECT_EQ(p->bodyHeight(), 96);
    expectWholeButtons(*w, *p);
    EXPECT_FALSE(p->command(QStringLiteral("Şifre Değiş"))->isVisibleTo(p));
    EXPECT_FALSE(p->command(QStringLiteral("Kullanıcı Tanımları"))->isVisibleTo(p));
    EXPECT_TRUE(p->command(QStringLiteral("Genel Tanımlar"))->isVisibleTo(p));
}

TEST_F(MainWindow, WithSignInTheUserSignsInAndTheButtonsShow) {
    // Setting UDUR to '1' in RTANIM turns sign-in on, so the first activation calls the sign-in
    // step.
    sql(QStringLiteral("UPDATE RTANIM SET UDUR='1'"));
    auto w = start();
    w->activationStep();
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(text(*w, "LUSR"), QStringLiteral("AYŞE"));
    app::SidePanel* p = w->panel(QStringLiteral("TANIMLAR"));
    p->header()->click();
    EXPECT_EQ(p->bodyHeight(), 130);
    expectWholeButtons(*w, *p);
    EXPECT_TRUE(p->command(QStringLiteral("Şifre Değiş"))->isVisibleTo(p));
    EXPECT_TRUE(p->command(QStringLiteral("Kullanıcı Tanımları"))->isVisibleTo(p));
}

// When sign-in returns false, the window goes through its close step: it is hidden, the connection
// is closed and BFORM is written, "2" for this shown window that is not maximized.
TEST_F(MainWindow, AbandonedSignInEndsTheProgramThroughTheCloseStep) {
    sql(QStringLiteral("UPDATE RTANIM SET UDUR='1'"));
    signInAnswer = false;
    auto w = start();
    w->show();
    w->activationStep();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->firstActivationDone());
    EXPECT_FALSE(context->connection.isOpen());
    EXPECT_EQ(storedSettings().value(QStringLiteral("BFORM")).toString(), "2")
        << "close step wrote the window state";
}

// Once the first activation is done, a later one only collapses open panels and runs no version
// check; rearmFirstActivation makes the next activation run the whole sequence again.
TEST_F(MainWindow, LaterActivationsOnlyCollapseThePanels) {
    auto w = start();
    w->activationStep();
    app::SidePanel* p = w->panel(QStringLiteral("RAPORLAR"));
    p->header()->click();
    ASSERT_TRUE(p->expanded());
    w->activationStep();
    EXPECT_FALSE(p->expanded());
    EXPECT_EQ(versionChecks, 1);
    w->rearmFirstActivation();
    w->activationStep();
    EXPECT_EQ(versionChecks, 2) << "re-armed: the whole sequence runs again";
}

// close() returns false, meaning the close event is refused: the window stays visible and the
// connection stays open.
TEST_F(MainWindow, CloseBoxDoesNothing) {
    auto w = start();
    w->show();
    w->activationStep();
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(context->connection.isOpen());
}

// BFORM "1" makes the first activation maximize the window; leaving through the exit panel writes
// the context's year, the window state and the user back. With no sign-in the user is the one from
// the settings.
TEST_F(MainWindow, ExitWritesYearWindowStateAndUserBack) {
    storeSettings({{"BFORM", "1"}});
    auto w = start();
    w->show();
    w->activationStep();
    EXPECT_TRUE(w->isMaximized());
    context->settings.YIL = QStringLiteral("2025");
    w->panel(QStringLiteral("ÇIKIŞ"))->header()->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(context->connection.isOpen());
    QSettings s = storedSettings();
    EXPECT_EQ(s.value(QStringLiteral("YIL")).toString(), "2025");
    EXPECT_EQ(s.value(QStringLiteral("BFORM")).toString(), "1");
    EXPECT_EQ(s.value(QStringLiteral("USR")).toString(), "AHMET");
}

// Any BFORM other than the values the window knows, here "3", leaves the window neither maximized
// nor minimized.
TEST_F(MainWindow, UnknownWindowStateLeavesTheWindowAsDesigned) {
    storeSettings({{"BFORM", "3"}});
    auto w = start();
    w->show();
    w->activationStep();
    EXPECT_FALSE(w->isMaximized());
    EXPECT_FALSE(w->isMinimized());
}

// A folder path that does not exist makes the open fail already at creation; the first activation
// then asks for system definitions in mode 1. A cancel answer (0) ends without the close step, so
// no version check runs and BFORM keeps its stored "1".
TEST_F(MainWindow, FailedOpenShowsTheSystemDefinitionsAndCancelEndsWithoutTheCloseStep) {
    storeSettings({{"YOL", tests::newFolder() + "/yok"}, {"BFORM", "1"}});
    auto w = start();
    EXPECT_TRUE(w->databaseOpenFailed());
    w->show();
    w->activationStep();
    EXPECT_EQ(systemDefinitionModes, std::vector<int>{1});
    EXPECT_TRUE(w->endedWithoutCloseStep());
    EXPECT_EQ(versionChecks, 0);
    EXPECT_EQ(storedSettings().value(QStringLiteral("BFORM")).toString(), "1") << "no close step ran";
}

// After a saved answer (1) the activation goes on as if the open had worked, so the test opens the
// connection itself before activating.
TEST_F(MainWindow, FailedOpenThenSavedDefinitionsGoesOn) {
    storeSettings({{"YOL", tests::newFolder() + "/yok"}});
    systemDefinitionsAnswer = 1;
    auto w = start();
    // The dialog's save connected the workstation; here the stand-in does it.
    context->connection.open(tests::ownDatabaseParams(dbPath));
    w->activationStep();
    EXPECT_TRUE(w->firstActivationDone());
    EXPECT_EQ(versionChecks, 1);
    EXPECT_EQ(text(*w, "KURUM"), QStringLiteral("ÖRNEK BELEDİYESİ"));
}

// A refused version check hides the window and leaves a stop mark, so the second activation does
// not ask again and the count stays at 1.
TEST_F(MainWindow, RefusedVersionCheckEndsTheProgram) {
    versionCheckAnswer = false;
    auto w = start();
    w->show();
    w->activationStep();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->firstActivationDone());
    w->activationStep();
    EXPECT_EQ(versionChecks, 1) << "the stop mark keeps later activations out";
}

// Dropping the ONYDUR column makes reading the institution fail during creation; the close step
// then runs, closing the connection and writing USR. The first activation opens the connection
// again and reports the missing column.
TEST_F(MainWindow, UnreadableInstitutionSettingsAtCreationCloseAndReopenTheConnection) {
    sql(QStringLiteral("ALTER TABLE RTANIM DROP ONYDUR"));
    auto w = start();
    EXPECT_FALSE(w->databaseOpenFailed());
    EXPECT_FALSE(context->connection.isOpen()) << "the close step ran once";
    EXPECT_EQ(storedSettings().value(QStringLiteral("USR")).toString(), "AHMET");
    w->activationStep();
    EXPECT_TRUE(context->connection.isOpen()) << "opened again at the first activation";
    EXPECT_TRUE(messages.last().contains(QStringLiteral("ONYDUR"))) << "the missing column is reported then";
}

// A side-bar command with no window attached does nothing and shows no message; after setCommand
// attaches a handler, the same click runs it once.
TEST_F(MainWindow, SideBarEntryWithoutItsWindowDoesNothingVisible) {
    auto w = start();
    w->activationStep();
    app::SidePanel* p = w->panel(QStringLiteral("DERIVO İŞLEMLERİ"));
    p->header()->click();
    p->command(QStringLiteral("Sicil Kayıtları"))->click();
    EXPECT_TRUE(messages.empty());
    int opened = 0;
    w->setCommand(QStringLiteral("Sicil Kayıtları"), [&] { ++opened; });
    p->command(QStringLiteral("Sicil Kayıtları"))->click();
    EXPECT_EQ(opened, 1);
}

// The window must be exposed and active for the key click to reach its shortcut; Ctrl+V asks for
// system definitions in mode 2 and then shows LYDUR, since the stored year differs from the
// clock's year.
TEST_F(MainWindow, CtrlVOpensTheSystemDefinitionsInMaintenanceMode) {
    auto w = start();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activationStep();
    w->activateWindow();
    QTest::keyClick(w.get(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(systemDefinitionModes, std::vector<int>{2});
    EXPECT_TRUE(w->label(QStringLiteral("LYDUR"))->isVisibleTo(w.get()))
        << "working year 2026 differs from 2027";
}

// One row of the year table: the year typed into general definitions, whether the connection is
// opened again, and whether the LYDUR warning is shown.
struct YearCase {
    const char* typed;
    bool reconnects;
    bool warning; // LYDUR: the working year differs from 2027
};

class AfterGeneralDefinitions : public MainWindow, public ::testing::WithParamInterface<YearCase> {};

TEST_P(AfterGeneralDefinitions, ReconnectOnlyForAnotherYearAndReadTheInstitutionAndLogoAgain) {
    const YearCase& c = GetParam();
    auto w = start();
    w->activationStep();
    // The demonstration database starts without a logo, so the logo size checked at the end can
    // only come from reading the database again.
    ASSERT_TRUE(context->logo.isNull());
    QByteArray logo;
    QBuffer buffer(&logo);
    buffer.open(QIODevice::WriteOnly);
    QImage(12, 9, QImage::Format_RGB32).save(&buffer, "BMP");
    sql(QStringLiteral("UPDATE RTANIM SET KURUM='YENİ BELEDİYE', LOGO=:LO"), {logo});
    // A transaction left open shows whether the connection was opened again.
    context->connection.begin();
    w->afterGeneralDefinitions(QString::fromLatin1(c.typed));
    EXPECT_EQ(context->connection.inTransaction(), !c.reconnects);
    EXPECT_TRUE(context->connection.isOpen());
    // Rolling back here keeps the transaction left open by the probe from outlasting the test.
    if (context->connection.inTransaction()) context->connection.rollback();
    EXPECT_EQ(context->settings.YIL, QString::fromLatin1(c.typed));
    // The stored year changes only when the typed year causes a reconnect; otherwise the settings
    // keep "2026" from SetUp.
    EXPECT_EQ(storedSettings().value(QStringLiteral("YIL")).toString(), c.reconnects ? c.typed : "2026");
    EXPECT_EQ(text(*w, "LBLYIL"), QString::fromLatin1(c.typed));
    EXPECT_EQ(w->label(QStringLiteral("LYDUR"))->isVisibleTo(w.get()), c.warning);
    EXPECT_EQ(text(*w, "KURUM"), QStringLiteral("YENİ BELEDİYE"));
    EXPECT_EQ(context->logo.size(), QSize(12, 9));
}

// "2026" equals the stored year (no reconnect, no warning), "2025" is another year that also
// differs from the clock's year (reconnect and warning), and "2027" is the clock's year
// (reconnect, no warning).
INSTANTIATE_TEST_SUITE_P(Cases, AfterGeneralDefinitions,
                         ::testing::Values(YearCase{"2026", false, false}, YearCase{"2025", true, true},
                                           YearCase{"2027", true, false}));

} // namespace

namespace {

TEST_F(MainWindow, CtrlIRunsTheMonitoringLog) {
    auto w = start();
    int opened = 0;
    w->setCommand(QStringLiteral("İzleme"), [&] { ++opened; });
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    w->activationStep();
    w->activateWindow();
    QTest::keyClick(w.get(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
}

} // namespace
