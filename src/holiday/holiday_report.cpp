/*
 * The report window over the holiday licence list. It adds a "Tarih Arası" tick box that swaps the
 * year box for two date edits, puts the ticked range into the filter and checks the dates before
 * each query. Enter in the first date moves to the second, and Enter in the second runs the query.
 * The spreadsheet button runs the statement of the last query again and writes its rows under the
 * licence-list headings. When no statement is held, because the dates stopped the last query or
 * none has run, it writes the headings with no rows.
 */
#include "holiday_report.h"

#include <db/statements.h>
#include <reports/licence_sheet.h>
#include <spreadsheet/query_row_source.h>
#include <spreadsheet/sheet_writer.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/filter_grid.h>
#include <ui/messages.h>
#include <ui/spreadsheet_export.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace holiday {

namespace {

// The headings of the licence lists' spreadsheet, and the columns of the list they are written from.
const spreadsheet::Sheet kSheet = reports::licenceSheet(QStringLiteral("Tatil Günleri Çalışma Listesi"));
const QStringList kFields = reports::licenceSheetFields(QStringLiteral("TARIH"));

// The rows of a list that shows none.
class NoRows : public spreadsheet::RowSource {
  public:
    // Ends at once, with a count of 0, so the export of an empty list writes only the headings.
    bool next() override { return false; }
    QVariant value(int) const override { return {}; }
    qint64 rowCount() const override { return 0; }
};

// The main Return key and the keypad Enter both count. Any other event type is rejected before the
// cast, so the static_cast only ever sees key presses.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TFRMTATILRAP::TFRMTATILRAP(ui::AppContext& context, QWidget* parent)
    : HolidayListWindow(context, true, parent) {
    range_ = new QCheckBox(QStringLiteral("Tarih Arası"), this);
    choices()->addWidget(range_, 1, 4, 1, 2);
    // "Tarih1" and "Tarih2" take the place of the year box while "Tarih Arası" is ticked.
    dates_ = new QWidget(this);
    auto* dates = new QHBoxLayout(dates_);
    dates->setContentsMargins(0, 0, 0, 0);
    date1_ = new ui::DateEdit(dates_);
    date2_ = new ui::DateEdit(dates_);
    date1_->setObjectName(QStringLiteral("Tarih1"));
    date2_->setObjectName(QStringLiteral("Tarih2"));
    // The window filters the date edits' events so that eventFilter sees Enter before the edits
    // act on it.
    date1_->installEventFilter(this);
    date2_->installEventFilter(this);
    dates->addWidget(date1_);
    dates->addWidget(new QLabel(QStringLiteral("-"), dates_));
    dates->addWidget(date2_);
    // The dates sit in row 0, columns 4 and 5, beside the tick box in row 1. They are hidden at
    // first because the box starts unticked and the year box shows.
    choices()->addWidget(dates_, 0, 4, 1, 2);
    dates_->hide();
    connect(range_, &QCheckBox::toggled, this, &TFRMTATILRAP::showRange);

    exporter_ = new ui::SpreadsheetExport(messages(), this);
    excel_ = new QToolButton(this);
    excel_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    excel_->setToolTip(QStringLiteral("Excel'e Aktar"));
    commandBar()->addWidget(excel_);
    connect(excel_, &QToolButton::clicked, this, [this] { runCommand([this] { EXCEL(); }); });
    barCommand(QStringLiteral("Çıkış(Esc)"), Qt::Key_Escape, [this] { CIKIS(); });
    commandBar()->addStretch();
}

TFRMTATILRAP::~TFRMTATILRAP() = default;

void TFRMTATILRAP::showRange(bool ticked) {
    yearLabel()->setVisible(!ticked);
    yearBox()->setVisible(!ticked);
    dates_->setVisible(ticked);
    // Focus goes to the start date, the one readyToQuery refuses when it is blank.
    if (ticked) date1_->setFocus();
}

HolidayListFilter TFRMTATILRAP::filter() const {
    HolidayListFilter f = HolidayListWindow::filter();
    f.range = range_->isChecked();
    // The dates count only while ticked. A blank edit gives an invalid QDate: a blank A2 leaves
    // the range open at its end, and a blank A1 never reaches the statement because readyToQuery
    // stops it.
    if (f.range) {
        f.A1 = date1_->date().value_or(QDate());
        f.A2 = date2_->date().value_or(QDate());
    }
    return f;
}

bool TFRMTATILRAP::readyToQuery() {
    // Without a range there is nothing of this window's own to check.
    if (!range_->isChecked()) return true;
    // The dates are checked here, in the clerk's words, instead of reaching the database.
    if (date1_->isBlank()) {
        messages().warn(
            QStringLiteral("DİKKAT! Tarih Arası seçiliyken başlangıç tarihi (Tarih1) boş geçilemez.."));
        date1_->setFocus();
        return false;
    }
    // The start date is checked before the end date, and && stops at the first failure, so a
    // single bad date is reported at a time.
    return date1_->check(messages()) && date2_->check(messages());
}

bool TFRMTATILRAP::eventFilter(QObject* watched, QEvent* event) {
    // Returning true consumes the key, so the date edit itself never handles Enter.
    if (watched == date1_ && isEnter(event)) {
        date2_->setFocus();
        return true;
    }
    if (watched == date2_ && isEnter(event)) {
        // After the query the focus goes back to the start date, ready for the next range.
        runCommand([this] { SORGULA(); });
        date1_->setFocus();
        return true;
    }
    // All other events, and Enter in other widgets, go to the base class unchanged.
    return HolidayListWindow::eventFilter(watched, event);
}

void TFRMTATILRAP::EXCEL() {
    exportTo(ui::SpreadsheetExport::proposedPath(QStringLiteral("Tatil Günleri Çalışma Listesi")));
}

bool TFRMTATILRAP::exportTo(const QString& path) {
    // The whole list as shown: its statement read once more, from the first row to the last.
    if (statement().text.isEmpty()) {
        NoRows none;
        return exporter_->run(path, kSheet, none);
    }
    // The rows are read afresh from the database, so changes made after the grid was filled appear
    // in the file.
    QSqlQuery q = db::run(ctx_.connection, statement().text, statement().values);
    spreadsheet::QueryRowSource rows(q, kFields);
    return exporter_->run(path, kSheet, rows);
}

void TFRMTATILRAP::CIKIS() {
    closeWith(0);
}

} // namespace holiday
