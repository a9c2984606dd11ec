/*
 * Builds the filter controls the licence lists share and reads their choices back as filter
 * values. ListChoices creates the boxes on the owner and places them on the grid. The window fills
 * the neighbourhood and year boxes and hooks onChosen to rerun its query. The chosen* helpers
 * treat index 0 ("Tümü") and an empty box as no filter.
 */
#include "list_choices.h"

#include "licence_list.h"

#include <db/statements.h>
#include <ui/app_context.h>
#include <ui/filter_grid.h>
#include <ui/neighbourhood_street.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace reports {

QComboBox* licenceSortBox(QWidget* parent, bool byTitle) {
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("Ruhsat No"), QStringLiteral("İşyeri Türü"), QStringLiteral("Adı,Soyadı"),
                   QStringLiteral("Mahalle")});
    // Appended last, so the other orders keep indexes 0 to 3 whether or not the title order is
    // offered.
    if (byTitle) box->addItem(QStringLiteral("İşyeri Ünvanı"));
    return box;
}

QComboBox* licenceStatusBox(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("Tümü"), QStringLiteral("Açık"), QStringLiteral("Kapalı")});
    return box;
}

QString chosenStatus(const QComboBox* box) {
    if (box->currentIndex() == 1) return QStringLiteral("A");
    if (box->currentIndex() == 2) return QStringLiteral("K");
    // Index 0 ("Tümü") and -1 (no selection) both give empty text, meaning no status condition.
    return {};
}

QString chosenText(const QComboBox* box) {
    return box->currentIndex() > 0 ? box->currentText() : QString();
}

std::optional<int> chosenCode(const ui::AppContext& context, const QString& sql, const QComboBox* box) {
    // Index 0 is "TÜMÜ" and -1 an empty box; both mean no filter.
    if (box->currentIndex() <= 0) return std::nullopt;
    QSqlQuery q = db::run(context.connection, sql, {box->currentText()});
    // Returning -1 rather than nullopt keeps the filter applied when the name has vanished, so the
    // list shows nothing instead of everything.
    return q.next() ? q.value(0).toInt() : -1;
}

ListChoices::ListChoices(const ui::AppContext& context, ui::FilterGrid* grid, QWidget* owner, int searchSpan,
                         Guard guard)
    : grid(grid), sort(licenceSortBox(owner)), status(licenceStatusBox(owner)),
      neighbourhood(new QComboBox(owner)), street(new QComboBox(owner)), year(new QComboBox(owner)),
      searchBy(new QComboBox(owner)), search(new QLineEdit(owner)) {
    searchBy->addItems({QStringLiteral("Adı Soyadı"), QStringLiteral("Ünvanı")});
    grid->labelled(QStringLiteral("Sıralama"), sort, 0, 0);
    grid->labelled(QStringLiteral("Durumu"), status, 0, 2);
    yearLabel = grid->labelled(QStringLiteral("Yılı"), year, 0, 4);
    grid->labelled(QStringLiteral(" Mahallesi"), neighbourhood, 1, 0);
    grid->labelled(QStringLiteral(" Caddesi"), street, 1, 2);
    grid->labelled(QStringLiteral("Arama"), searchBy, 2, 0);
    grid->addWidget(search, 2, 2, 1, searchSpan);
    places = listPlaces(context, neighbourhood, street, std::move(guard), owner);
}

void ListChoices::onChosen(QObject* receiver, const std::function<void()>& chosen) const {
    // currentIndexChanged also fires on changes made by code, so filling or resetting these boxes
    // after this call runs `chosen` too.
    for (QComboBox* box : {sort, status, year})
        QObject::connect(box, &QComboBox::currentIndexChanged, receiver, chosen);
    QObject::connect(search, &QLineEdit::returnPressed, receiver, chosen);
    QObject::connect(places, &ui::NeighbourhoodStreet::neighbourhoodChosen, receiver, chosen);
    QObject::connect(places, &ui::NeighbourhoodStreet::streetChosen, receiver, chosen);
}

bool ListChoices::searchByName() const {
    return searchBy->currentIndex() != 1;
}

} // namespace reports
