/*
 * Drives the system settings dialog TFRMSYSTEM over a test database and checks what it shows,
 * derives and saves. The fixture writes YIL, YOL, LCNNO and VT to the registry before each test,
 * and `open` builds and shows a dialog in a given mode. Saved values are checked through `stored`,
 * which reads the TEZU/DERIVO native settings, while messages, the shared connection and `context`
 * show the other effects. Mode 1 behaves as first run (new-database button, reason label, type
 * list always enabled) and mode 2 as later maintenance.
 */
#include <app/system_dialog.h>
#include <db/connection.h>
#include <support/database_fixture.h>
#include <support/test_paths.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Builds a fresh QSettings object on each call, so it reads what is stored at that moment rather
// than a cached value.
QString stored(const char* name) {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("TEZU"),
                     QStringLiteral("DERIVO"))
        .value(QLatin1String(name))
        .toString();
}

class SystemDialog : public tests::DatabaseTest {
  protected:
    void SetUp() override {
        tests::DatabaseTest::SetUp();
        folder = tests::newFolder(QStringLiteral("sys"));
        registry->write(QStringLiteral("YIL"), QStringLiteral("2026"));
        registry->write(QStringLiteral("YOL"), folder);
        registry->write(QStringLiteral("LCNNO"), QStringLiteral("4711"));
        registry->write(QStringLiteral("VT"), QStringLiteral("2"));
        // Syncs so the values are on disk before the dialog reads them.
        registry->sync();
    }
    // The caller owns the shown dialog; the mode integer is cast straight to the dialog's Mode
    // enum.
    std::unique_ptr<app::TFRMSYSTEM> open(int mode) {
        auto d = std::make_unique<app::TFRMSYSTEM>(*context);
        d->setMode(app::TFRMSYSTEM::Mode(mode));
        d->show();
        return d;
    }
    QString folder;
};

TEST_F(SystemDialog, ShowsTheStoredValuesAndDerivesTheFileName) {
    auto d = open(2);
    EXPECT_EQ(d->yearField()->text(), "2026");
    EXPECT_EQ(d->folderField()->text(), folder);
    EXPECT_EQ(d->installationField()->text(), "4711");
    EXPECT_TRUE(d->installationField()->isReadOnly());
    // The name is derived from the year field: year 2026 gives MXV2026.GDB, and editing the year
    // to 2024 changes it at once to MXV2024.GDB.
    EXPECT_EQ(d->fileName(), "MXV2026.GDB");
    EXPECT_EQ(d->fullPath(), folder + "/MXV2026.GDB");
    d->yearField()->setText(QStringLiteral("2024"));
    EXPECT_EQ(d->fileName(), "MXV2024.GDB");
}

TEST_F(SystemDialog, AYearThatIsNotFourDigitsIsRefusedOnSave) {
    registry->write(QStringLiteral("YIL"), QStringLiteral("-999"));
    registry->sync();
    // A stored year of -999 is not four digits, so the dialog must fall back to the year the
    // context is using.
    context->settings.YIL = QStringLiteral("2026");
    auto d = open(2);
    EXPECT_EQ(d->yearField()->text(), "2026") << "the stored year is refused, the one in use offered";
    d->yearField()->setText(QStringLiteral("20"));
    d->save();
    // Saving "20" gives exactly one warning, keeps the dialog open and leaves the stored year
    // untouched.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Dikkat! Çalışma Yılını Dört Rakamla Giriniz..")});
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(registry->read(QStringLiteral("YIL")), "-999") << "nothing written";
}

TEST_F(SystemDialog, NewDatabasePickerStartsInAFolderThatExists) {
    const QString program = tests::newFolder(QStringLiteral("program"));
    context->currentFolder = program;
    auto d = open(1);
    // The field names a folder that does not exist, so the proposal falls back to a DATA folder
    // under the program folder, created so that a picker can open it.
    d->folderField()->setText(program + QStringLiteral("/YOK/DATA"));
    const QString proposed = d->proposedNewDatabaseFolder();
    EXPECT_EQ(QDir(proposed).absolutePath(), QDir(program + QStringLiteral("/DATA")).absolutePath());
    EXPECT_TRUE(QDir(proposed).exists()) << "made, so that the picker can choose it";
    d->folderField()->setText(folder);
    EXPECT_EQ(d->proposedNewDatabaseFolder(), folder) << "an existing folder field is proposed as it is";
}

TEST_F(SystemDialog, DatabaseTypesDecideFileNameAndFolderField) {
    auto d = open(2);
    // Each case is type index, expected file name, expected full path and whether the folder field
    // is visible; index 2 uses a fixed name that serves as the whole path.
    const std::vector<std::tuple<int, QString, QString, bool>> cases{
        {0, "MXV2026.GDB", folder + "/MXV2026.GDB", true},
        {1, "", "", false},
        {2, "TEZUMXV", "TEZUMXV", false},
        {3, "", "", false},
    };
    for (const auto& [index, file, path, folderShown] : cases) {
        d->typeList()->setCurrentIndex(index);
        EXPECT_EQ(d->fileName(), file) << index;
        EXPECT_EQ(d->fullPath(), path) << index;
        EXPECT_EQ(d->folderField()->isVisible(), folderShown) << index;
    }
}

// The type list is enabled for user TEZU in any mode, or for any user in mode 1.
TEST_F(SystemDialog, TypeListOnlyForTheServiceUserOrOnFirstRun) {
    context->userName = QStringLiteral("AHMET");
    EXPECT_FALSE(open(2)->typeList()->isEnabled());
    EXPECT_TRUE(open(1)->typeList()->isEnabled());
    context->userName = QStringLiteral("TEZU");
    EXPECT_TRUE(open(2)->typeList()->isEnabled());
}

TEST_F(SystemDialog, BrowsedFileGivesFolderAndYear) {
    auto d = open(2);
    // A browsed file path is split into folder and year: /veri/belediye/MXV2024.GDB gives folder
    // /veri/belediye and year 2024.
    d->applyBrowsedFile(QStringLiteral("/veri/belediye/MXV2024.GDB"));
    EXPECT_EQ(d->folderField()->text(), "/veri/belediye");
    EXPECT_EQ(d->yearField()->text(), "2024");
    EXPECT_EQ(d->fullPath(), "/veri/belediye/MXV2024.GDB");
}

// The folder is checked before the file, so a missing folder is reported first; both failures keep
// the dialog open and VT stays "2".
TEST_F(SystemDialog, MissingFolderOrFileIsReportedAndNothingIsSaved) {
    auto d = open(2);
    d->folderField()->setText(folder + "/yok");
    d->save();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Veritabanı Yolu Bulunamadı..!"));
    d->folderField()->setText(folder);
    d->save();
    EXPECT_EQ(messages.last(), QStringLiteral("DİKKAT! Veritabanı Dosyası Bulunamadı..!"));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(stored("VT"), "2");
}

TEST_F(SystemDialog, RefusedTestConnectionShowsTheErrorAndStays) {
    // A file that is not a database makes the connection test fail after the file-existence check
    // passes.
    QFile junk(folder + "/MXV2026.GDB");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("çöp");
    junk.close();
    auto d = open(2);
    d->save();
    // Exactly one message: the heading followed by the connection error's own text.
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Veritabanı Tanımlarında Hata Var")));
    EXPECT_GT(messages.last().size(), QStringLiteral("Veritabanı Tanımlarında Hata Var").size())
        << "with the error's own text";
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->saved());
    EXPECT_EQ(stored("VT"), "2");
}

// With a host set, a folder that does not exist locally passes the path checks and the save fails
// only at the connection test.
TEST_F(SystemDialog, WithAHostTheFolderIsNotCheckedLocally) {
    auto d = open(2);
    d->folderField()->setText(QStringLiteral("/sunucudaki/klasor"));
    d->hostField()->setText(QStringLiteral("127.0.0.1/1"));
    d->save();
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("Veritabanı Tanımlarında Hata Var")));
}

TEST_F(SystemDialog, SavedInterBaseConnectsAndWritesTheValues) {
    // A copy of the test database under the name year 2025 derives, so the connection test can
    // succeed.
    ASSERT_TRUE(QFile::copy(dbPath, folder + "/MXV2025.GDB"));
    auto d = open(2);
    d->yearField()->setText(QStringLiteral("2025"));
    d->save();
    EXPECT_TRUE(messages.empty()) << messages.last().toStdString();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(d->saved());
    EXPECT_EQ(connection->params().databaseName, folder + "/MXV2025.GDB");
    EXPECT_EQ(connection->params().password, "4711MXV");
    EXPECT_TRUE(connection->isOpen());
    // Saving type index 0 stores VT "1", and the new year reaches the running context as well as
    // the settings.
    EXPECT_EQ(stored("VT"), "1");
    EXPECT_EQ(stored("YIL"), "2025");
    EXPECT_EQ(stored("YOL"), folder);
    EXPECT_EQ(context->settings.YIL, "2025");
}

TEST_F(SystemDialog, OtherTypesAreSavedWithoutATest) {
    auto d = open(2);
    d->typeList()->setCurrentIndex(2);
    d->save();
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(d->saved());
    // Type index 2 is saved without a connection test and stores VT "3".
    EXPECT_EQ(stored("VT"), "3");
}

TEST_F(SystemDialog, CancelLeavesEverythingAsItWas) {
    auto d = open(1);
    d->folderField()->setText(QStringLiteral("/baska"));
    d->cancel();
    EXPECT_FALSE(d->saved());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(stored("YOL"), folder);
}

TEST_F(SystemDialog, CloseBoxIsRefused) {
    auto d = open(1);
    // close() returning false means the dialog refused the close event.
    EXPECT_FALSE(d->close());
    EXPECT_TRUE(d->isVisible());
}

TEST_F(SystemDialog, FirstRunOffersANewDatabaseAndTellsWhyTheOldOneDidNotOpen) {
    // The open error kept in the context is what the first-run reason label must quote.
    context->lastOpenError = QStringLiteral("I/O error during \"open\" operation");
    auto maintenance = open(2);
    EXPECT_FALSE(maintenance->newDatabaseButton()->isVisible());
    EXPECT_FALSE(maintenance->reasonLabel()->isVisible());
    auto firstRun = open(1);
    EXPECT_TRUE(firstRun->newDatabaseButton()->isVisible());
    EXPECT_TRUE(firstRun->reasonLabel()->isVisible());
    EXPECT_TRUE(firstRun->reasonLabel()->text().contains(context->lastOpenError));
}

// A new DERIVO.GDB is made in the target folder, SRV is cleared, VT is set to "1" and the shared
// connection is reopened on the new file.
TEST_F(SystemDialog, NewDatabaseIsCreatedAndTheWorkstationSwitchedToIt) {
    auto d = open(1);
    const QString target = tests::newFolder(QStringLiteral("yeni"));
    d->createNewDatabase(target);
    EXPECT_TRUE(QFileInfo::exists(target + "/DERIVO.GDB"));
    EXPECT_TRUE(d->saved());
    EXPECT_EQ(stored("VT"), "1");
    EXPECT_EQ(stored("SRV"), "");
    EXPECT_EQ(stored("YOL"), target);
    EXPECT_EQ(connection->params().databaseName, target + "/DERIVO.GDB");
    EXPECT_TRUE(connection->isOpen());
    EXPECT_EQ(context->settings.databaseName(), target + "/DERIVO.GDB")
        << "the next start opens the same file";
}

TEST_F(SystemDialog, NewDatabaseNeverOverwritesAnExistingFile) {
    // The target is the folder that already holds the test database, so creation there must be
    // refused with a warning and leave the file's size unchanged.
    const QString target = QFileInfo(dbPath).absolutePath();
    const qint64 size = QFileInfo(dbPath).size();
    auto d = open(1);
    d->createNewDatabase(target);
    EXPECT_TRUE(messages.last().startsWith(QStringLiteral("DİKKAT!")));
    EXPECT_EQ(QFileInfo(dbPath).size(), size);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(stored("VT"), "2");
}

} // namespace
