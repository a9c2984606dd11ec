/*
 * Builds and runs the modal workstation settings dialog: database type, host, folder, working year
 * and the lcnno_ field. Each showing calls activate, which loads the stored values from
 * ctx_.registry with loading_ set, so field signals do nothing until one final refresh. After
 * that, every field change rederives the file name and full path through fieldChanged and
 * DEGERBUL. save checks the year and, for the first type, the folder, the file and a test
 * connection before writing everything back to the registry. createNewDatabase makes a fresh
 * database file, opens it and stores the new settings; run reports whether the showing ended
 * saved.
 */
#include "system_dialog.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/ibaseac.h>
#include <db/schema.h>
#include <ui/app_context.h>
#include <ui/messages.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TFRMSYSTEM::TFRMSYSTEM(ui::AppContext& context, QWidget* parent)
    : ui::WorkDialog(context.messages, parent), ctx_(context) {
    setObjectName(QStringLiteral("TFRMSYSTEM"));
    setWindowTitle(QStringLiteral("SİSTEM TANIMLARI"));
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    setModal(true);

    auto* group = new QGroupBox(QStringLiteral("Veritabanı Tanımları"), this);
    auto* form = new QFormLayout(group);
    type_ = new QComboBox(group);
    // The order matters: typeCode turns index 0..3 into codes "1".."4", so InterBase is "1" and MS
    // Sql Server is "3".
    type_->addItems({QStringLiteral("InterBase"), QStringLiteral("Oracle"), QStringLiteral("MS Sql Server"),
                     QStringLiteral("MySQL")});
    host_ = new QLineEdit(group);
    folder_ = new QLineEdit(group);
    browse_ = new QPushButton(QStringLiteral("..."), group);
    browse_->setFixedWidth(32);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse_);
    year_ = new QLineEdit(group);
    // The mask takes digits only, at most four.
    year_->setInputMask(QStringLiteral("0000;_"));
    year_->setMaximumWidth(80);
    lcnno_ = new QLineEdit(group);
    // The field starts read-only; the event filter unlocks it on a double-click, and activate
    // locks it again on each showing.
    lcnno_->setReadOnly(true);
    lcnno_->installEventFilter(this);
    fileName_ = new QLabel(group);
    fullPath_ = new QLabel(group);
    fullPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(QStringLiteral("Veritabanı"), type_);
    form->addRow(QStringLiteral("Ana Makina"), host_);
    form->addRow(QStringLiteral("Veritabanı Yolu"), folderRow);
    form->addRow(QStringLiteral("Çalışma Yılı"), year_);
    form->addRow(QStringLiteral("Lisans No"), lcnno_);
    form->addRow(QStringLiteral("Veritabanı Dosyası"), fileName_);
    form->addRow(QString(), fullPath_);

    auto* save =
        commandButton(QStringLiteral("F5-Kayıt"), QKeySequence(Qt::Key_F5), [this] { this->save(); });
    auto* cancel =
        commandButton(QStringLiteral("F6-Vazgeç"), QKeySequence(Qt::Key_F6), [this] { this->cancel(); });
    newDatabase_ = commandButton(QStringLiteral("Yeni Veritabanı Oluştur"), QKeySequence(),
                                 [this] { chooseFolderForNewDatabase(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(newDatabase_);
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    // On first run: why the database did not open.
    reason_ = new QLabel(this);
    reason_->setWordWrap(true);
    reason_->setStyleSheet(QStringLiteral("color: #b00020;"));
    reason_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reason_);
    layout->addWidget(group);
    layout->addLayout(buttons);
    resize(560, 300);

    connect(browse_, &QPushButton::clicked, this, [this] { runCommand([this] { browse(); }); });
    // A type change first shows or hides the folder row, then rederives the name and path.
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        applyType();
        fieldChanged();
    });
    // Every text edit rederives the file name and path, except while loading_ is set.
    for (QLineEdit* e : {host_, folder_, year_, lcnno_})
        connect(e, &QLineEdit::textChanged, this, [this] { fieldChanged(); });
}

QString TFRMSYSTEM::typeCode() const {
    // Index 0 gives "1"; e.g. MySQL at index 3 gives "4".
    return QString::number(type_->currentIndex() + 1);
}

QString TFRMSYSTEM::fileName() const {
    return fileName_->text();
}
QString TFRMSYSTEM::fullPath() const {
    return fullPath_->text();
}

void TFRMSYSTEM::showEvent(QShowEvent* event) {
    ui::WorkDialog::showEvent(event);
    // activate reruns on every show, so the fields are reloaded from the registry and edits left
    // unsaved in an earlier showing are dropped.
    activate();
}

bool TFRMSYSTEM::run(Mode mode) {
    mode_ = mode;
    // exec blocks until save, cancel or createNewDatabase closes the dialog; activate reset saved_
    // at show time, so an end without saving returns false.
    exec();
    return saved_;
}

void TFRMSYSTEM::activate() {
    saved_ = false;
    // loading_ keeps fieldChanged from running once per field as the texts are set below; the
    // single call at the end does the work.
    loading_ = true;
    type_->setCurrentIndex(0);
    // Only user "TEZU" or first-run mode may change the type; otherwise it stays at index 0.
    type_->setEnabled(ctx_.userName == QLatin1String("TEZU") || mode_ == Mode::FirstRun);
    applyType();
    lcnno_->setReadOnly(true);
    newDatabase_->setVisible(mode_ == Mode::FirstRun);
    reason_->setVisible(mode_ == Mode::FirstRun && !ctx_.lastOpenError.isEmpty());
    reason_->setText(QStringLiteral("Veritabanı açılamadı: ") + ctx_.lastOpenError);
    QString yil = ctx_.registry.read(QStringLiteral("YIL")).left(4);
    // A stored year that is not four digits is not offered: the working year in use stands.
    if (!db::isWorkingYear(yil)) yil = ctx_.settings.YIL;
    // The settings are written back even when unchanged, so they always agree with the field.
    ctx_.settings.YIL = yil;
    year_->setText(yil);
    folder_->setText(ctx_.registry.read(QStringLiteral("YOL")));
    host_->setText(ctx_.registry.read(QStringLiteral("SRV")));
    lcnno_->setText(ctx_.registry.read(QStringLiteral("LCNNO")));
    loading_ = false;
    fieldChanged();
}

void TFRMSYSTEM::applyType() {
    const bool interBase = type_->currentIndex() == 0;
    folder_->setVisible(interBase);
    browse_->setVisible(interBase);
}

void TFRMSYSTEM::fieldChanged() {
    if (loading_) return;
    ctx_.settings.SRV = host_->text();
    DEGERBUL();
}

// Only codes "1" and "3" produce a name; the other types leave both labels empty after the clears.
// E.g. type 1 with year 2026 gives file name MXV2026.GDB and, as full path, db::joinPath of the
// folder and that name.
void TFRMSYSTEM::DEGERBUL() {
    fileName_->clear();
    fullPath_->clear();
    const QString type = typeCode();
    if (type == QLatin1String("1")) {
        fileName_->setText(QStringLiteral("MXV") + year_->text() + QStringLiteral(".GDB"));
        fullPath_->setText(db::joinPath(folder_->text(), fileName_->text()));
    } else if (type == QLatin1String("3")) {
        fileName_->setText(QStringLiteral("TEZUMXV"));
        fullPath_->setText(QStringLiteral("TEZUMXV"));
    }
    ctx_.settings.SRV = host_->text();
}

void TFRMSYSTEM::applyBrowsedFile(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    // The folder is everything before the last separator; the year is the four characters before
    // the first dot in the whole path. E.g. /data/MXV2026.GDB has its last separator at 5, giving
    // /data, and its first dot at 13, giving mid(9, 4) = 2026.
    const int lastSeparator = native.lastIndexOf(QDir::separator());
    const int firstDot = native.indexOf(QLatin1Char('.'));
    // loading_ holds back the two setText signals, so fieldChanged runs once, after both fields
    // are set.
    loading_ = true;
    folder_->setText(lastSeparator < 0 ? QString() : native.left(lastSeparator));
    // firstDot >= 4 makes sure four characters stand before the dot; otherwise the year field
    // keeps its value.
    if (firstDot >= 4) year_->setText(native.mid(firstDot - 4, 4));
    loading_ = false;
    fieldChanged();
}

void TFRMSYSTEM::browse() {
    QFileDialog dialog(this, QStringLiteral("Veritabanı Dosyası"), folder_->text(),
                       QStringLiteral("Veritabanı Dosyası (*.GDB *.gdb)"));
    dialog.setDefaultSuffix(QStringLiteral("GDB"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(QStringLiteral("DOVEREDA.GDB"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        applyBrowsedFile(dialog.selectedFiles().first());
}

void TFRMSYSTEM::save() {
    // The year is checked first, for every type.
    if (!db::isWorkingYear(year_->text())) {
        messages().warn(db::workingYearRefusal());
        year_->setFocus();
        return;
    }
    const QString type = typeCode();
    const QString host = host_->text().trimmed();
    // Only InterBase (code "1") is checked and test-connected; the other types are saved with no
    // check beyond the year.
    if (type == QLatin1String("1")) {
        // With a host set, the file lies on that server, so the local folder and file checks are
        // skipped.
        if (host.isEmpty()) {
            if (folder_->text().isEmpty() || !QDir(folder_->text()).exists()) {
                messages().warn(QStringLiteral("DİKKAT! Veritabanı Yolu Bulunamadı..!"));
                return;
            }
            if (!QFileInfo::exists(fullPath())) {
                messages().warn(QStringLiteral("DİKKAT! Veritabanı Dosyası Bulunamadı..!"));
                return;
            }
        }
        db::ConnectionParams p;
        // E.g. host "srv" and path /data/MXV2026.GDB give "srv:/data/MXV2026.GDB"; with no host
        // the local path is opened.
        p.databaseName = host.isEmpty() ? fullPath() : host + QLatin1Char(':') + fullPath();
        p.password = lcnno_->text() + QStringLiteral("MXV");
        try {
            ctx_.connection.open(p);
            // A transaction started and ended proves the connection can work.
            ctx_.connection.begin();
            ctx_.connection.commit();
        } catch (const db::DbError& e) {
            messages().error(QStringLiteral("Veritabanı Tanımlarında Hata Var") + e.text());
            return;
        }
    }
    // Reached only after the checks and, for type 1, a working connection; all fields are written,
    // then sync is called before the dialog closes.
    ctx_.registry.write(QStringLiteral("YIL"), year_->text());
    ctx_.registry.write(QStringLiteral("SRV"), host_->text());
    ctx_.registry.write(QStringLiteral("YOL"), folder_->text());
    ctx_.registry.write(QStringLiteral("LCNNO"), lcnno_->text());
    ctx_.registry.write(QStringLiteral("VT"), type);
    ctx_.registry.sync();
    ctx_.settings.YIL = year_->text();
    saved_ = true;
    closeWith(QDialog::Accepted);
}

void TFRMSYSTEM::cancel() {
    saved_ = false;
    closeWith(QDialog::Rejected);
}

QString TFRMSYSTEM::proposedNewDatabaseFolder() const {
    const QString typed = folder_->text().trimmed();
    if (!typed.isEmpty() && QDir(typed).exists()) return typed;
    const QString base = ctx_.currentFolder.isEmpty() ? QDir::currentPath() : ctx_.currentFolder;
    const QString folder = QDir(base).filePath(QStringLiteral("DATA"));
    QDir().mkpath(folder);
    return folder;
}

void TFRMSYSTEM::chooseFolderForNewDatabase() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Yeni veritabanının klasörü"), proposedNewDatabaseFolder());
    // An empty result means the picker was cancelled, and nothing is created.
    if (!folder.isEmpty()) createNewDatabase(folder);
}

void TFRMSYSTEM::createNewDatabase(const QString& folder) {
    const QString path = db::joinPath(QDir::toNativeSeparators(folder), QStringLiteral("DERIVO.GDB"));
    // An existing file is never overwritten; the warning names its path.
    if (QFileInfo::exists(path)) {
        messages().warn(QStringLiteral("DİKKAT! Bu klasörde zaten bir veritabanı var:\n") + path +
                        QStringLiteral("\nVar olan veritabanının üzerine yazılmaz."));
        return;
    }
    db::createDatabase(path);

    // The new settings are built on a copy, so ctx_.settings changes only after the open call has
    // returned.
    db::WorkstationSettings s = ctx_.settings;
    s.VT = QStringLiteral("1");
    // The new database gets an empty host and the chosen folder.
    s.SRV.clear();
    s.YOL = QDir::toNativeSeparators(folder);
    // An invalid year in the field keeps the year already in the settings.
    if (db::isWorkingYear(year_->text())) s.YIL = year_->text();
    ctx_.connection.open(db::connectionParams(s));
    ctx_.settings = s;
    // Unlike save, this path leaves LCNNO in the registry as it was.
    ctx_.registry.write(QStringLiteral("VT"), s.VT);
    ctx_.registry.write(QStringLiteral("SRV"), s.SRV);
    ctx_.registry.write(QStringLiteral("YOL"), s.YOL);
    ctx_.registry.write(QStringLiteral("YIL"), s.YIL);
    ctx_.registry.sync();
    messages().inform(QStringLiteral("Yeni veritabanı oluşturuldu:\n") + path);
    saved_ = true;
    closeWith(QDialog::Accepted);
}

bool TFRMSYSTEM::eventFilter(QObject* watched, QEvent* event) {
    // A double-click makes lcnno_ editable until the next activate; the event still goes on to the
    // base filter.
    if (watched == lcnno_ && event->type() == QEvent::MouseButtonDblClick) lcnno_->setReadOnly(false);
    return ui::WorkDialog::eventFilter(watched, event);
}

} // namespace app
