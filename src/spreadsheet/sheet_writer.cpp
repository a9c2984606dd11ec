#include "sheet_writer.h"

#include "row_source.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>
#include <xlsxwriter.h>

namespace spreadsheet {

namespace {

constexpr qint64 kProgressEvery = 500;
constexpr double kWidestColumn = 80;

// Fixed-length texts come back padded with blanks; control characters have no place in the file.
QString cellText(const QString& value) {
    qsizetype n = value.size();
    while (n > 0 && value.at(n - 1) == QLatin1Char(' '))
        --n;
    QString s = value.left(qMin<qsizetype>(n, 32767));
    for (QChar& c : s)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n')) c = QLatin1Char(' ');
    return s;
}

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

class Writer {
  public:
    Writer(const Sheet& sheet, RowSource& rows, const Progress& progress)
        : sheet_(sheet), rows_(rows), progress_(progress), widths_(sheet.columns.size(), 0) {}

    ~Writer() {
        if (book_) lxw_workbook_free(book_); // a cancelled or failed book is dropped unwritten
    }

    WriteResult run(const QString& file) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        const QByteArray name = QFile::encodeName(file);
        book_ = workbook_new_opt(name.constData(), &options);
        if (!book_) return failed(QStringLiteral("Excel dosyası oluşturulamadı."));
        const QByteArray tab =
            (sheet_.name.isEmpty() ? QStringLiteral("Sayfa1") : sheet_.name.left(31)).toUtf8();
        sheetOut_ = workbook_add_worksheet(book_, tab.constData());
        if (!sheetOut_) return failed(QStringLiteral("Excel sayfası oluşturulamadı."));
        makeFormats();

        worksheet_freeze_panes(sheetOut_, 1, 0);
        for (int c = 0; c < sheet_.columns.size(); ++c) {
            const QByteArray heading = cellText(sheet_.columns[c].heading).toUtf8();
            worksheet_write_string(sheetOut_, 0, lxw_col_t(c), heading.constData(), bold_);
            measure(c, sheet_.columns[c].heading.size() + 1); // bold letters are wider
        }

        const qint64 total = rows_.rowCount();
        qint64 row = 0;
        if (progress_ && !progress_(0, total)) return cancelled(0);
        while (rows_.next()) {
            if (row == kMaximumRows)
                return failed(QStringLiteral("Liste bir Excel sayfasının alabileceğinden (%L1 satır) uzun.")
                                  .arg(kMaximumRows));
            ++row;
            for (int c = 0; c < sheet_.columns.size(); ++c) {
                const lxw_error e = writeCell(lxw_row_t(row), c, rows_.value(c));
                if (e != LXW_NO_ERROR) return failed(QString::fromUtf8(lxw_strerror(e)));
            }
            if (progress_ && row % kProgressEvery == 0 && !progress_(row, total)) return cancelled(row);
        }
        if (progress_ && !progress_(row, total)) return cancelled(row);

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
    void makeFormats() {
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "dd.mm.yyyy");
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
        if (!value.isValid() || value.isNull()) return LXW_NO_ERROR; // an empty cell
        const Column& column = sheet_.columns[c];
        if (column.kind == CellKind::Date) {
            const QDate d = dateOf(value);
            if (d.isValid() && d.year() >= 1900 && d.year() <= 9999) {
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0};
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
    part.close();
    WriteResult result = Writer(sheet, rows, progress).run(part.fileName());
    if (!result.written()) {
        if (result.status == WriteResult::Failed)
            result.error = QStringLiteral("Excel dosyası yazılamadı: %1 (%2)")
                               .arg(QDir::toNativeSeparators(path), result.error);
        return result;
    }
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
    part.setAutoRemove(false);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return result;
}

} // namespace spreadsheet
