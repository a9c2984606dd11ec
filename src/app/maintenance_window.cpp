/*
 * Builds the file-check dialog: a read-only text box that collects progress lines, a vertical
 * progress bar, and a pop-up menu on the text box whose entries call the db layer's repair, index,
 * backup and restore work. Each menu entry passes its member function to the base dialog's
 * runCommand. The two repairs run on the interface thread and write through add. The index check,
 * backup and restore hand their work to runEngine, which runs it beside the interface and queues
 * each engine line back to the text box. While one of those three runs, setBusy switches off every
 * menu action and the Esc command, and busy_ makes a second start return at once.
 */
#include "maintenance_window.h"

#include <db/backup_service.h>
#include <db/connection.h>
#include <db/db_error.h>
#include <db/maintenance.h>
#include <db/schema.h>
#include <db/workstation_settings.h>
#include <ui/app_context.h>
#include <ui/background_work.h>
#include <ui/messages.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace app {

TFRMDKONT::TFRMDKONT(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context), lines_(new QPlainTextEdit(this)),
      progress_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("TFRMDKONT"));
    setWindowTitle(QStringLiteral("DOSYA KONTROL"));
    auto* label =
        new QLabel(QStringLiteral("Kontrol İşlemi Yapmadan Önce YEDEK Almayı Unutmayınız..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    lines_->setObjectName(QStringLiteral("Memo1"));
    lines_->setReadOnly(true);
    // A custom policy makes a right click emit customContextMenuRequested, which the connection
    // below answers with the command pop-up at the click point instead of the text box's standard
    // menu.
    lines_->setContextMenuPolicy(Qt::CustomContextMenu);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setOrientation(Qt::Vertical);
    // The bar counts in percent; runEngine switches it to a 0..0 range while the engine works and
    // back to 0..100 afterwards.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    // The order of this table is the order of the menu; the separator placed before "Yedek Al"
    // sets backup and restore apart from the repairs.
    const std::pair<QString, void (TFRMDKONT::*)()> commands[] = {
        {QStringLiteral("Generatör Kontrolü"), &TFRMDKONT::generatorCheck},
        {QStringLiteral("Kimlik Tablosu Düzenleme"), &TFRMDKONT::identityTableRepair},
        {QStringLiteral("İndex Kontrol"), &TFRMDKONT::indexCheck},
        {QStringLiteral("Yedek Al"), &TFRMDKONT::takeBackup},
        {QStringLiteral("Yedekten Geri Yükle"), &TFRMDKONT::restoreBackup},
    };
    for (const auto& [caption, command] : commands) {
        if (caption == QLatin1String("Yedek Al")) popup->addSeparator();
        QAction* action = popup->addAction(caption);
        // Kept so that setBusy can switch the action off.
        commands_.push_back(action);
        // The member pointer is copied into the lambda with an init-capture, because the table and
        // its bindings end with the constructor while the action lives on.
        connect(action, &QAction::triggered, this,
                [this, command = command] { runCommand([this, command] { (this->*command)(); }); });
    }
    connect(lines_, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(lines_->mapToGlobal(at)); });

    // Esc goes into the same list as the pop-up's actions, so setBusy also switches it off, and
    // the dialog cannot be closed with it while a backup or restore runs.
    commands_.push_back(bindCommand(QStringLiteral("ESC-Çıkış"), QKeySequence(Qt::Key_Escape),
                                    [this] { closeWith(QDialog::Rejected); }));
    QPushButton* exit = commandButton(commands_.back(), this);
    exit->setObjectName(QStringLiteral("BitBtn1"));
    // The default chooser opens in backupFolder(); since the member is public, it can be replaced
    // before a restore.
    chooseBackup = [this] {
        return QFileDialog::getOpenFileName(
            this, QStringLiteral("Yedek Dosyası"), backupFolder(),
            QStringLiteral("Yedek dosyaları (*.FBK *.fbk);;Tüm dosyalar (*)"));
    };

    auto* body = new QHBoxLayout;
    body->addWidget(lines_, 1);
    body->addWidget(progress_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(body, 1);
    layout->addWidget(exit, 0, Qt::AlignRight);
    resize(560, 380);
}

// Each opening starts with an empty text box and an empty bar, so the lines of an earlier run do
// not remain.
void TFRMDKONT::showEvent(QShowEvent* event) {
    lines_->clear();
    progress_->setValue(0);
    ui::WorkDialog::showEvent(event);
}

void TFRMDKONT::add(const QString& line) {
    lines_->appendPlainText(line);
    // Letting events through, except user input, repaints the new line during the long repairs
    // that run on the interface thread, without letting a click start another command in the
    // middle.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TFRMDKONT::busy() const {
    return busy_;
}

void TFRMDKONT::setBusy(bool on) {
    busy_ = on;
    for (QAction* a : commands_)
        a->setEnabled(!on);
}

// Runs the work handed to ui::runBeside and shows a moving bar while it runs. The engine calls
// show on its own thread, so each line is posted to lines_ as a queued call and is appended on the
// text box's thread.
void TFRMDKONT::runEngine(const std::function<void(const Lines& show)>& work) {
    progress_->setRange(0, 0); // moves while the engine works
    // The engine's lines come from the worker; each is queued to the text box.
    const Lines show = [this](const QString& line) {
        QMetaObject::invokeMethod(
            lines_, [this, line] { lines_->appendPlainText(line); }, Qt::QueuedConnection);
    };
    {
        const auto still = qScopeGuard([this] {
            // Runs whether the work returned or threw. First it delivers the queued appends still
            // pending for lines_, so every engine line is in the box before the caller writes its
            // own; then it restores the 0..100 range.
            QCoreApplication::sendPostedEvents(lines_, QEvent::MetaCall); // lines still on their way
            progress_->setRange(0, 100);
        });
        ui::runBeside([&] { work(show); });
    }
    // Reached only when the work did not throw, so a full bar means the engine finished.
    progress_->setValue(100);
}

void TFRMDKONT::generatorCheck() {
    db::checkVehicleGenerator(ctx_.connection, [this](const QString& l) { add(l); });
}

// The range is reset so a value can show. The bar stands at 25 while the repair runs and at 50
// after it; this command never takes it to 100.
void TFRMDKONT::identityTableRepair() {
    progress_->setRange(0, 100);
    progress_->setValue(25);
    db::repairIdentityTable(ctx_.connection, [this](const QString& l) { add(l); });
    progress_->setValue(50);
}

void TFRMDKONT::indexCheck() {
    // A second start while busy returns at once. From here, the scope guard clears the busy state
    // on every way out, including a thrown DbError.
    if (busy_) return;
    setBusy(true);
    const auto idle = qScopeGuard([this] { setBusy(false); });
    // Building indexes and filling the kept tables take a while on a large register, and a fill
    // may wait for another workstation's open save: beside the window, which stays painted, on a
    // connection of the worker's own (a connection belongs to the thread that opened it).
    const db::ConnectionParams p = ctx_.connection.params();
    runEngine([&p](const Lines& show) {
        // The connection is made and opened inside the worker lambda, so it is opened, used and
        // closed on the worker thread; p is a copy of the live connection's parameters.
        db::Connection c(QStringLiteral("DERIVO-INDEX-CHECK"));
        c.open(p);
        db::checkIndexes(c, show);
    });
}

QString TFRMDKONT::backupFolder() const {
    // A setting that is only blank space counts as unset. Otherwise the folder is YEDEK beside the
    // database as seen on its host: for a database the host reports as /data/ruhsat.fdb, that is
    // /data/YEDEK.
    const QString set = ctx_.registry.read(QStringLiteral("YEDEKYOL")).trimmed();
    if (!set.isEmpty()) return set;
    const QString database = db::BackupService::pathOnHost(ctx_.connection.params().databaseName);
    return QFileInfo(database).absolutePath() + QStringLiteral("/YEDEK");
}

void TFRMDKONT::takeBackup() {
    if (busy_) return;
    setBusy(true);
    const auto idle = qScopeGuard([this] { setBusy(false); });
    const db::ConnectionParams& p = ctx_.connection.params();
    // completeBaseName drops only the last suffix: ruhsat.fdb gives ruhsat, so the backup is named
    // ruhsat-yyyyMMdd-HHmmss.FBK in the backup folder.
    const QString base = QFileInfo(db::BackupService::pathOnHost(p.databaseName)).completeBaseName();
    const QString folder = backupFolder();
    const QString file = folder + QLatin1Char('/') + base + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QStringLiteral(".FBK");
    // The folder can be made and an existing file detected only when the database is local. For a
    // server database the path is written by the server, so neither step is taken here.
    if (db::BackupService::isLocal(p.databaseName)) {
        QDir().mkpath(folder);
        if (QFileInfo::exists(file))
            throw db::DbError(QStringLiteral("DİKKAT! Bu isimde bir yedek zaten var: ") + file);
    }
    add(QStringLiteral("Yedek alınıyor: ") + file);
    try {
        runEngine([&p, &file](const Lines& show) { db::BackupService(p).backup(file, show); });
    } catch (...) {
        // A failed local backup leaves no partial file behind; the error then goes on to the
        // caller, and lastBackup keeps its earlier value.
        if (db::BackupService::isLocal(p.databaseName)) QFile::remove(file);
        throw;
    }
    lastBackup = file;
    // The size is shown with one decimal in the Turkish locale's traditional format (powers of
    // 1024). A file written on the server cannot be measured here, so the text says it is on the
    // server instead.
    const QString size =
        db::BackupService::isLocal(p.databaseName)
            ? QLocale(QLocale::Turkish)
                  .formattedDataSize(QFileInfo(file).size(), 1, QLocale::DataSizeTraditionalFormat)
            : QStringLiteral("sunucuda");
    add(QStringLiteral("Yedek alındı: %1 (%2)").arg(file, size));
}

void TFRMDKONT::restoreBackup() {
    if (busy_) return;
    setBusy(true);
    const auto idle = qScopeGuard([this] { setBusy(false); });
    const db::ConnectionParams& p = ctx_.connection.params();
    // Restore works only on a local database; for a server database the message points to the
    // command-line restore run on the server.
    if (!db::BackupService::isLocal(p.databaseName))
        throw db::DbError(QStringLiteral("DİKKAT! Sunucudaki veritabanı için geri yüklemeyi sunucuda "
                                         "\"derivo --restore YEDEK YENIVERITABANI\" ile yapınız."));
    const QString backup = chooseBackup ? chooseBackup() : QString();
    // A cancelled dialog, or no chooser at all, ends the command with nothing written; the guard
    // clears the busy state.
    if (backup.isEmpty()) return;
    // A folder of its own beside the live database, the file under the live one's name: the
    // workstation's database folder can then simply be pointed at it.
    const QFileInfo live(p.databaseName);
    const QString folder = live.absolutePath() + QStringLiteral("/GERI-") +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The folder must be new: an existing one, for example from a second restore within the same
    // second, stops the restore before anything is written.
    if (QFileInfo::exists(folder) || !QDir().mkpath(folder))
        throw db::DbError(QStringLiteral("DİKKAT! Geri yükleme klasörü oluşturulamadı: ") + folder);
    const QString target = folder + QLatin1Char('/') + live.fileName();
    add(QStringLiteral("Geri yükleniyor: %1 → %2").arg(backup, target));
    // A new file only, checked (through a connection of the restore's own) before it takes its name.
    try {
        runEngine([&backup, &target](const Lines& show) {
            db::CreateOptions options;
            options.progress = show;
            db::restoreDatabase(backup, target, options);
        });
    } catch (...) {
        QDir().rmdir(folder); // empty after a failed restore
        throw;
    }
    // Only the new file is recorded; the context's connection stays on the live database.
    lastRestored = target;
    add(QStringLiteral("Geri yüklendi ve denetlendi: ") + target);
    // Both paths are shown with the platform's separators, so they can be typed into the system
    // dialog or used in the file manager as they stand.
    add(QStringLiteral("Kullanımdaki veritabanı değiştirilmedi. Geri yüklenen veritabanına geçmek için "
                       "\"SİSTEM TANIMLARI\" (Ctrl+V) penceresinde veritabanı yolunu %1 klasörüne çevirin "
                       "ya da programı kapatıp bu dosyayı %2 yerine koyun.")
            .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(p.databaseName)));
}

} // namespace app
