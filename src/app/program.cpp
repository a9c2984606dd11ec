/*
 * Starts the program. runProgram chooses the kind of application object from a scan of argv before
 * Qt parses anything. It then declares every command-line option and either runs a single
 * command-line action (report, index creation, backup, restore, database creation, opening a saved
 * report) and returns its status, or starts the interface. runInterface holds the single-instance
 * lock, shows the splash, and builds the shared context (connection, workstation registry, message
 * boxes). It wires the main window's steps to the system dialog, sign-in and version check before
 * the creation step runs. The local Application subclass shows errors that escape event handling
 * through the message service that runInterface hands it.
 */
#include "program.h"

#include "database_commands.h"
#include "main_window.h"
#include "program_update.h"
#include "program_windows.h"
#include "release_notes_window.h"
#include "report_commands.h"
#include "single_instance.h"
#include "splash.h"
#include "system_dialog.h"
#include "version_check.h"
#include "version_window.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/maintenance.h>
#include <db/schema.h>
#include <db/workstation_settings.h>
#include <reports/engine/report_preview.h>
#include <security/main_window_commands.h>
#include <ui/app_context.h>
#include <ui/messages.h>
#include <ui/qt_turkish.h>
#include <ui/window_registry.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace app {

namespace {

// The interface loop's last line of defence: an error that no window handled is shown in the
// standard error message box, and the program goes on.
class Application : public QApplication {
  public:
    using QApplication::QApplication;
    // Null until runInterface sets it; until then an error caught in notify is dropped without a
    // message.
    ui::MessageService* messages = nullptr;

    // An exception thrown by an event handler ends here instead of ending the program. The event
    // then counts as not handled (false). Only db::DbError and std::exception are caught; anything
    // else passes on.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const db::DbError& e) {
            report(e.text());
        } catch (const std::exception& e) {
            report(QString::fromLocal8Bit(e.what()));
        }
        return false;
    }

  private:
    void report(const QString& text) {
        if (messages) messages->error(text);
    }
};

void printLine(const QString& s, FILE* to = stdout) {
    // Written in the local 8-bit encoding and flushed at once, so each line is out before the
    // program goes on or leaves.
    std::fputs((s + QLatin1Char('\n')).toLocal8Bit().constData(), to);
    std::fflush(to);
}

int runInterface(Application& application) {
    // One program per user session; the lock goes with the process, also when it crashes.
    SingleInstance instance;
    // A second start warns and returns 1 before any window or connection is made.
    if (!instance.acquire()) {
        ui::BoxMessages().warn(
            QStringLiteral("Dikkat! DERIVO Programı zaten çalışıyor....\nBirden Fazla Çalıştıramazsınız."));
        return 1;
    }

    // Made on the heap and painted at once, with events processed, so it is seen during the slow
    // creation step; it is deleted once that step is over.
    auto* splash = new TFRMSPLASH;
    splash->show();
    splash->repaint();
    application.processEvents();

    // Declared before every window, so they are destroyed after them: the main window and the work
    // windows keep references to this context.
    db::Connection connection;
    db::RegistryKey registry;
    ui::BoxMessages messages;
    ui::AppContext context(connection, registry, messages);
    context.currentFolder = QDir::currentPath();

    MainWindowSteps steps;
    TFRMMENU* window = nullptr;
    // Each step captures window by reference. The pointer is set just after the main window is
    // built, so a step called later sees the window as parent.
    steps.systemDefinitions = [&](int mode) {
        TFRMSYSTEM dialog(context, window);
        // The mode is passed as a plain int (1 first run, 2 maintenance); the dialog's success
        // becomes 1, a cancel 0.
        return dialog.run(TFRMSYSTEM::Mode(mode)) ? 1 : 0;
    };
    steps.signIn = [&] { return security::signIn(context, window); };
    const UpdateEndpoints endpoints = readUpdateEndpoints(registry);
    ProgramUpdate programUpdate(messages, endpoints);
    // An update that needs the program closed goes through exitProgram, which sets the close
    // permission before closing.
    programUpdate.endProgram = [&] { window->exitProgram(); };
    steps.versionCheck = [&] {
        // A false version check stops the program before statistics are touched.
        if (!VERKONT(context, window, [&] { programUpdate.PRGGUNCELLE(); })) return false;
        // Searches pick slow join orders while an index keeps the statistics of an empty table;
        // a small register gets them recomputed here, a large one by "İndex Kontrol".
        try {
            db::refreshStaleStatistics(context.connection);
        } catch (const db::DbError&) {
            // Only the speed of searches depends on it; "İndex Kontrol" reports the reason.
        }
        return true;
    };
    TFRMMENU mainWindow(context, steps);
    window = &mainWindow;
    TFRMUPDATE releaseNotes(messages, &mainWindow);
    TFRMVERBILGI versionWindow(messages, programUpdate, endpoints, &mainWindow);
    // The two commands are connected here because their dialogs live in this function; the other
    // windows are connected by ProgramWindows.
    mainWindow.setCommand(ui::captions::kReleaseNotes, [&] { releaseNotes.exec(); });
    mainWindow.setCommand(ui::captions::kVersion, [&] {
        // The version window shows the text the main window placed in its LVER label.
        versionWindow.setVersion(mainWindow.label(QStringLiteral("LVER"))->text());
        versionWindow.exec();
    });

    messages.setParent(&mainWindow);
    // From here, an error that escapes event handling appears in the same message boxes as the
    // windows' own errors.
    application.messages = &messages;
    // With the constants in main_window.h, the splash reads Ver:23.001.G.1.
    splash->setVersionLine(QStringLiteral("Ver:") + QLatin1String(kProgramVersion) + QLatin1Char('.') +
                           QLatin1String(kBuildMark));
    mainWindow.creationStep();

    // Work windows are made once and live until the program ends; each opens modally.
    ProgramWindows workWindows(context, mainWindow);

    splash->hide();
    delete splash;
    // The window is shown only when the creation step left it hidden and did not end the program
    // without the close step; in that case it stays hidden.
    if (mainWindow.isHidden() && !mainWindow.endedWithoutCloseStep()) mainWindow.show();
    return application.exec();
}

} // namespace

// The application object has to be chosen before it is made, so argv is scanned by hand. The
// prefix tests also match the --option=value forms.
int runProgram(int argc, char** argv) {
    // The command-line actions need no display: they run without the widget application.
    bool commandLineAction = false;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a.startsWith("--create-database") || a.startsWith("--backup") || a.startsWith("--restore") ||
            a == "--create-indexes" || a == "--help" || a == "-h")
            commandLineAction = true;
        if (a.startsWith("--report")) report = true;
    }
    std::unique_ptr<QCoreApplication> application;
    // A report alone gets a QGuiApplication for its fonts. A report together with another action
    // gets a plain QCoreApplication; that clash is reported after parsing.
    if (report && !commandLineAction) {
        // Reports are laid out with the fonts of the graphical library, but drawn into files only.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else if (commandLineAction)
        application = std::make_unique<QCoreApplication>(argc, argv);
    else
        application = std::make_unique<Application>(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("TEZU"));
    QCoreApplication::setApplicationName(QStringLiteral("DERIVO"));
    ui::installQtTurkish(*application);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("İşyeri açma ve çalışma ruhsatı programı"));
    parser.addHelpOption();
    QCommandLineOption create(QStringLiteral("create-database"),
                              QStringLiteral("Yeni veritabanı oluşturur ve bu iş istasyonunu ona bağlar."),
                              QStringLiteral("DOSYA"));
    QCommandLineOption demo(QStringLiteral("demo"),
                            QStringLiteral("Yeni veritabanına örnek kayıtlar ekler."));
    QCommandLineOption openReport(QStringLiteral("open-report"),
                                  QStringLiteral("Kaydedilmiş bir rapor dosyasını önizlemede açar."),
                                  QStringLiteral("DOSYA"));
    QCommandLineOption backup(
        QStringLiteral("backup"),
        QStringLiteral("Veritabanının yedeğini alır: --backup DOSYA (bu iş istasyonunun "
                       "veritabanı) ya da --backup VERITABANI DOSYA."),
        QStringLiteral("DOSYA"));
    QCommandLineOption restore(QStringLiteral("restore"),
                               QStringLiteral("Yedekten yeni bir veritabanı dosyası oluşturur (HEDEF)."),
                               QStringLiteral("YEDEK"));
    QCommandLineOption createIndexes(
        QStringLiteral("create-indexes"),
        QStringLiteral("Programın veritabanında eksik olan indekslerini oluşturur (İndex Kontrol gibi): "
                       "--create-indexes [VERITABANI]; verilmezse bu iş istasyonunun veritabanı."));
    QCommandLineOption reportKind(
        QStringLiteral("report"),
        QStringLiteral("Raporu arayüzsüz bir dosyaya yazar: liste (İşaçma Listesi) ya da "
                       "icmal (İşaçma İcmali)."),
        QStringLiteral("liste|icmal"));
    // The report's options, each filling its field of the request.
    const auto option = [](const char* name, const QString& help, const QString& value) {
        return QCommandLineOption(QLatin1String(name), help, value);
    };
    // One table pairs each report option with the request field it fills; it serves the
    // declaration, the filling of the request and the rejection of these options without --report.
    const std::pair<QCommandLineOption, QString ReportRequest::*> reportOptions[] = {
        {option("year", QStringLiteral("liste: ruhsat yılı."), QStringLiteral("YYYY")), &ReportRequest::year},
        {option("month", QStringLiteral("liste: ruhsat tarihinin ayı (1-12)."), QStringLiteral("AY")),
         &ReportRequest::month},
        {option("from", QStringLiteral("liste: bu tarihten (dahil) sonraki ruhsatlar."),
                QStringLiteral("GG.AA.YYYY")),
         &ReportRequest::from},
        {option("to", QStringLiteral("liste: bu tarihe kadar (dahil), --from ile."),
                QStringLiteral("GG.AA.YYYY")),
         &ReportRequest::to},
        {option("status", QStringLiteral("liste: A açık, K kapalı ruhsatlar."), QStringLiteral("A|K")),
         &ReportRequest::status},
        {option("filter", QStringLiteral("icmal: tumu, sihhi ya da gayrisihhi."), QStringLiteral("FILTRE")),
         &ReportRequest::filter},
        {option("pdf", QStringLiteral("Raporu PDF dosyasına yazar."), QStringLiteral("DOSYA")),
         &ReportRequest::pdf},
        {option("xlsx", QStringLiteral("liste: satırları Excel dosyasına yazar."), QStringLiteral("DOSYA")),
         &ReportRequest::xlsx},
        {option("database",
                QStringLiteral("Rapor için veritabanı (yol ya da sunucu:yol); verilmezse bu iş "
                               "istasyonunun veritabanı."),
                QStringLiteral("VERITABANI")),
         &ReportRequest::database},
    };
    parser.addOption(reportKind);
    for (const auto& [o, field] : reportOptions)
        parser.addOption(o);
    parser.addOption(create);
    parser.addOption(demo);
    parser.addOption(openReport);
    parser.addOption(backup);
    parser.addOption(restore);
    parser.addOption(createIndexes);
    parser.addPositionalArgument(QStringLiteral("HEDEF"),
                                 QStringLiteral("--restore ile: oluşturulacak veritabanı dosyası."));
    // Qt's parser handles --help and unknown options itself, printing and ending the process.
    parser.process(*application);

    // Each command-line action stands alone: none is silently dropped for another.
    QStringList actions;
    // --demo is not counted, since it only modifies --create-database. For --backup a --restore b,
    // the message joins them as "--backup ile --restore".
    for (const QCommandLineOption* o : {&create, &openReport, &backup, &restore, &createIndexes, &reportKind})
        if (parser.isSet(*o)) actions << QStringLiteral("--") + o->names().constFirst();
    if (actions.size() > 1) {
        printLine(QStringLiteral("DİKKAT! %1 birlikte verilemez; birini veriniz. Hiçbir şey yapılmadı.")
                      .arg(actions.join(QStringLiteral(" ile "))),
                  stderr);
        return kWrongUsage;
    }
    const qsizetype positional = parser.positionalArguments().size();
    if (parser.isSet(reportKind)) {
        if (positional > 0) {
            printLine(QStringLiteral("DİKKAT! --report ile beklenmeyen değer: %1. Dosya yazılmadı.")
                          .arg(parser.positionalArguments().join(QLatin1Char(' '))),
                      stderr);
            return kWrongUsage;
        }
        ReportRequest request;
        request.kind = parser.value(reportKind);
        // Every report option is copied into its field; an option that was not given leaves its
        // field empty.
        for (const auto& [o, field] : reportOptions)
            request.*field = parser.value(o);
        const CommandResult r = reportCommand(request);
        printLine(r.text, r.status == kDone ? stdout : stderr);
        return r.status;
    }
    // Reached only without --report, so any report option given here stands alone and is refused.
    for (const auto& [o, field] : reportOptions)
        if (parser.isSet(o)) {
            printLine(QStringLiteral("DİKKAT! --%1 yalnız --report ile verilir. Hiçbir şey yapılmadı.")
                          .arg(o.names().constFirst()),
                      stderr);
            return kWrongUsage;
        }
    if (parser.isSet(createIndexes)) {
        if (positional > 1) {
            printLine(QStringLiteral("DİKKAT! --create-indexes [VERITABANI] biçiminde verilir. Hiçbir şey "
                                     "yapılmadı."),
                      stderr);
            return kWrongUsage;
        }
        const CommandResult r =
            createIndexesCommand(positional ? parser.positionalArguments().constFirst() : QString());
        printLine(r.text, r.status == kDone ? stdout : stderr);
        return r.status;
    }
    // --restore needs exactly one positional value (the target). Otherwise --backup allows at most
    // one (the database), and every other run allows none: a stray value in a plain start is
    // refused here.
    if (parser.isSet(restore) ? positional != 1 : positional > (parser.isSet(backup) ? 1 : 0)) {
        printLine(QStringLiteral(
                      "DİKKAT! --restore YEDEK HEDEF ya da --backup [VERITABANI] DOSYA biçiminde verilir; "
                      "başka bir değer beklenmez. Hiçbir şey yapılmadı."),
                  stderr);
        return kWrongUsage;
    }
    if (parser.isSet(backup) || parser.isSet(restore)) {
        // With one positional value, that value is the database and the option's value is the
        // backup file; without it, the workstation's own database is backed up.
        const CommandResult r =
            parser.isSet(backup)
                ? (positional == 1
                       ? backupCommand(parser.positionalArguments().constFirst(), parser.value(backup))
                       : backupCommand(parser.value(backup)))
                : restoreCommand(parser.value(restore), parser.positionalArguments().constFirst());
        printLine(r.text, r.status == kDone ? stdout : stderr);
        // The engine's service thread may still be winding down after it reported its end; an
        // ordinary exit unloads the engine under it and can crash after the work was done (and
        // change the exit status). Everything is written and closed here.
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(r.status);
    }
    // --demo without --create-database would otherwise be silently ignored, so it is refused.
    if (parser.isSet(demo) && !parser.isSet(create)) {
        printLine(QStringLiteral(
                      "DİKKAT! --demo yalnız --create-database ile birlikte verilir. Hiçbir şey yapılmadı."),
                  stderr);
        return kWrongUsage;
    }
    if (parser.isSet(create)) {
        const CommandResult r = createDatabaseCommand(parser.value(create), parser.isSet(demo));
        printLine(r.text, r.status == kDone ? stdout : stderr);
        return r.status;
    }
    if (parser.isSet(openReport)) {
        // A saved report needs neither the database nor the main window.
        ui::BoxMessages messages;
        // Returns 0 when the preview opened the file, and 1 otherwise.
        return reports::engine::ReportPreview::openFile(parser.value(openReport), messages) ? 0 : 1;
    }
    // The cast relies on the argv scan: the widget Application was made when no command-line
    // action and no report was named, and each of those returns above.
    return runInterface(static_cast<Application&>(*application));
}

} // namespace app
