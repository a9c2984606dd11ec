/*
 * Writes the rows of a RowSource into a one-sheet xlsx file through libxlsxwriter in
 * constant-memory mode. writeSheet creates a temporary file beside the target. Writer::run writes
 * a bold, frozen heading row, then reads rows on the calling thread in batches and hands them
 * through a bounded queue to a second thread, which writes the cells in order. The progress
 * callback can cancel between batches. Column widths are measured from every written cell and set
 * before the book is closed. Only a complete book replaces the target; a failed or cancelled one
 * is freed, and QTemporaryFile removes its file.
 */
#include "sheet_writer.h"

#include "row_source.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <xlsxwriter.h>

namespace spreadsheet {

namespace {

// With 1234 rows, two batches of 500 are handed over inside the loop and 234 at the end; progress
// is reported at 500 and 1000 and once more after the writer finishes.
constexpr qsizetype kBatch = 500; // rows handed over at once, and between progress reports
// Bounds memory: at most four queued batches, one being written and one being filled, each of at
// most kBatch rows.
constexpr size_t kQueued = 4;     // batches waiting at most
// Measured in characters; no column is set wider than this.
constexpr double kWidestColumn = 80;

// Fixed-length texts come back padded with blanks; control characters have no place in the file.
QString cellText(const QString& value) {
    // Trailing blanks are cut, so "AB  " becomes "AB". Text is capped at 32767 characters, the
    // Excel cell limit. Characters below 0x20, other than tab and newline, become spaces.
    qsizetype n = value.size();
    while (n > 0 && value.at(n - 1) == QLatin1Char(' '))
        --n;
    QString s = value.left(qMin<qsizetype>(n, 32767));
    for (QChar& c : s)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')) c = QLatin1Char(' ');
    return s;
}

// Dates and date-times are used directly. Any other value is read as text in dd.MM.yyyy, then in
// ISO form. If neither parses, the result is an invalid QDate, and writeCell then writes the value
// as text.
QDate dateOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    default: {
        const QString s = value.toString().trimmed();
        QDate d = QDate::fromString(s, QStringLiteral("dd.MM.yyyy"));
        return d.isValid() ? d : QDate::fromString(s, Qt::ISODate);
    }
    }
}

// Single use: one run per object. mutex_ guards queue_, end_, stop_ and error_, which both threads
// share.
class Writer {
  public:
    Writer(const Sheet& sheet, RowSource& rows, const Progress& progress)
        : sheet_(sheet), rows_(rows), progress_(progress), widths_(sheet.columns.size(), 0) {}

    ~Writer() {
        if (book_) lxw_workbook_free(book_); // a cancelled or failed book is dropped unwritten
    }

    WriteResult run(const QString& file) {
        lxw_workbook_options options{};
        // In constant-memory mode rows are flushed as they are written, so cells have to arrive
        // row by row in order; that is why only one thread writes them.
        options.constant_memory = LXW_TRUE;
        const QByteArray name = QFile::encodeName(file);
        book_ = workbook_new_opt(name.constData(), &options);
        if (!book_) return failed(QStringLiteral("Excel dosyası oluşturulamadı."));
        // An empty name becomes "Sayfa1"; longer names are cut to 31 characters, the Excel limit
        // for sheet names.
        const QByteArray tab =
            (sheet_.name.isEmpty() ? QStringLiteral("Sayfa1") : sheet_.name.left(31)).toUtf8();
        sheetOut_ = workbook_add_worksheet(book_, tab.constData());
        if (!sheetOut_) return failed(QStringLiteral("Excel sayfası oluşturulamadı."));
        makeFormats();

        // Freezes the heading row, so it stays visible while scrolling.
        worksheet_freeze_panes(sheetOut_, 1, 0);
        for (int c = 0; c < sheet_.columns.size(); ++c) {
            const QByteArray heading = cellText(sheet_.columns[c].heading).toUtf8();
            worksheet_write_string(sheetOut_, 0, lxw_col_t(c), heading.constData(), bold_);
            // The heading gets one extra character of width for bold type.
            measure(c, sheet_.columns[c].heading.size() + 1); // bold letters are wider
        }

        // The rows are read here (the source may be a query of this thread's connection) and
        // written into the sheet by a second thread, so that reading and writing share the work
        // on two processors. A few batches wait between them at most: memory stays constant.
        const qint64 total = rows_.rowCount();
        // The first progress call is made before the writing thread starts, so a refusal here
        // cancels with nothing written.
        if (progress_ && !progress_(0, total)) return cancelled(0);
        // The headings and formats are set before the thread starts, so the thread never works on
        // the sheet at the same time as this one.
        std::thread writer([this] { writeRows(); });
        qint64 read = 0;
        bool tooLong = false, stopped = false;
        QVector<QVariantList> batch;
        batch.reserve(kBatch);
        while (rows_.next()) {
            // Exactly kMaximumRows rows are accepted; only a further row marks the list as too
            // long.
            if (read == kMaximumRows) {
                tooLong = true;
                break;
            }
            QVariantList values;
            values.reserve(sheet_.columns.size());
            for (int c = 0; c < sheet_.columns.size(); ++c)
                values << rows_.value(c);
            batch << values;
            ++read;
            if (batch.size() == kBatch) {
                // hand returns false only after the writer has stopped on an error; error_ is
                // reported after the join.
                if (!hand(std::move(batch))) break; // the writer failed
                batch = {};
                batch.reserve(kBatch);
                if (progress_ && !progress_(read, total)) {
                    stopped = true;
                    break;
                }
            }
        }
        // A last partial batch is handed over only when the run is neither cancelled nor too long.
        if (!stopped && !tooLong && !batch.isEmpty()) hand(std::move(batch));
        // When stopped or too long, the writer drops the batches still queued instead of writing
        // them.
        finish(stopped || tooLong);
        // The join must come before error_ is read and before the book is closed.
        writer.join();
        if (!error_.isEmpty()) return failed(error_);
        if (tooLong)
            return failed(QStringLiteral("Liste bir Excel sayfasının alabileceğinden (%L1 satır) uzun.")
                              .arg(kMaximumRows));
        // A final progress call with all rows read can still cancel the run before the book is
        // closed.
        if (stopped || (progress_ && !progress_(read, total))) return cancelled(read);
        const qint64 row = read;

        for (int c = 0; c < sheet_.columns.size(); ++c)
            worksheet_set_column(sheetOut_, lxw_col_t(c), lxw_col_t(c), qMin(kWidestColumn, widths_[c] + 2.0),
                                 nullptr);
        const lxw_error e = workbook_close(book_);
        book_ = nullptr; // closing frees the book, written or not
        if (e != LXW_NO_ERROR) return failed(QString::fromUtf8(lxw_strerror(e)));
        WriteResult r;
        r.status = WriteResult::Written;
        r.rows = row;
        return r;
    }

  private:
    // Gives a batch of rows to the writing thread, waiting while enough are queued; false when
    // the writer has stopped.
    bool hand(QVector<QVariantList>&& rows) {
        std::unique_lock lock(mutex_);
        // Blocks while kQueued batches are waiting; the writer frees room, or stops, and notifies
        // space_.
        space_.wait(lock, [&] { return queue_.size() < kQueued || stop_; });
        if (stop_) return false;
        queue_.push_back(std::move(rows));
        ready_.notify_one();
        return true;
    }

    // No more rows: the writer ends after the queued ones, or at once when `drop`.
    void finish(bool drop) {
        std::lock_guard lock(mutex_);
        // Wakes the writer if it is waiting on an empty queue, so it can end.
        end_ = true;
        if (drop) stop_ = true;
        ready_.notify_one();
    }

    // The writing thread: rows into the sheet, in order, from the second row of the sheet on.
    void writeRows() {
        // Incremented before each row is written, so data starts at row 1, under the heading at
        // row 0.
        lxw_row_t row = 0;
        for (;;) {
            QVector<QVariantList> rows;
            {
                std::unique_lock lock(mutex_);
                ready_.wait(lock, [&] { return !queue_.empty() || end_ || stop_; });
                // After end_, the queue is drained first; the thread returns only once the queue
                // is empty, or at once on stop_.
                if (stop_ || queue_.empty()) return;
                rows = std::move(queue_.front());
                queue_.pop_front();
                // Frees a place for the reader, which may be blocked in hand.
                space_.notify_one();
            }
            for (const QVariantList& values : rows) {
                ++row;
                for (int c = 0; c < values.size(); ++c) {
                    const lxw_error e = writeCell(row, c, values[c]);
                    if (e != LXW_NO_ERROR) {
                        // The error stops the reader's next hand; waking space_ frees it if it is
                        // already waiting there.
                        std::lock_guard lock(mutex_);
                        error_ = QString::fromUtf8(lxw_strerror(e));
                        stop_ = true;
                        space_.notify_one();
                        return;
                    }
                }
            }
        }
    }

    void makeFormats() {
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "dd.mm.yyyy");
        // One entry per column, nullptr unless the column is a Number with a format, so
        // numberFormats_[c] lines up with column c.
        for (const Column& column : sheet_.columns) {
            lxw_format* f = nullptr;
            if (column.kind == CellKind::Number && !column.numberFormat.isEmpty()) {
                f = workbook_add_format(book_);
                format_set_num_format(f, column.numberFormat.toUtf8().constData());
            }
            numberFormats_ << f;
        }
    }

    lxw_error writeCell(lxw_row_t row, int c, const QVariant& value) {
        // Null and invalid values leave the cell empty and do not change the width.
        if (!value.isValid() || value.isNull()) return LXW_NO_ERROR; // an empty cell
        const Column& column = sheet_.columns[c];
        if (column.kind == CellKind::Date) {
            const QDate d = dateOf(value);
            // Only years 1900 to 9999 are written as dates; other dates fall through and are
            // written as text.
            if (d.isValid() && d.year() >= 1900 && d.year() <= 9999) {
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
                // Ten characters, the length of dd.mm.yyyy.
                measure(c, 10);
                return worksheet_write_datetime(sheetOut_, row, lxw_col_t(c), &when, date_);
            }
        } else if (column.kind == CellKind::Number) {
            bool ok = false;
            const double n = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                  : value.toDouble(&ok);
            if (ok) {
                measureNumber(c, n);
                return worksheet_write_number(sheetOut_, row, lxw_col_t(c), n, numberFormats_[c]);
            }
        }
        // Texts, and values that are not what their column says, as the grid shows them.
        const QString text = cellText(value.toString());
        // Text that is empty after cleaning is skipped entirely.
        if (text.isEmpty()) return LXW_NO_ERROR;
        measure(c, int(text.size()));
        return worksheet_write_string(sheetOut_, row, lxw_col_t(c), text.toUtf8().constData(), nullptr);
    }

    void measure(int c, int characters) { widths_[c] = qMax(widths_[c], double(characters)); }

    // The shown width of a number: its digits, the group separators and the decimals of the format.
    void measureNumber(int c, double n) {
        const Column& column = sheet_.columns[c];
        const qsizetype point = column.numberFormat.lastIndexOf(QLatin1Char('.'));
        const int decimals = point < 0 ? 0 : int(column.numberFormat.size() - point - 1);
        int digits = 1;
        // Counting stops at 20 digits, which keeps very large values bounded.
        for (double a = std::fabs(n); a >= 10 && digits < 20; a /= 10)
            ++digits;
        int shown = digits + (n < 0 ? 1 : 0) + (decimals > 0 ? decimals + 1 : 0);
        if (column.numberFormat.contains(QLatin1Char(','))) shown += (digits - 1) / 3;
        measure(c, shown);
    }

    WriteResult failed(const QString& error) {
        WriteResult r;
        r.status = WriteResult::Failed;
        r.error = error;
        return r;
    }
    WriteResult cancelled(qint64 rows) {
        WriteResult r;
        r.status = WriteResult::Cancelled;
        r.rows = rows;
        return r;
    }

    const Sheet& sheet_;
    RowSource& rows_;
    const Progress& progress_;
    QVector<double> widths_;
    QVector<lxw_format*> numberFormats_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheetOut_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;

    std::mutex mutex_;
    std::condition_variable ready_, space_;
    std::deque<QVector<QVariantList>> queue_;
    bool end_ = false, stop_ = false;
    QString error_; // set by the writing thread
};

} // namespace

WriteResult writeSheet(const QString& path, const Sheet& sheet, RowSource& rows, const Progress& progress) {
    const QFileInfo target(path);
    // Written beside the target under a name of its own, and moved over it only when complete.
    QTemporaryFile part(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    if (!part.open()) {
        WriteResult r;
        r.error = QStringLiteral("Excel dosyası yazılamadı: %1 (%2)")
                      .arg(QDir::toNativeSeparators(path), part.errorString());
        return r;
    }
    // Only the name is needed: libxlsxwriter opens the file itself by name.
    part.close();
    WriteResult result = Writer(sheet, rows, progress).run(part.fileName());
    // Failed results get the target path added to their error; cancelled results are returned as
    // they are.
    if (!result.written()) {
        if (result.status == WriteResult::Failed)
            result.error = QStringLiteral("Excel dosyası yazılamadı: %1 (%2)")
                               .arg(QDir::toNativeSeparators(path), result.error);
        return result;
    }
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    if (target.exists() && !QFile::remove(path)) {
        result.status = WriteResult::Failed;
        result.error =
            QStringLiteral("Excel dosyası yazılamadı: %1 (dosya başka bir programda açık olabilir)")
                .arg(QDir::toNativeSeparators(path));
        return result;
    }
    if (!part.rename(path)) {
        result.status = WriteResult::Failed;
        result.error = QStringLiteral("Excel dosyası yazılamadı: %1 (%2)")
                           .arg(QDir::toNativeSeparators(path), part.errorString());
        return result;
    }
    // Without this, the QTemporaryFile destructor would delete the file that now sits at the
    // target path.
    part.setAutoRemove(false);
    // Read and write for the owner, read only for group and others.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return result;
}

} // namespace spreadsheet
