/*
 * Checks the report command from two sides: run as a separate headless program against demo and
 * configured databases, and called in-process with bad requests or a missing database. The
 * `report` helper starts the program with a private settings folder and no display, and returns
 * its exit status and output. `licencesOf` counts the ISACMA rows of a year directly, giving the
 * expected row count for the list checks. The refusal cases go through a value-parameterised
 * suite, so each bad request appears as its own named test.
 */
#include "../reports/engine/pdf_words.h"

#include <app/report_commands.h>
#include <support/database_fixture.h>
#include <support/test_paths.h>
#include <support/xlsx_reader.h>

#include <db/connection.h>
#include <db/statements.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Result of one program run; the defaults (status -1, empty texts) are what `report` returns when
// the run times out.
struct JobRun {
    int status = -1;
    QString out, err;
};

// The program run as a scheduled job would run it, with a workstation store of its own.
JobRun report(const QString& folder, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points Qt's settings lookup at `folder/config`, so the run reads only the store this test
    // writes and never the user's own.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder + QStringLiteral("/config"));
    // With no display the program cannot open windows, so a passing run shows the report path
    // needs no interface.
    env.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DERIVO_PROGRAM), QStringList{QStringLiteral("--report")} + arguments);
    // Waits up to 120 seconds; a hung or failed start yields the default JobRun, whose status -1
    // fails the caller's status check.
    if (!p.waitForFinished(120000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Opens its own named connection on `database` and returns -1 if the count query gives no row,
// which fails the greater-than-zero assertion.
int licencesOf(const QString& database, const QString& year) {
    db::Connection c(QStringLiteral("report-command-count"));
    c.open(tests::ownDatabaseParams(database));
    QSqlQuery q = db::run(c, QStringLiteral("SELECT COUNT(*) FROM ISACMA WHERE YIL=?"), {year});
    return q.next() ? q.value(0).toInt() : -1;
}

TEST(ReportCommand, WritesTheListAndTheSummaryWithoutTheInterface) {
    const QString folder = tests::newFolder(QStringLiteral("report-cli"));
    const QString database = tests::freshDatabase(tests::Template::Demo);
    // The expected number is read from the database itself, so the test holds whatever the demo
    // template contains.
    const int rows2026 = licencesOf(database, QStringLiteral("2026"));
    ASSERT_GT(rows2026, 0);

    const QString pdf = folder + QStringLiteral("/liste.pdf");
    const JobRun list =
        report(folder, {QStringLiteral("liste"), QStringLiteral("--year"), QStringLiteral("2026"),
                        QStringLiteral("--pdf"), pdf, QStringLiteral("--database"), database});
    // On failure the program's error output is printed, which is where a refusal or error text
    // would appear.
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(pdf));
    const tests::PdfText t = tests::readPdf(pdf);
    EXPECT_EQ(t.all(QStringLiteral("LİSTESİ")).size(), 1);
    EXPECT_TRUE(t.contains(QString::number(rows2026)));
    // With, say, 40 licences the PDF must show 40 and must not show 41, so no row is counted
    // twice.
    EXPECT_FALSE(t.contains(QString::number(rows2026 + 1))) << "one row per licence of the year";

    const QString xlsx = folder + QStringLiteral("/liste.xlsx");
    // The same year is asked for as an explicit day range, this time written as a spreadsheet.
    const JobRun sheet =
        report(folder, {QStringLiteral("liste"), QStringLiteral("--from"), QStringLiteral("01.01.2026"),
                        QStringLiteral("--to"), QStringLiteral("31.12.2026"), QStringLiteral("--xlsx"), xlsx,
                        QStringLiteral("--database"), database});
    ASSERT_EQ(sheet.status, 0) << sheet.err.toStdString();
    const tests::XlsxSheet s = tests::readXlsx(xlsx);
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    // With 40 licences the sheet must have 41 rows: the heading plus one per licence.
    EXPECT_EQ(s.rows.size(), rows2026 + 1) << "the heading row and the licences dated in 2026";

    // The summary on the workstation's configured database.
    QDir().mkpath(folder + QStringLiteral("/config/TEZU"));
    // The file sits at `config/TEZU/DERIVO.conf` because that is where Qt's settings look under
    // the redirected config home; no `--database` is passed below, so the summary must find the
    // database through VT and YOL here.
    QFile conf(folder + QStringLiteral("/config/TEZU/DERIVO.conf"));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("[General]\nVT=1\nYOL=%1\n").arg(QFileInfo(database).absolutePath()).toUtf8());
    conf.close();
    const QString icmal = folder + QStringLiteral("/icmal.pdf");
    const JobRun summary = report(folder, {QStringLiteral("icmal"), QStringLiteral("--filter"),
                                           QStringLiteral("sihhi"), QStringLiteral("--pdf"), icmal});
    ASSERT_EQ(summary.status, 0) << summary.err.toStdString();
    EXPECT_TRUE(tests::readPdf(icmal).contains(QStringLiteral("İCMALİ")));
}

// One refused request and the name that labels its test case.
struct Refusal {
    const char* name;
    app::ReportRequest request;
};

// Lets gtest print a case by its name instead of dumping the raw struct bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
    *os << r.name;
}

class ReportCommandRefuses : public ::testing::TestWithParam<Refusal> {};

// A wrong request is refused before the database is opened, in one Turkish line, and writes nothing.
TEST_P(ReportCommandRefuses, WithOneLineAndNoFile) {
    const QString folder = tests::newFolder(QStringLiteral("report-refused"));
    app::ReportRequest r = GetParam().request;
    // Every case gets a real database, so a refusal cannot come from a missing database file.
    r.database = tests::freshDatabase();
    // Relative output names are moved into the empty test folder so the final listing sees
    // anything written; empty names stay empty, keeping cases such as "no_file" without a file.
    const auto into = [&](QString& name) {
        if (!name.isEmpty()) name = folder + QLatin1Char('/') + name;
    };
    into(r.pdf);
    into(r.xlsx);
    const app::CommandResult result = app::reportCommand(r);
    EXPECT_EQ(result.status, app::kWrongUsage) << result.text.toStdString();
    EXPECT_TRUE(result.text.startsWith(QStringLiteral("DİKKAT! "))) << result.text.toStdString();
    EXPECT_FALSE(result.text.contains(QLatin1Char('\n')));
    // The folder is new, so any file in it came from the refused command.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList());
}

// Each case's name becomes its test name through the lambda at the end, so a failure names the
// rule that was broken.
INSTANTIATE_TEST_SUITE_P(
    Requests, ReportCommandRefuses,
    ::testing::Values(Refusal{"unknown_kind", {.kind = "rapor", .pdf = "a.pdf"}},
                      Refusal{"no_file", {.kind = "liste"}},
                      Refusal{"two_files", {.kind = "liste", .pdf = "a.pdf", .xlsx = "a.xlsx"}},
                      Refusal{"short_year", {.kind = "liste", .year = "26", .pdf = "a.pdf"}},
                      Refusal{"month_13", {.kind = "liste", .month = "13", .pdf = "a.pdf"}},
                      Refusal{"impossible_date", {.kind = "liste", .from = "31.02.2026", .pdf = "a.pdf"}},
                      Refusal{"half_typed_date", {.kind = "liste", .from = "01.2026", .pdf = "a.pdf"}},
                      Refusal{"to_without_from", {.kind = "liste", .to = "01.01.2026", .pdf = "a.pdf"}},
                      Refusal{"range_with_year",
                              {.kind = "liste", .year = "2026", .from = "01.01.2026", .pdf = "a.pdf"}},
                      Refusal{"status", {.kind = "liste", .status = "X", .pdf = "a.pdf"}},
                      Refusal{"summary_to_sheet", {.kind = "icmal", .xlsx = "a.xlsx"}},
                      Refusal{"summary_filter", {.kind = "icmal", .filter = "hepsi", .pdf = "a.pdf"}},
                      Refusal{"summary_with_year", {.kind = "icmal", .year = "2026", .pdf = "a.pdf"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A database path under a folder that does not exist must give kFailed, not kWrongUsage: the
// request itself is valid, and no PDF may be left behind.
TEST(ReportCommand, MissingDatabaseFailsWithoutAFile) {
    const QString folder = tests::newFolder(QStringLiteral("report-missing"));
    app::ReportRequest r;
    r.kind = QStringLiteral("icmal");
    r.pdf = folder + QStringLiteral("/icmal.pdf");
    r.database = folder + QStringLiteral("/YOK/DERIVO.GDB");
    const app::CommandResult result = app::reportCommand(r);
    EXPECT_EQ(result.status, app::kFailed);
    EXPECT_FALSE(result.text.contains(QLatin1Char('\n')));
    EXPECT_FALSE(QFileInfo::exists(r.pdf));
}

} // namespace
