#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QProgressDialog;
class QWidget;

namespace spreadsheet {
class RowSource;
struct Sheet;
} // namespace spreadsheet

namespace ui {

class MessageService;

// The export of a list to a spreadsheet file, for every window that offers one: the file is
// written with a progress bar that can cancel, then opened with the desktop's default program.
class SpreadsheetExport : public QObject {
    Q_OBJECT
  public:
    explicit SpreadsheetExport(MessageService& messages, QWidget* parent = nullptr);
    ~SpreadsheetExport() override;

    // A new file name in the user's documents folder: `baseName` with the date and time.
    static QString proposedPath(const QString& baseName);

    // Writes the file; true when it was written. A failure is told, a cancel is not.
    bool write(const QString& path, const spreadsheet::Sheet& sheet, spreadsheet::RowSource& rows);
    // Opens a written file with the desktop's default program; where nothing opens it, tells the
    // user where it is. True when a program took it.
    bool open(const QString& path);
    // Both: writes, then opens what was written.
    bool run(const QString& path, const spreadsheet::Sheet& sheet, spreadsheet::RowSource& rows);

    // Replaces the desktop's opener (for tests and for callers that open files otherwise).
    void setOpener(std::function<bool(const QString& path)> opener) { opener_ = std::move(opener); }
    // The running export's progress window, while write() runs.
    QProgressDialog* progressDialog() const { return progress_; }

  Q_SIGNALS:
    // Emitted as rows are written, while write() runs.
    void progressed(qint64 written, qint64 total);

  private:
    MessageService& messages_;
    QWidget* parent_;
    QProgressDialog* progress_ = nullptr;
    std::function<bool(const QString&)> opener_;
};

} // namespace ui
