/*
 * Shows the licence list for the chosen place, workplace type, category, period, status and name,
 * and prints it or writes it to a spreadsheet. Changing a filter box re-queries through
 * runCommand, except while fillChoices is refilling the boxes. activate fills the choice boxes and
 * records whether the report's plan indexes exist before the first SORGULA. SORGULA turns the
 * boxes into a LicenceReportFilter, keeps it in shown_, builds the statement and fills the grid.
 * YAZDIR and EXCEL read shown_, not the boxes, so they output exactly the rows on screen.
 */
#include "licence_report.h"

#include "licence_list.h"
#include "licence_report_layouts.h"
#include "licence_report_model.h"
#include "licence_report_output.h"
#include "licence_report_rows.h"
#include "statement_rows.h"

#include <db/connection.h>
#include <db/statements.h>
#include <reports/engine/report_preview.h>
#include <ui/app_context.h>
#include <ui/date_edit.h>
#include <ui/field_check.h>
#include <ui/filter_grid.h>
#include <ui/messages.h>
#include <ui/neighbourhood_street.h>
#include <ui/spreadsheet_export.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

TFRMISACRAP::TFRMISACRAP(ui::AppContext& context, QWidget* parent)
    : ListWindow(context.messages, new LicenceReportModel, parent), ctx_(context),
      model_(static_cast<LicenceReportModel*>(grid()->model())),
      export_(new ui::SpreadsheetExport(context.messages, this)) {
    setWindowTitle(QStringLiteral("RAPORLAR (İŞ AÇMA LİSTESİ)"));
    resize(1040, 660);
    auto* filters = new ui::FilterGrid(this);
    sort_ = licenceSortBox(this, false);
    neighbourhood_ = new QComboBox(this);
    street_ = new QComboBox(this);
    type_ = new QComboBox(this);
    category_ = new QComboBox(this);
    year_ = new QComboBox(this);
    month_ = new QComboBox(this);
    // "Tümü" takes index 0, so each month's index is its number: "Mart" is 3 and gives
    // EXTRACT(MONTH FROM I.VERTAR)=3, while 0 adds no month condition.
    month_->addItems({QStringLiteral("Tümü"), QStringLiteral("Ocak"), QStringLiteral("Şubat"),
                      QStringLiteral("Mart"), QStringLiteral("Nisan"), QStringLiteral("Mayıs"),
                      QStringLiteral("Haziran"), QStringLiteral("Temmuz"), QStringLiteral("Ağustos"),
                      QStringLiteral("Eylül"), QStringLiteral("Ekim"), QStringLiteral("Kasım"),
                      QStringLiteral("Aralık")});
    range_ = new QCheckBox(QStringLiteral("Tarih Arası"), this);
    date1_ = new ui::DateEdit(this);
    date2_ = new ui::DateEdit(this);
    ui::setFieldCaption(date1_, QStringLiteral("Tarih1"));
    ui::setFieldCaption(date2_, QStringLiteral("Tarih2"));
    status_ = licenceStatusBox(this);
    name_ = new QLineEdit(this);

    filters->labelled(QStringLiteral("Sıralama"), sort_, 0, 0);
    filters->labelled(QStringLiteral(" Mahallesi"), neighbourhood_, 0, 2);
    filters->labelled(QStringLiteral(" Caddesi"), street_, 0, 4);
    filters->labelled(QStringLiteral(" İşyeri Türü"), type_, 1, 0);
    filters->labelled(QStringLiteral(" İşyeri Sınıfı"), category_, 1, 2);
    filters->labelled(QStringLiteral("Açık/Kapalı"), status_, 1, 4);
    // The year and month boxes, or in their place the two dates.
    const auto pair = [this](const QString& caption1, QWidget* box1, const QString& caption2, QWidget* box2) {
        auto* w = new QWidget(this);
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(caption1, w));
        row->addWidget(box1, 1);
        row->addWidget(new QLabel(caption2, w));
        row->addWidget(box2, 1);
        return w;
    };
    yearMonth_ = pair(QStringLiteral("Yılı"), year_, QStringLiteral("Ay"), month_);
    dates_ = pair(QStringLiteral("Tarih1"), date1_, QStringLiteral("Tarih2"), date2_);
    filters->addWidget(range_, 2, 0);
    // The year/month pair and the date pair share one cell; showRange keeps only one of them
    // visible.
    filters->addWidget(yearMonth_, 2, 1, 1, 3);
    filters->addWidget(dates_, 2, 1, 1, 3);
    filters->labelled(QStringLiteral(" Ünvanı"), name_, 2, 4);
    filterArea()->addLayout(filters);

    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One width for each of the model's eight columns; the two 8-wide columns are the spacers with
    // empty headers.
    const int widths[] = {60, 80, 250, 8, 190, 170, 8, 200};
    for (int column = 0; column < 8; ++column)
        grid()->setColumnWidth(column, widths[column]);

    barCommand(QStringLiteral("Yazdır"), Qt::Key_F3, [this] { YAZDIR(); });
    // The button has no text and no shortcut, so its tooltip and accessible name carry the
    // caption.
    excel_ = commandButton(QString(), QKeySequence(), [this] { EXCEL(); });
    excel_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    excel_->setToolTip(QStringLiteral("Excel'e Aktar"));
    excel_->setAccessibleName(QStringLiteral("Excel'e Aktar"));
    commandBar()->addWidget(excel_);
    barCommand(QStringLiteral("Çıkış(Esc)"), Qt::Key_Escape, [this] { CIKIS(); });
    commandBar()->addStretch();

    // filling_ blocks this, so refilling the boxes in fillChoices does not run a query for each
    // box it changes.
    const auto requery = [this] {
        if (!filling_) runCommand([this] { SORGULA(); });
    };
    for (QComboBox* box : {sort_, year_, month_, status_})
        connect(box, &QComboBox::currentIndexChanged, this, requery);
    // The neighbourhood and street boxes are run as a pair, and each choice in them re-queries.
    places_ = listPlaces(
        ctx_, neighbourhood_, street_, [this](const std::function<void()>& f) { runCommand(f); }, this, true);
    connect(places_, &ui::NeighbourhoodStreet::neighbourhoodChosen, this, requery);
    connect(places_, &ui::NeighbourhoodStreet::streetChosen, this, requery);
    // The type box holds names, so its ISKOD is looked up into GK_ before the query; filter()
    // passes GK_ on as I.ISKOD=:GK.
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            runCommand([this] {
                GK_ = chosenCode(ctx_, QStringLiteral("SELECT ISKOD FROM ISTUR\nWHERE ISTUR=:T"), type_);
                SORGULA();
            });
    });
    // In the same way, the category name becomes TK_, which filters on I.SNF=:TK.
    connect(category_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            runCommand([this] {
                TK_ = chosenCode(ctx_, QStringLiteral("SELECT TKOD FROM RTUR\nWHERE TUR=:T"), category_);
                SORGULA();
            });
    });
    connect(range_, &QCheckBox::toggled, this, [this] { showRange(); });
    connect(name_, &QLineEdit::returnPressed, this, requery);
    // The filter lets Enter move from Tarih1 to Tarih2 and run the query from Tarih2.
    date1_->installEventFilter(this);
    date2_->installEventFilter(this);
    // Run once here so the visible widgets match the unticked range box from the start.
    showRange();
}

TFRMISACRAP::~TFRMISACRAP() = default;

void TFRMISACRAP::showRange() {
    yearMonth_->setVisible(!range_->isChecked());
    dates_->setVisible(range_->isChecked());
}

// Enter in Tarih1 moves to Tarih2. Enter in Tarih2 queries, and returns focus to Tarih1 only if
// the dates are accepted. The key is consumed, and every other event goes to the base class.
bool TFRMISACRAP::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == date1_ || watched == date2_) && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (watched == date1_) {
                date2_->setFocus();
            } else {
                runCommand([this] {
                    if (SORGULA()) date1_->setFocus();
                });
            }
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

// The Done guard resets filling_ on every way out, including an exception from a fill.
void TFRMISACRAP::fillChoices() {
    filling_ = true;
    struct Done {
        bool& b;
        ~Done() { b = false; }
    } done{filling_};
    places_->load();
    fillWithAll(type_, ctx_, QStringLiteral("SELECT ISTUR FROM ISTUR ORDER BY ISTUR"));
    fillWithAll(category_, ctx_, QStringLiteral("SELECT TUR FROM RTUR ORDER BY TUR"));
    fillWithYears(year_, ctx_);
    // Selects the second entry when there is one, instead of the first.
    if (year_->count() > 1) year_->setCurrentIndex(1);
    // The type and category boxes were just refilled, and filling_ stopped their handlers, so
    // stale codes are dropped here.
    GK_.reset();
    TK_.reset();
}

// previewFlag_ is set by YAZDIR and cleared only by CIKIS.
void TFRMISACRAP::activate() {
    // Back from the preview: the grid and its selection stay as they are.
    if (previewFlag_) return;
    // Any open transaction is committed before the boxes and the list are read again.
    if (ctx_.connection.inTransaction()) ctx_.connection.commit();
    fillChoices();
    // Checked on every activation; it chooses between the planned and the plain form of the
    // statement.
    planned_ = hasReportPlanIndexes(ctx_.connection);
    SORGULA();
}

LicenceReportFilter TFRMISACRAP::filter() const {
    LicenceReportFilter f;
    f.MK = places_->neighbourhood();
    f.CK = places_->street();
    f.GK = GK_;
    f.TK = TK_;
    f.range = range_->isChecked();
    f.year = chosenText(year_);
    // currentIndex is -1 for an empty box, and that is clamped to 0 ("Tümü").
    f.month = std::max(0, month_->currentIndex());
    f.A1 = date1_->date().value_or(QDate());
    // An empty Tarih2 becomes an invalid date, so the condition turns into I.VERTAR>=:A1 with no
    // upper end.
    f.A2 = date2_->date().value_or(QDate());
    f.DD = chosenStatus(status_);
    f.name = name_->text();
    // A -1 index becomes the first sort order rather than an invalid enum value.
    f.sort = LicenceReportSort(std::max(0, sort_->currentIndex()));
    return f;
}

bool TFRMISACRAP::SORGULA() {
    if (range_->isChecked()) {
        // Dates the database would refuse never reach it; the rows on screen stay.
        if (!date1_->check(messages()) || !date2_->check(messages())) return false;
        // Only Tarih1 is required: a blank Tarih2 leaves the range open upwards.
        if (date1_->isBlank()) {
            messages().warn(QStringLiteral("DİKKAT! Tarih Arası için başlangıç tarihini (Tarih1) giriniz."));
            date1_->setFocus();
            return false;
        }
    }
    // Saved for YAZDIR and EXCEL, so that later changes to the boxes do not alter what they
    // output.
    shown_ = filter();
    statement_ = licenceReportQuery(shown_, planned_);
    showRows(db::gridQuery(ctx_.connection, statement_.text, statement_.values));
    // The cursor stands on the first row, but nothing is selected: a print without a selection
    // is the whole list.
    grid()->clearSelection();
    return true;
}

// selectedRows comes in the order the rows were selected. Sorting by row number puts the KAYNOs in
// grid order.
QVector<int> TFRMISACRAP::selectedKAYNO() const {
    QModelIndexList rows = grid()->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QVector<int> kaynos;
    kaynos.reserve(rows.size());
    for (const QModelIndex& i : rows)
        kaynos << model_->KAYNO(i.row());
    return kaynos;
}

// With no selection, the whole shown_ list is read again. Otherwise only the selected KAYNOs are
// read, in statements of at most kSelectionPart numbers each, ordered by KAYNO.
void TFRMISACRAP::YAZDIR() {
    const QVector<int> selected = selectedKAYNO();
    std::unique_ptr<engine::DataSet> rows;
    if (selected.isEmpty())
        rows = std::make_unique<LicenceReportRows>(ctx_.connection, shown_, planned_);
    else
        rows = std::make_unique<StatementRows>(ctx_.connection, licenceSelectionStatements(selected));
    // The layout points at rows, which lives until the end of this method, so the report has to be
    // shown before it returns.
    engine::Layout layout = TQRISACRAP(rows.get());
    // Set before showing, so the activation that follows the preview skips the re-query and keeps
    // the selection.
    previewFlag_ = true;
    if (showReport_)
        showReport_(layout);
    else
        engine::ReportPreview::run(layout, messages(), this);
}

// Writes the whole shown_ list, whatever rows are selected, with only the columns the sheet needs.
void TFRMISACRAP::EXCEL() {
    LicenceReportRows rows(ctx_.connection, shown_, planned_, licenceReportSheetFields());
    const QString path =
        exportPath_ ? exportPath_() : ui::SpreadsheetExport::proposedPath(QStringLiteral("İşaçma Listesi"));
    export_->run(path, licenceReportSheet(), rows);
}

// Clearing the flag makes the next activation refill the boxes and query again.
void TFRMISACRAP::CIKIS() {
    previewFlag_ = false;
    closeWith(0);
}

} // namespace reports
