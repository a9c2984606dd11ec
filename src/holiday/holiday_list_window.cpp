#include "holiday_list_window.h"

#include "holiday_list_model.h"

#include <db/connection.h>
#include <db/statements.h>
#include <reports/licence_list.h>
#include <ui/app_context.h>
#include <ui/neighbourhood_street.h>

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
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

HolidayListWindow::HolidayListWindow(ui::AppContext& context, bool report, QWidget* parent)
    : ListWindow(context.messages, new HolidayListModel, parent), ctx_(context),
      model_(static_cast<HolidayListModel*>(grid()->model())), report_(report) {
    setWindowTitle(QStringLiteral("TATİL GÜNLERİ ÇALIŞMA RUHSATI LİSTESİ"));
    resize(1000, 640);
    choices_ = new QGridLayout;
    const auto labelled = [&](const QString& caption, QWidget* w, int row, int column) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        choices_->addWidget(label, row, column);
        choices_->addWidget(w, row, column + 1);
        return label;
    };
    sort_ = new QComboBox(this);
    sort_->addItems({QStringLiteral("Ruhsat No"), QStringLiteral("İşyeri Türü"), QStringLiteral("Adı,Soyadı"),
                     QStringLiteral("Mahalle"), QStringLiteral("İşyeri Ünvanı")});
    status_ = new QComboBox(this);
    status_->addItems({QStringLiteral("Tümü"), QStringLiteral("Açık"), QStringLiteral("Kapalı")});
    // The list starts on the licence number and the open licences; the report with neither chosen.
    sort_->setCurrentIndex(report ? -1 : 0);
    status_->setCurrentIndex(report ? -1 : 1);
    neighbourhood_ = new QComboBox(this);
    street_ = new QComboBox(this);
    year_ = new QComboBox(this);
    searchBy_ = new QComboBox(this);
    searchBy_->addItems({QStringLiteral("Adı Soyadı"), QStringLiteral("Ünvanı")});
    search_ = new QLineEdit(this);
    labelled(QStringLiteral("Sıralama"), sort_, 0, 0);
    labelled(QStringLiteral("Durumu"), status_, 0, 2);
    yearLabel_ = labelled(QStringLiteral("Yılı"), year_, 0, 4);
    labelled(QStringLiteral(" Mahallesi"), neighbourhood_, 1, 0);
    labelled(QStringLiteral(" Caddesi"), street_, 1, 2);
    labelled(QStringLiteral("Arama"), searchBy_, 2, 0);
    choices_->addWidget(search_, 2, 2, 1, 3);
    filterArea()->addLayout(choices_);

    const int widths[] = {60, 80, 200, 160, 240};
    for (int column = 0; column < 5; ++column)
        grid()->setColumnWidth(column, widths[column]);

    connect(sort_, &QComboBox::currentIndexChanged, this, &HolidayListWindow::requery);
    connect(status_, &QComboBox::currentIndexChanged, this, &HolidayListWindow::requery);
    connect(year_, &QComboBox::currentIndexChanged, this, &HolidayListWindow::requery);
    connect(search_, &QLineEdit::returnPressed, this, &HolidayListWindow::requery);
    // The place boxes of the licence list.
    places_ = reports::listPlaces(
        ctx_, neighbourhood_, street_, [this](const std::function<void()>& f) { runCommand(f); }, this);
    connect(places_, &ui::NeighbourhoodStreet::neighbourhoodChosen, this, &HolidayListWindow::requery);
    connect(places_, &ui::NeighbourhoodStreet::streetChosen, this, &HolidayListWindow::requery);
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
    const std::optional<int> MK = places_->neighbourhood(), CK = places_->street();
    places_->load();
    if (MK) places_->setCodes(*MK, CK ? QVariant(*CK) : QVariant());
    // The year chosen before stays chosen while it exists, so that a licence worked on in another
    // window is found again in the year it was shown in.
    const QString year = yearsFilled_ ? year_->currentText() : QString();
    fillHolidayYears(year_, ctx_);
    yearsFilled_ = true;
    if (const int i = year_->findText(year); !year.isEmpty() && i >= 0) year_->setCurrentIndex(i);
    filling_ = false;
    SORGULA();
}

HolidayListFilter HolidayListWindow::filter() const {
    HolidayListFilter f;
    f.report = report_;
    f.MK = places_->neighbourhood();
    f.CK = places_->street();
    if (year_->currentIndex() > 0) f.year = year_->currentText();
    if (status_->currentIndex() == 1) f.DD = QStringLiteral("A");
    if (status_->currentIndex() == 2) f.DD = QStringLiteral("K");
    f.search = search_->text();
    f.searchByName = searchBy_->currentIndex() != 1;
    f.sort = sort_->currentIndex() < 0 ? HolidaySort::None : HolidaySort(sort_->currentIndex() + 1);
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
    // The walked reads name their indexes in a plan, which an upgraded database may lack.
    statement_ =
        holidayListQuery(f, holidayListWalked(f) && reports::hasIndexes(ctx_, holidayListWalkIndexes()));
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
