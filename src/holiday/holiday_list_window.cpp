#include "holiday_list_window.h"

#include "holiday_list_model.h"

#include <db/connection.h>
#include <db/kept_tables.h>
#include <db/statements.h>
#include <reports/licence_list.h>
#include <ui/app_context.h>
#include <ui/filter_grid.h>
#include <ui/neighbourhood_street.h>

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace holiday {

namespace {
const QString kAll = QStringLiteral("TÜMÜ");
}

void fillHolidayYears(QComboBox* box, const ui::AppContext& context) {
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(kAll);
    QSqlQuery below =
        db::prepare(context.connection, QStringLiteral("SELECT MAX(TARIH) FROM TATIL WHERE TARIH<:D"));
    QSqlQuery newest = db::run(context.connection, QStringLiteral("SELECT MAX(TARIH) FROM TATIL"));
    QDate date = newest.next() ? newest.value(0).toDate() : QDate();
    while (date.isValid()) {
        box->addItem(QString::number(date.year()));
        db::exec(below, {QDate(date.year(), 1, 1)});
        date = below.next() ? below.value(0).toDate() : QDate();
    }
    box->setCurrentIndex(box->count() == 2 ? 0 : box->count() > 2 ? 1 : -1);
}

bool holidayListPlanned(const ui::AppContext& context) {
    return reports::hasIndexes(context, holidayListWalkIndexes());
}

Statement holidayListRunForm(const ui::AppContext& context, const HolidayListFilter& f, bool planned) {
    // The walked reads name their indexes in a plan, which an upgraded database may lack; one not
    // yet through "İndex Kontrol" lacks the candidates' table too.
    if (!planned || !holidayListWalked(f)) return holidayListQuery(f, false);
    if (!db::hasKeptTable(context.connection, QLatin1String(db::kHolidayCandidates)))
        return holidayListQuery(f, true);
    const reports::ListWalkCodes codes = reports::readListWalkCodes(context, holidayListWalkCodes(f));
    return holidayListQuery(f, codes);
}

HolidayListWindow::HolidayListWindow(ui::AppContext& context, bool report, QWidget* parent)
    : ListWindow(context.messages, new HolidayListModel, parent), ctx_(context),
      model_(static_cast<HolidayListModel*>(grid()->model())),
      choices_(context, new ui::FilterGrid(this), this, 3,
               [this](const std::function<void()>& f) { runCommand(f); }),
      report_(report) {
    setWindowTitle(QStringLiteral("TATİL GÜNLERİ ÇALIŞMA RUHSATI LİSTESİ"));
    resize(1000, 640);
    // The list starts on the licence number and the open licences; the report with neither chosen.
    choices_.sort->setCurrentIndex(report ? -1 : 0);
    choices_.status->setCurrentIndex(report ? -1 : 1);
    filterArea()->addLayout(choices_.grid);

    const int widths[] = {60, 80, 200, 160, 240};
    for (int column = 0; column < 5; ++column)
        grid()->setColumnWidth(column, widths[column]);

    choices_.onChosen(this, [this] { requery(); });
}

HolidayListWindow::~HolidayListWindow() = default;

void HolidayListWindow::requery() {
    if (!filling_) runCommand([this] { SORGULA(); });
}

void HolidayListWindow::activate() {
    if (ctx_.connection.inTransaction()) ctx_.connection.commit();
    filling_ = true;
    // The street box keeps its entries and choice: only the neighbourhoods are read again, and
    // the street choice stays when its neighbourhood is still chosen.
    ui::NeighbourhoodStreet* places = choices_.places;
    const std::optional<int> MK = places->neighbourhood(), CK = places->street();
    places->load();
    if (MK) places->setCodes(*MK, CK ? QVariant(*CK) : QVariant());
    // The year chosen before stays chosen while it exists, so that a licence worked on in another
    // window is found again in the year it was shown in.
    QComboBox* years = choices_.year;
    const QString year = yearsFilled_ ? years->currentText() : QString();
    fillHolidayYears(years, ctx_);
    yearsFilled_ = true;
    if (const int i = years->findText(year); !year.isEmpty() && i >= 0) years->setCurrentIndex(i);
    filling_ = false;
    planned_ = holidayListPlanned(ctx_);
    SORGULA();
}

HolidayListFilter HolidayListWindow::filter() const {
    HolidayListFilter f;
    f.report = report_;
    f.MK = choices_.places->neighbourhood();
    f.CK = choices_.places->street();
    f.year = reports::chosenText(choices_.year);
    f.DD = reports::chosenStatus(choices_.status);
    f.search = choices_.search->text();
    f.searchByName = choices_.searchByName();
    const int sort = choices_.sort->currentIndex();
    f.sort = sort < 0 ? HolidaySort::None : HolidaySort(sort + 1);
    return f;
}

void HolidayListWindow::SORGULA() {
    if (!readyToQuery()) {
        // As after a statement the database refused: the grid stays empty until the next query.
        statement_ = {};
        model_->clear();
        return;
    }
    const HolidayListFilter f = filter();
    statement_ = holidayListRunForm(ctx_, f, planned_);
    showRows(db::gridQuery(ctx_.connection, statement_.text, statement_.values));
}

bool HolidayListWindow::locate(int tno) {
    return selectFirst([&](int row) { return model_->TNO(row) == tno; });
}

int HolidayListWindow::currentTNO() const {
    const int row = currentRow();
    return row >= 0 ? model_->TNO(row) : 0;
}

} // namespace holiday
