/*
 * Writes a sheet through spreadsheet::writeSheet under a window-modal progress dialog and a wait
 * cursor, then hands the file to an opener, which defaults to the desktop's handler. The progress
 * callback updates the dialog, emits progressed and processes events. It returns false once the
 * user has cancelled, which stops the writing. progress_ points to the dialog only while write
 * runs.
 */
#include "spreadsheet_export.h"

#include "messages.h"

#include <spreadsheet/row_source.h>
#include <spreadsheet/sheet_writer.h>

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrl>

namespace ui {

SpreadsheetExport::SpreadsheetExport(MessageService& messages, QWidget* parent)
    : messages_(messages), parent_(parent),
      opener_([](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }) {}

SpreadsheetExport::~SpreadsheetExport() = default;

QString SpreadsheetExport::proposedPath(const QString& baseName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents location is unknown or cannot be created.
    if (folder.isEmpty() || !QDir().mkpath(folder)) folder = QDir::homePath();
    // The time uses dots rather than colons, so the stamp is usable in a file name.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    return folder + QLatin1Char('/') + baseName + QLatin1Char(' ') + stamp + QStringLiteral(".xlsx");
}

bool SpreadsheetExport::write(const QString& path, const spreadsheet::Sheet& sheet,
                              spreadsheet::RowSource& rows) {
    // A range of 0 to 0 shows a busy bar until a positive total arrives.
    QProgressDialog progress(QStringLiteral("Excel dosyası yazılıyor..."), QStringLiteral("İptal"), 0, 0,
                             parent_);
    progress.setWindowTitle(QStringLiteral("Excel'e Aktar"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only when writing lasts longer than 400 milliseconds.
    progress.setMinimumDuration(400);
    // With auto close and auto reset off, reaching the maximum neither hides nor resets the dialog
    // before the write ends.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress_ = &progress;
    const spreadsheet::Progress step = [&](qint64 written, qint64 total) {
        // The dialog takes int values, so a total above INT_MAX is capped there.
        if (total > 0 && progress.maximum() != int(qMin<qint64>(total, INT_MAX)))
            progress.setMaximum(int(qMin<qint64>(total, INT_MAX)));
        progress.setLabelText(QStringLiteral("Excel dosyası yazılıyor... %L1 satır").arg(written));
        if (total > 0) progress.setValue(int(qMin(written, total)));
        Q_EMIT progressed(written, total);
        // Processing events repaints the dialog and lets the cancel button be pressed during the
        // write.
        QApplication::processEvents();
        return !progress.wasCanceled();
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const spreadsheet::WriteResult result = spreadsheet::writeSheet(path, sheet, rows, step);
    QApplication::restoreOverrideCursor();
    progress_ = nullptr;
    progress.close();
    // Only a failure is reported; a cancelled write returns false without a message.
    if (result.status == spreadsheet::WriteResult::Failed) messages_.error(result.error);
    return result.written();
}

bool SpreadsheetExport::open(const QString& path) {
    if (opener_ && opener_(path)) return true;
    messages_.inform(
        QStringLiteral("Excel dosyası yazıldı, ancak bu bilgisayarda onu açacak bir program bulunamadı.\n"
                       "Dosyanın yeri: %1")
            .arg(QDir::toNativeSeparators(path)));
    return false;
}

bool SpreadsheetExport::run(const QString& path, const spreadsheet::Sheet& sheet,
                            spreadsheet::RowSource& rows) {
    if (!write(path, sheet, rows)) return false;
    // The result of open is ignored: run returns true once the file is written, even when no
    // program opened it.
    open(path);
    return true;
}

} // namespace ui
