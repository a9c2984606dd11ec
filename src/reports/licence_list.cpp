/*
 * Builds the licence list window and the helpers its filters share: choice boxes filled with
 * "TÜMÜ" and database values, the neighbourhood and street pair, active-index checks, and the
 * licence years read by stepping along index edges. On activation the window commits any open
 * transaction and refills the boxes while filling_ silences their handlers. It then checks which
 * indexes exist to choose how the statement is planned, and queries. Each later filter change
 * rebuilds the statement and reloads the grid. The add, change, delete, holiday and sicil commands
 * run through the wired steps, then put the cursor back on the affected licence or query again.
 */
#include "licence_list.h"

#include "licence_list_model.h"

#include <db/connection.h>
#include <db/kept_tables.h>
#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/filter_grid.h>
#include <ui/messages.h>
#include <ui/neighbourhood_street.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace reports {

namespace {
// The first item of each box filled here, and the one selected after every fill.
const QString kAll = QStringLiteral("TÜMÜ");
}

void fillWithAll(QComboBox* box, const ui::AppContext& context, const QString& sql,
                 const QVariantList& params) {
    // Blocked so that clearing and refilling sends no index changes to the handlers connected to
    // the box.
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(kAll);
    QSqlQuery q = db::run(context.connection, sql, params);
    while (q.next())
        box->addItem(q.value(0).toString());
    box->setCurrentIndex(0);
}

namespace {

// The four-digit year just below a four-digit year: where the next older year usually is.
std::optional<QString> yearBefore(const QString& year) {
    // Only exact four-digit texts get a hint: "2024" gives "2023", and "0001" gives "0000" because
    // of the zero padding; "0000" gives nothing, since no four-digit year lies below it.
    if (year.size() != 4 ||
        !std::all_of(year.begin(), year.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return std::nullopt;
    const int number = year.toInt();
    if (number == 0) return std::nullopt;
    return QStringLiteral("%1").arg(number - 1, 4, 10, QLatin1Char('0'));
}

QVariant firstValue(QSqlQuery& q, const QVariantList& params) {
    // Runs the prepared query with these values and returns the first column of the first row, or
    // an invalid value when no row comes back.
    db::exec(q, params);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

ui::NeighbourhoodStreet* listPlaces(const ui::AppContext& context, QComboBox* neighbourhood,
                                    QComboBox* street,
                                    std::function<void(const std::function<void()>&)> guard, QObject* parent,
                                    bool institutionStreets) {
    return new ui::NeighbourhoodStreet(
        context.connection, neighbourhood, street,
        {QStringLiteral("SELECT MKOD,MAHALLE FROM MAHALLE WHERE TUR='3' ORDER BY MAHALLE"),
         institutionStreets
             ? QStringLiteral("SELECT CKOD,CADDE FROM CADDE\nWHERE TUR='3' AND MKOD=:MK  ORDER BY CADDE")
             : QStringLiteral("SELECT CKOD,CADDE FROM CADDE\nWHERE MKOD=:MK  ORDER BY CADDE")},
        true, std::move(guard), parent);
}

namespace {

// The names of the database's active indexes.
QStringList activeIndexes(const db::Connection& connection) {
    // A NULL or 0 in RDB$INDEX_INACTIVE counts as active; names are trimmed so they compare equal
    // to the plain names asked for.
    QSqlQuery q = db::run(
        connection,
        QStringLiteral("SELECT RDB$INDEX_NAME FROM RDB$INDICES WHERE COALESCE(RDB$INDEX_INACTIVE,0)=0"));
    QStringList found;
    while (q.next())
        found << q.value(0).toString().trimmed();
    return found;
}

bool containsAll(const QStringList& found, const QStringList& names) {
    // An empty list of names counts as present.
    return std::all_of(names.begin(), names.end(), [&](const QString& name) { return found.contains(name); });
}

} // namespace

bool hasIndexes(const db::Connection& connection, const QStringList& names) {
    return containsAll(activeIndexes(connection), names);
}

bool hasIndexes(const ui::AppContext& context, const QStringList& names) {
    return hasIndexes(context.connection, names);
}

QStringList licenceYears(const ui::AppContext& context) {
    const db::Connection& c = context.connection;
    QSqlQuery indexes =
        db::run(c, QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME='ISACMA' "
                                  "AND RDB$INDEX_NAME IN ('IX_ISACMA_YIL_SNO','IX_ISACMA_YIL_SNO_DESC') "
                                  "AND COALESCE(RDB$INDEX_INACTIVE,0)=0"));
    // Both year indexes must be there and active; if only one is, the full read is used.
    if (!indexes.next() || indexes.value(0).toInt() != 2) {
        // A database without the year indexes (an upgraded one) has only the full read.
        QSqlQuery all = db::run(c, QStringLiteral("SELECT DISTINCT YIL FROM ISACMA ORDER BY YIL DESC"));
        QStringList years;
        while (all.next())
            years << all.value(0).toString();
        return years;
    }
    QStringList years;
    // Walks the years from the newest down, each step two reads at the edge of an index instead
    // of reading every licence. The next year below Y is MAX(YIL) with YIL < Y; asked like that,
    // the server reads every licence of Y to pass them (a bound that excludes its own value is
    // checked on the record). So for a four-digit Y, with P the year just below it: the first
    // year at or above P followed by "0" (which starts right there in the ascending index) tells
    // whether any year lies between P and Y, since no text of at most four characters lies
    // between P and P followed by "0" (a longer text with P's four characters). If none does, the
    // next year is the greatest one at or below P (which starts right at P in the descending
    // index). Otherwise, and for any other year text, the plain step. Comparisons are the
    // column's own, so the order is that of ORDER BY YIL DESC.
    QSqlQuery below = db::prepare(c, QStringLiteral("SELECT MAX(YIL) FROM ISACMA WHERE YIL < :Y"));
    QSqlQuery between =
        db::prepare(c, QStringLiteral("SELECT FIRST 1 CASE WHEN YIL < :Y THEN 1 ELSE 0 END FROM ISACMA "
                                      "WHERE YIL >= CAST(:P0 AS VARCHAR(5)) ORDER BY YIL"));
    QSqlQuery upTo =
        db::prepare(c, QStringLiteral("SELECT FIRST 1 YIL FROM ISACMA WHERE YIL <= :P ORDER BY YIL DESC"));
    // The walk starts from the greatest year, so it needs no table scan to find where to begin.
    QSqlQuery newest = db::run(c, QStringLiteral("SELECT MAX(YIL) FROM ISACMA"));
    QVariant year = newest.next() ? newest.value(0) : QVariant();
    // Stops when a step finds no smaller year: MAX over no rows gives NULL, and firstValue gives
    // an invalid value when there is no row.
    while (!year.isNull()) {
        years << year.toString();
        QVariant next;
        bool found = false;
        // Example: Y "2024" gives the hint "2023", and the probe starts at "20230". If the first
        // year found there is not below "2024" (result 0; an empty probe also reads as 0), nothing
        // lies between them. The next year is then the greatest one at or below "2023", say
        // "2021". A result of 1, or a year text with no hint, takes the MAX step instead.
        if (const auto hint = yearBefore(year.toString());
            hint && firstValue(between, {year, *hint + QLatin1Char('0')}).toInt() == 0) {
            next = firstValue(upTo, {*hint});
            found = true;
        }
        if (!found) next = firstValue(below, {year});
        year = next;
    }
    // MAX skips NULL: licences without a year come last, where the descending order puts NULL,
    // as one empty item.
    QSqlQuery none = db::run(c, QStringLiteral("SELECT FIRST 1 KAYNO FROM ISACMA WHERE YIL IS NULL"));
    // A null QString marks the no-year item, and readListWalkCodes leaves it out by that test.
    if (none.next()) years << QString();
    return years;
}

void fillWithYears(QComboBox* box, const ui::AppContext& context) {
    const QStringList years = licenceYears(context);
    const QSignalBlocker block(box);
    box->clear();
    box->addItem(kAll);
    box->addItems(years);
    // Opens on "TÜMÜ"; fillChoices then moves the year box to the newest year when there is one.
    box->setCurrentIndex(0);
}

ListWalkCodes readListWalkCodes(const ui::AppContext& context, ListWalk walk) {
    ListWalkCodes codes;
    const auto read = [&](const QString& sql) {
        QList<int> list;
        QSqlQuery q = db::run(context.connection, sql);
        while (q.next())
            list << q.value(0).toInt();
        return list;
    };
    // Only the codes of the chosen walk are read; the other members keep their defaults.
    if (walk == ListWalk::Types) codes.ISKOD = read(QStringLiteral("SELECT ISKOD FROM ISTUR"));
    if (walk == ListWalk::Neighbourhoods)
        codes.MKOD = read(QStringLiteral("SELECT MKOD FROM MAHALLE WHERE TUR='3'"));
    if (walk == ListWalk::Holders)
        codes.holderNumbersKept = db::hasKeptTable(context.connection, QLatin1String(db::kHolderNumbers));
    if (walk == ListWalk::Years) {
        // The newest first and NULL last: reversed, the ascending order without NULL.
        for (const QString& year : licenceYears(context))
            if (!year.isNull()) codes.years.prepend(year);
    }
    return codes;
}

// The LicenceListModel passed to ListWindow is read back from the grid as model_. The guard given
// to choices_ runs street readings through runCommand.
TFRMISACLST::TFRMISACLST(ui::AppContext& context, LicenceListSteps steps, QWidget* parent)
    : ListWindow(context.messages, new LicenceListModel, parent), ctx_(context), steps_(std::move(steps)),
      model_(static_cast<LicenceListModel*>(grid()->model())),
      choices_(context, new ui::FilterGrid(this), this, 4,
               [this](const std::function<void()>& f) { runCommand(f); }) {
    setWindowTitle(QStringLiteral("İŞ AÇMA LİSTESİ"));
    resize(1000, 640);
    type_ = new QComboBox(this);
    setTabOrder(choices_.street, type_);
    choices_.grid->labelled(QStringLiteral("İşyeri Türü"), type_, 1, 4);
    filterArea()->addLayout(choices_.grid);

    // Widths for the first six of the model's seven columns; the open/closed column keeps its
    // default.
    const int widths[] = {60, 80, 240, 180, 160, 150};
    for (int column = 0; column < 6; ++column)
        grid()->setColumnWidth(column, widths[column]);
    grid()->setContextMenuPolicy(Qt::CustomContextMenu);
    gridMenu_ = new QMenu(this);
    if (steps_.holidayLicence)
        connect(gridMenu_->addAction(QStringLiteral("Tatil Günleri Çalışma Ruhsatı")), &QAction::triggered,
                this, [this] { runCommand([this] { holidayLicence(); }); });
    connect(grid(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // With no holiday step wired the menu has no entries, and a right-click shows nothing.
        if (!gridMenu_->isEmpty()) gridMenu_->popup(grid()->viewport()->mapToGlobal(p));
    });
    setRowCommand([this] { DEGISTIR(); });

    // The add button is kept so that EKLE can place the add menu at its right edge.
    addButton_ = barCommand(QStringLiteral("Ekle (F2)"), Qt::Key_F2, [this] { EKLE(); });
    barCommand(QStringLiteral("Değiştir (F4)"), Qt::Key_F4, [this] { DEGISTIR(); });
    barCommand(QStringLiteral("Sil (F10)"), Qt::Key_F10, [this] { SIL(); });
    barCommand(QStringLiteral("Çıkış(Esc)"), Qt::Key_Escape, [this] { CIKIS(); });
    commandBar()->addStretch();
    bindCommand(QStringLiteral("Sicil Ara"), Qt::Key_F3, [this] { sicilSearch(); });
    addMenu_ = new QMenu(this);
    connect(addMenu_->addAction(QStringLiteral("Genel İşyeri")), &QAction::triggered, this,
            [this] { runCommand([this] { addGeneral(); }); });
    connect(addMenu_->addAction(QStringLiteral("Petrol İşletmesi")), &QAction::triggered, this,
            [this] { runCommand([this] { addPetrol(); }); });

    // filling_ stops this requery while fillChoices and activate set the boxes, so activate
    // queries only once, at the end.
    choices_.onChosen(this, [this] {
        if (!filling_) runCommand([this] { SORGULA(); });
    });
    connect(type_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            runCommand([this] {
                typeChosen();
                SORGULA();
            });
    });
}

TFRMISACLST::~TFRMISACLST() = default;

void TFRMISACLST::fillChoices() {
    filling_ = true;
    choices_.places->load();
    fillWithAll(type_, ctx_, QStringLiteral("SELECT ISTUR FROM ISTUR ORDER BY ISTUR"));
    fillWithYears(choices_.year, ctx_);
    // Index 1 is the newest year. The list therefore opens on the latest year instead of all
    // years, whenever any year exists.
    if (choices_.year->count() > 1) choices_.year->setCurrentIndex(1);
    // Cleared because the type box is back on "TÜMÜ".
    GK_.reset();
    filling_ = false;
}

void TFRMISACLST::activate() {
    // Committed, not rolled back, so work left open in that transaction is kept before the boxes
    // are read again.
    if (ctx_.connection.inTransaction()) ctx_.connection.commit();
    filling_ = true;
    // Reset under filling_ so that the sort change does not query before the boxes are filled.
    choices_.sort->setCurrentIndex(0);
    filling_ = false;
    fillChoices();
    // One read of the index list serves both checks. The walk also needs the plan indexes, so
    // walked_ is set only when planned_ is.
    const QStringList indexes = activeIndexes(ctx_.connection);
    planned_ = containsAll(indexes, licenceListPlanIndexes());
    walked_ = planned_ && containsAll(indexes, licenceListWalkIndexes());
    SORGULA();
}

void TFRMISACLST::typeChosen() {
    GK_ = chosenCode(ctx_, QStringLiteral("SELECT ISKOD FROM ISTUR\nWHERE ISTUR=:T"), type_);
}

LicenceListFilter TFRMISACLST::filter() const {
    LicenceListFilter f;
    f.MK = choices_.places->neighbourhood();
    f.CK = choices_.places->street();
    f.GK = GK_;
    f.year = chosenText(choices_.year);
    f.DD = chosenStatus(choices_.status);
    f.search = choices_.search->text();
    f.searchByName = choices_.searchByName();
    // A sort box with no selection (index -1) falls back to the first sort.
    f.sort = LicenceSort(std::max(0, choices_.sort->currentIndex()));
    return f;
}

void TFRMISACLST::SORGULA() {
    const LicenceListFilter f = filter();
    const ListWalk walk = walked_ ? listWalk(f) : ListWalk::None;
    const ListWalkCodes codes = walk != ListWalk::None ? readListWalkCodes(ctx_, walk) : ListWalkCodes();
    // The codes are passed only when a walk was chosen; they are read just above, so each query
    // uses current codes.
    statement_ = licenceListQuery(f, planned_, walk != ListWalk::None ? &codes : nullptr);
    showRows(db::gridQuery(ctx_.connection, statement_.text, statement_.values));
}

int TFRMISACLST::currentKAYNO() const {
    const int row = currentRow();
    // 0 means no current row; the delete and holiday commands treat it as nothing to act on.
    return row >= 0 ? model_->KAYNO(row) : 0;
}

bool TFRMISACLST::locate(int kayno) {
    return selectFirst([&](int row) { return model_->KAYNO(row) == kayno; });
}

void TFRMISACLST::EKLE() {
    // Pops up at the add button's top-right corner.
    addMenu_->popup(addButton_->mapToGlobal(QPoint(addButton_->width(), 0)));
}

void TFRMISACLST::open(const QString& kind, int kayno) {
    // Without an openLicence step the add and change commands do nothing.
    if (!steps_.openLicence) return;
    const std::optional<int> saved = steps_.openLicence(kind, kayno);
    // Change mode returns to the licence it opened, even when nothing was saved. New mode returns
    // to the saved KAYNO; with nothing saved, the whole window is activated again.
    const int back = kayno > 0 ? kayno : saved.value_or(0);
    if (back > 0)
        reopenAt([&](int row) { return model_->KAYNO(row) == back; });
    else
        activate();
}

void TFRMISACLST::addGeneral() {
    open(QStringLiteral("1"), 0);
}
void TFRMISACLST::addPetrol() {
    open(QStringLiteral("2"), 0);
}

void TFRMISACLST::DEGISTIR() {
    const int row = currentRow();
    if (row < 0) return;
    const QString kind = model_->TUR(row);
    // Only the kinds "1" and "2" have a licence window; rows of any other TUR are left alone.
    if (kind != QLatin1String("1") && kind != QLatin1String("2")) return;
    open(kind, model_->KAYNO(row));
}

void TFRMISACLST::SIL() {
    const int kayno = currentKAYNO();
    if (kayno == 0) return;
    if (!messages().ask(QStringLiteral("DİKKAT! Bu Ruhsat Bilgileri Silinecektir.Onaylıyormusunuz"))) return;
    // The direct DELETE runs only when no deleteLicence step is wired. A refusal is shown to the
    // clerk, and the list is queried again either way.
    if (steps_.deleteLicence) {
        if (const std::optional<QString> refused = steps_.deleteLicence(kayno)) messages().warn(*refused);
    } else {
        db::run(ctx_.connection, QStringLiteral("DELETE FROM ISACMA\nWHERE KAYNO=:KN"), {kayno});
    }
    SORGULA();
}

void TFRMISACLST::sicilSearch() {
    if (!steps_.pickSicil) return;
    const std::optional<int> sicil = steps_.pickSicil();
    if (!sicil) return;
    // The cursor moves to the first row with that sicil number, and stays where it is when no row
    // matches.
    selectFirst([&](int row) { return model_->TEKSICNO(row) == *sicil; });
}

void TFRMISACLST::holidayLicence() {
    const int kayno = currentKAYNO();
    if (kayno == 0 || !steps_.holidayLicence) return;
    steps_.holidayLicence(kayno);
    // After the step the list is read again and the cursor goes back to the same licence.
    reopenAt([&](int row) { return model_->KAYNO(row) == kayno; });
}

void TFRMISACLST::CIKIS() {
    closeWith(0);
}

} // namespace reports
