#include "maintenance_window.h"

#include <db/backup_service.h>
#include <db/connection.h>
#include <db/db_error.h>
#include <db/maintenance.h>
#include <db/schema.h>
#include <db/workstation_settings.h>
#include <ui/app_context.h>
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
#include <QVBoxLayout>

namespace app {

namespace {
bool isLocal(const QString& databaseName) {
    return db::BackupService::serviceName(databaseName) == QLatin1String("service_mgr");
}
} // namespace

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
    lines_->setContextMenuPolicy(Qt::CustomContextMenu);
    progress_->setObjectName(QStringLiteral("ProgressBar1"));
    progress_->setOrientation(Qt::Vertical);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);

    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    const std::pair<QString, void (TFRMDKONT::*)()> commands[] = {
        {QStringLiteral("Generatör Kontrolü"), &TFRMDKONT::generatorCheck},
        {QStringLiteral("Kimlik Tablosu Düzenleme"), &TFRMDKONT::identityTableRepair},
        {QStringLiteral("İndex Kontrol"), &TFRMDKONT::indexCheck},
        {QStringLiteral("Yedek Al"), &TFRMDKONT::takeBackup},
        {QStringLiteral("Yedekten Geri Yükle"), &TFRMDKONT::restoreBackup},
    };
    for (const auto& [caption, command] : commands) {
        if (caption == QLatin1String("Yedek Al")) popup->addSeparator();
        connect(popup->addAction(caption), &QAction::triggered, this,
                [this, command = command] { runCommand([this, command] { (this->*command)(); }); });
    }
    connect(lines_, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& at) { popup->popup(lines_->mapToGlobal(at)); });

    auto* exit = new QPushButton(QStringLiteral("ESC-Çıkış"), this);
    exit->setObjectName(QStringLiteral("BitBtn1"));
    bindCommand(QStringLiteral("ESC-Çıkış"), QKeySequence(Qt::Key_Escape),
                [this] { closeWith(QDialog::Rejected); });
    connect(exit, &QPushButton::clicked, this, [this] { closeWith(QDialog::Rejected); });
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

void TFRMDKONT::showEvent(QShowEvent* event) {
    lines_->clear();
    progress_->setValue(0);
    ui::WorkDialog::showEvent(event);
}

void TFRMDKONT::add(const QString& line) {
    lines_->appendPlainText(line);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFRMDKONT::generatorCheck() {
    db::checkVehicleGenerator(ctx_.connection, [this](const QString& l) { add(l); });
}

void TFRMDKONT::identityTableRepair() {
    progress_->setRange(0, 100);
    progress_->setValue(25);
    db::repairIdentityTable(ctx_.connection, [this](const QString& l) { add(l); });
    progress_->setValue(50);
}

void TFRMDKONT::indexCheck() {
    progress_->setRange(0, 0); // busy
    try {
        db::checkIndexes(ctx_.connection, [this](const QString& l) { add(l); });
    } catch (...) {
        progress_->setRange(0, 100);
        throw;
    }
    progress_->setRange(0, 100);
    progress_->setValue(100);
}

QString TFRMDKONT::backupFolder() const {
    const QString set = ctx_.registry.read(QStringLiteral("YEDEKYOL")).trimmed();
    if (!set.isEmpty()) return set;
    const QString database = db::BackupService::pathOnHost(ctx_.connection.params().databaseName);
    return QFileInfo(database).absolutePath() + QStringLiteral("/YEDEK");
}

void TFRMDKONT::takeBackup() {
    const db::ConnectionParams& p = ctx_.connection.params();
    const QString base = QFileInfo(db::BackupService::pathOnHost(p.databaseName)).completeBaseName();
    const QString folder = backupFolder();
    const QString file = folder + QLatin1Char('/') + base + QLatin1Char('-') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                         QStringLiteral(".FBK");
    if (isLocal(p.databaseName)) {
        QDir().mkpath(folder);
        if (QFileInfo::exists(file))
            throw db::DbError(QStringLiteral("DİKKAT! Bu isimde bir yedek zaten var: ") + file);
    }
    add(QStringLiteral("Yedek alınıyor: ") + file);
    progress_->setRange(0, 0);
    int count = 0;
    try {
        db::BackupService(p).backup(file, [&](const QString& l) {
            if (++count % 20 == 0) add(l);
        });
    } catch (...) {
        progress_->setRange(0, 100);
        if (isLocal(p.databaseName)) QFile::remove(file);
        throw;
    }
    progress_->setRange(0, 100);
    progress_->setValue(100);
    lastBackup = file;
    const QString size = isLocal(p.databaseName)
                             ? QLocale(QLocale::Turkish).formattedDataSize(QFileInfo(file).size())
                             : QStringLiteral("sunucuda");
    add(QStringLiteral("Yedek alındı: %1 (%2)").arg(file, size));
}

void TFRMDKONT::restoreBackup() {
    const db::ConnectionParams& p = ctx_.connection.params();
    if (!isLocal(p.databaseName))
        throw db::DbError(QStringLiteral("DİKKAT! Sunucudaki veritabanı için geri yüklemeyi sunucuda "
                                         "\"derivo --restore YEDEK YENIVERITABANI\" ile yapınız."));
    const QString backup = chooseBackup ? chooseBackup() : QString();
    if (backup.isEmpty()) return;
    const QFileInfo live(p.databaseName);
    const QString target = live.absolutePath() + QLatin1Char('/') + live.completeBaseName() +
                           QStringLiteral("-GERI-") +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
                           QLatin1Char('.') + live.suffix();
    add(QStringLiteral("Geri yükleniyor: %1 → %2").arg(backup, target));
    progress_->setRange(0, 0);
    try {
        db::restoreDatabase(backup, target); // a new file only; checked before it takes its name
    } catch (...) {
        progress_->setRange(0, 100);
        throw;
    }
    progress_->setRange(0, 100);
    progress_->setValue(100);
    lastRestored = target;
    add(QStringLiteral("Geri yüklendi ve denetlendi: ") + target);
    add(QStringLiteral("Kullanımdaki veritabanı değiştirilmedi. Geri yüklenen dosyaya geçmek için programı "
                       "kapatın, dosyayı %1 adıyla yerine koyun ya da \"SİSTEM TANIMLARI\" (Ctrl+V) "
                       "penceresinde veritabanı yolunu bu dosyanın klasörüne çevirin.")
            .arg(live.fileName()));
}

} // namespace app
