/*
 * Runs the licence summary window, where a radio group picks the category filter and each new
 * choice reruns the count statement into a field grid. summaryStatement picks the count statement
 * per database. Printing reads the same statement through StatementRows into the TQRISACICM
 * layout, which goes to a settable callback or to the engine preview. On close, the kept count
 * table is compacted if the database has it.
 */
#include "licence_summary.h"

#include "field_query_model.h"
#include "licence_report_layouts.h"
#include "statement_rows.h"

#include <db/connection.h>
#include <db/db_error.h>
#include <db/kept_tables.h>
#include <db/statements.h>
#include <reports/engine/report_preview.h>
#include <ui/app_context.h>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace reports {

namespace {

// The summary's grid: the type's name and the four counts of the grouped statement.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// The five entries line up with the five widths set in the constructor.
const FieldColumn kColumns[] = {
    {.header = "İşletmenin Türü", .field = "ISTUR"},
    {.header = "Sınıfı (1)", .field = "1SNF", .alignment = kRight},
    {.header = "Sınıfı (2)", .field = "2SNF", .alignment = kRight},
    {.header = "Sınıfı (3)", .field = "3SNF", .alignment = kRight},
    {.header = "Toplam", .field = "TOPLAM", .alignment = kRight},
};

} // namespace

TFRMISACICM::TFRMISACICM(ui::AppContext& context, QWidget* parent)
    : ListWindow(context.messages, new FieldTableModel(kColumns), parent), ctx_(context),
      model_(static_cast<FieldQueryModel*>(grid()->model())) {
    setWindowTitle(QStringLiteral("RAPORLAR (İŞ AÇMA İCMALİ)"));
    resize(720, 560);
    auto* box = new QGroupBox(QStringLiteral("Filtre"), this);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(this);
    const char* const captions[] = {"Tümü", "Sıhhi Müesseseler", "Gayrısıhhi Müesseseler"};
    for (int i = 0; i < 3; ++i) {
        buttons_[i] = new QRadioButton(QString::fromUtf8(captions[i]), box);
        // Button ids 0 to 2 equal the SummaryFilter values All, Sanitary and NonSanitary, which
        // filter(), setFilter() and filterButton() rely on.
        group->addButton(buttons_[i], i);
        row->addWidget(buttons_[i]);
    }
    buttons_[0]->setChecked(true);
    filterArea()->addWidget(box);
    // idToggled fires for the button turned off as well as the one turned on, so acting only when
    // checked runs one query per choice.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) runCommand([this] { SORGULA(); });
    });
    const int widths[] = {300, 90, 90, 90, 90};
    for (int column = 0; column < 5; ++column)
        grid()->setColumnWidth(column, widths[column]);
    barCommand(QStringLiteral("Yazdır"), Qt::Key_F3, [this] { YAZDIR(); });
    barCommand(QStringLiteral("Çıkış(Esc)"), Qt::Key_Escape, [this] { CIKIS(); });
    commandBar()->addStretch();
}

TFRMISACICM::~TFRMISACICM() = default;

SummaryFilter TFRMISACICM::filter() const {
    for (int i = 0; i < 3; ++i)
        if (buttons_[i]->isChecked()) return SummaryFilter(i);
    // Falls back to All when no button is checked.
    return SummaryFilter::All;
}

void TFRMISACICM::setFilter(SummaryFilter filter) {
    // When the button was not already checked, checking it emits idToggled and reruns the query
    // just as a click would.
    buttons_[int(filter)]->setChecked(true);
}

void TFRMISACICM::activate() {
    if (ctx_.connection.inTransaction()) ctx_.connection.commit();
    if (filter() != SummaryFilter::All) {
        // Signals are blocked so that resetting to "Tümü" runs no query of its own; SORGULA below
        // runs the single one.
        const QSignalBlocker block(buttons_[0]->group());
        buttons_[0]->setChecked(true);
    }
    SORGULA();
}

void TFRMISACICM::compactCounts() {
    const QString table = QString::fromLatin1(kSummaryCounts);
    try {
        if (db::hasKeptTable(ctx_.connection, table))
            db::compactKeptTable(ctx_.connection, db::keptTable(table));
    } catch (const db::DbError&) {
        // Collapsing the rows only saves reading time; the sums read the same without it.
    }
}

void TFRMISACICM::SORGULA() {
    const Statement s = summaryStatement(ctx_.connection, filter());
    // Held while gridQuery reads, so the grid's counts come from one snapshot.
    const db::SnapshotReads snapshot;
    showRows(db::gridQuery(ctx_.connection, s.text, s.values));
}

void TFRMISACICM::YAZDIR() {
    // The statement is chosen again for the print with the current filter, so it matches the grid.
    StatementRows rows(ctx_.connection, {summaryStatement(ctx_.connection, filter())});
    engine::Layout layout = TQRISACICM(&rows);
    if (showReport_)
        showReport_(layout);
    else
        engine::ReportPreview::run(layout, messages(), this);
}

void TFRMISACICM::CIKIS() {
    // After the clerk has the figures: the rows as they are read quickly even when they are many
    // (12 ms for 10,000), while collapsing them before the first read made the opening wait
    // (0.47 s measured).
    compactCounts();
    closeWith(0);
}

} // namespace reports
