/*
 * Checks how workstation settings in the native settings store become a database name, password
 * and character set, and how db::IBASEAC opens a connection from them. Each test first calls
 * store, which empties the store and writes the given name/value pairs through db::RegistryKey. A
 * new key then reads them back. The Naming suite traces the derivation case by case. The other
 * tests check that refused or missing values are replaced by defaults and written back, that
 * one-character settings are cut to their first character, and that failed opens only set the
 * failure mark.
 */
#include <db/connection.h>
#include <db/ibaseac.h>
#include <db/workstation_settings.h>
#include <support/database_fixture.h>
#include <support/test_paths.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

using Values = std::map<QString, QString>;
// Fixes the current date, so the default working year is the year of this date and not of the
// machine clock. Every defaulted year in the cases below is this year.
const QDate kToday(2026, 12, 8);
// Passed as the default folder. The fresh-workstation case expects it to be used when YOL is
// absent.
const QString kFolder = QStringLiteral("/srv/belediye/DATA");

// freshSettingsStore runs first so that values from an earlier test cannot leak in. sync flushes
// the writes before another RegistryKey reads them.
void store(const Values& values) {
    tests::freshSettingsStore();
    db::RegistryKey key;
    for (const auto& [name, value] : values)
        key.write(name, value);
    key.sync();
}

// One row of expectations. what only labels the case, since the suite names its tests by index.
struct NamingCase {
    const char* what;
    Values stored;
    QString databaseName;
    QString password;
    QString characterSet;
};

class Naming : public ::testing::TestWithParam<NamingCase> {};

// The read goes through a new key made after store, so the values come from the persisted store
// and not from the writing key.
TEST_P(Naming, DerivesDatabaseNamePasswordAndCharacterSet) {
    const NamingCase& c = GetParam();
    store(c.stored);
    db::RegistryKey key;
    const db::WorkstationSettings s = db::readWorkstationSettings(key, kToday, kFolder);
    EXPECT_EQ(s.databaseName(), c.databaseName);
    EXPECT_EQ(s.password(), c.password);
    EXPECT_EQ(s.characterSet(), c.characterSet);
}

// The cases show the rule. VT 1 or 3 selects the own database file in YOL, prefixed by SRV and a
// colon when a server is stored, with the WIN1254 character set; VTSIFRE replaces its password. VT
// 2, 24 or absent selects the revenue database instead: base name from TSIC, four-character year,
// .GDB, no character set, and a password of LCNNO followed by the base name. Example: TSIC 0, YIL
// 2025, YOL /d, LCNNO 4711 give /d/WQE2025.GDB and the password 4711 plus WQE. An unknown TSIC
// leaves the base empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, Naming,
    ::testing::Values(
        NamingCase{
            "fresh workstation: revenue database of this year, MXV", {}, kFolder + "/MXV2026.GDB", "MXV", ""},
        NamingCase{"own database through a server",
                   {{"VT", "1"}, {"SRV", "dbhost"}, {"YOL", "C:\\DATA"}},
                   "dbhost:C:\\DATA\\DERIVO.GDB",
                   "MERV",
                   "WIN1254"},
        NamingCase{
            "own local database", {{"VT", "1"}, {"YOL", "/data"}}, "/data/DERIVO.GDB", "MERV", "WIN1254"},
        NamingCase{"an installation's own server password and a server port",
                   {{"VT", "1"}, {"SRV", "ofis/3051"}, {"YOL", "/srv/derivo"}, {"VTSIFRE", "Gizli-12"}},
                   "ofis/3051:/srv/derivo/DERIVO.GDB",
                   "Gizli-12",
                   "WIN1254"},
        NamingCase{"the revenue database ignores it",
                   {{"VT", "2"}, {"YOL", "/d"}, {"LCNNO", "9"}, {"VTSIFRE", "Gizli-12"}},
                   "/d/MXV2026.GDB",
                   "9MXV",
                   ""},
        NamingCase{"revenue WQE of 2025",
                   {{"VT", "2"}, {"TSIC", "0"}, {"YIL", "2025"}, {"YOL", "/d"}, {"LCNNO", "4711"}},
                   "/d/WQE2025.GDB",
                   "4711WQE",
                   ""},
        NamingCase{"VT 24 is used as 2",
                   {{"VT", "24"}, {"YOL", "/d"}, {"YIL", "2024"}},
                   "/d/MXV2024.GDB",
                   "MXV",
                   ""},
        NamingCase{
            "VT 3 is the own database", {{"VT", "3"}, {"YOL", "/d"}}, "/d/DERIVO.GDB", "MERV", "WIN1254"},
        NamingCase{
            "YIL keeps four characters", {{"YIL", "202512"}, {"YOL", "/d"}}, "/d/MXV2025.GDB", "MXV", ""},
        NamingCase{"a year of letters gives way to the default",
                   {{"YIL", "abcd"}, {"YOL", "/d"}},
                   "/d/MXV2026.GDB",
                   "MXV",
                   ""},
        NamingCase{"a negative year gives way to the default",
                   {{"YIL", "-999"}, {"YOL", "/d"}},
                   "/d/MXV2026.GDB",
                   "MXV",
                   ""},
        NamingCase{"a short year gives way to the default",
                   {{"YIL", "20x"}, {"YOL", "/d"}},
                   "/d/MXV2026.GDB",
                   "MXV",
                   ""},
        NamingCase{"unknown TSIC leaves the base name empty",
                   {{"TSIC", "7"}, {"YOL", "/d"}},
                   "/d/2026.GDB",
                   "",
                   ""}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// YIL "abcd" is refused. IBASEAC reports the default year in settings.YIL, keeps the refused text
// in refusedYIL and writes the default back to the store. The isWorkingYear loop shows that only
// four ASCII digits pass: letters, a sign, three digits, an inner space and fullwidth digits all
// fail.
TEST(WorkstationSettings, RefusedYearIsReportedAndTheDefaultWrittenBack) {
    store({{"YIL", "abcd"}, {"VT", "1"}});
    db::RegistryKey key;
    db::Connection c(QStringLiteral("refused-year"));
    const db::OpenResult r = db::IBASEAC(key, c, kToday, tests::newFolder());
    EXPECT_EQ(r.settings.YIL, "2026");
    EXPECT_EQ(r.settings.refusedYIL, "abcd");
    // Reads the native store directly, through QSettings, to see what IBASEAC wrote back, not what
    // the key caches.
    QSettings written(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("TEZU"),
                      QStringLiteral("DERIVO"));
    EXPECT_EQ(written.value(QStringLiteral("YIL")).toString(), "2026");
    EXPECT_TRUE(db::isWorkingYear(QStringLiteral("2025")));
    for (const char* bad : {"abcd", "-999", "202", "20 5", "２０２５"})
        EXPECT_FALSE(db::isWorkingYear(QString::fromUtf8(bad))) << bad;
}

// IBASEAC fails here because the new folder holds no revenue database. The defaults must still be
// written back.
TEST(WorkstationSettings, FreshWorkstationGetsDefaultsWrittenBack) {
    store({});
    db::RegistryKey key;
    db::Connection c(QStringLiteral("fresh"));
    const db::OpenResult r = db::IBASEAC(key, c, kToday, tests::newFolder());
    EXPECT_TRUE(r.failed) << "no revenue database exists there";
    QSettings written(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("TEZU"),
                      QStringLiteral("DERIVO"));
    const Values expected{{"VT", "2"},     {"TSIC", "1"},   {"ARASIC", "0"},
                          {"ARASEK", "H"}, {"USR", "TEZU"}, {"YIL", "2026"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(written.value(name).toString(), value) << name.toStdString();
    // Only the folder's ending is asserted, since the prefix depends on the machine.
    EXPECT_TRUE(written.value(QStringLiteral("YOL")).toString().endsWith(QStringLiteral("/DATA")));
    // These keys have no fixed default, but each must at least exist in the store after the fresh
    // start.
    for (const char* name : {"SRV", "BFORM", "NVIYOL", "LCNNO", "KPSVER"})
        EXPECT_TRUE(written.contains(QLatin1String(name))) << name;
}

// BFORM, ARASEK and KPSVER are cut to one character on reading, for example "12" to "1". USR keeps
// its full text.
TEST(WorkstationSettings, OneCharacterValuesKeepTheirFirstCharacter) {
    store({{"BFORM", "12"}, {"ARASEK", "EH"}, {"KPSVER", "21"}, {"USR", "AHMET"}});
    db::RegistryKey key;
    const db::WorkstationSettings s = db::readWorkstationSettings(key, kToday, kFolder);
    EXPECT_EQ(s.BFORM, "1");
    EXPECT_EQ(s.ARASEK, "E");
    EXPECT_EQ(s.KPSVER, "2");
    EXPECT_EQ(s.USR, "AHMET");
}

// Opening the database from the stored values: what opens, and what is refused without harm.
class Opening : public ::testing::Test {
  protected:
    // Each test gets its own new folder. open stores the values and opens into the fixture's
    // connection, with that folder as the default folder.
    void SetUp() override { folder = tests::newFolder(QStringLiteral("open")); }
    db::OpenResult open(const Values& values) {
        store(values);
        db::RegistryKey key;
        return db::IBASEAC(key, connection, kToday, folder);
    }
    QString folder;
    db::Connection connection{QStringLiteral("opening")};
};

TEST_F(Opening, OwnDatabaseInTheStoredFolderOpens) {
    const QString path = tests::freshDatabase();
    // YOL is set to the folder that holds the fresh database, so VT 1 makes IBASEAC look for the
    // own database there.
    const db::OpenResult r = open({{"VT", "1"}, {"YOL", QFileInfo(path).absolutePath()}});
    EXPECT_FALSE(r.failed) << r.errorText.toStdString();
    EXPECT_TRUE(connection.isOpen());
}

TEST_F(Opening, MissingFolderSetsTheFailureMark) {
    const db::OpenResult r = open({{"VT", "1"}, {"YOL", folder + "/yok"}});
    EXPECT_TRUE(r.failed);
    EXPECT_FALSE(connection.isOpen());
    // Besides failing, the open must not create the missing folder.
    EXPECT_FALSE(QDir(folder + "/yok").exists()) << "opening must not create anything";
}

// A plain text file carrying the own database's file name must be refused. Its bytes are compared
// afterwards to show the open did not rewrite it.
TEST_F(Opening, FileThatIsNotADatabaseIsRefusedAndLeftUntouched) {
    const QByteArray content("Bu bir veritabanı değil.\n");
    QFile f(folder + "/DERIVO.GDB");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    const db::OpenResult r = open({{"VT", "1"}, {"YOL", folder}});
    EXPECT_TRUE(r.failed);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), content);
}

TEST_F(Opening, ServerThatDoesNotAnswerSetsTheFailureMark) {
    // Port 1 on the loopback address: nobody listens there.
    const db::OpenResult r = open({{"VT", "1"}, {"SRV", "127.0.0.1/1"}, {"YOL", "/data"}});
    EXPECT_TRUE(r.failed);
    // A non-answering server must also give a reason in errorText, not just the mark.
    EXPECT_FALSE(r.errorText.isEmpty());
}

} // namespace
