/*
 * Fills two combo boxes, neighbourhoods from one statement and the streets of the chosen
 * neighbourhood from another, with each item carrying its integer code as data. Every fill or
 * selection made in code sets filling_ for its duration, and a scoped rollback restores it
 * afterwards, so those index changes emit nothing. Only a change made on screen reads the streets
 * again, inside the window's guard, and then emits neighbourhoodChosen. In list mode each box
 * starts with a "TÜMÜ" entry that has no data and so reads as no code.
 */
#include "neighbourhood_street.h"

#include <db/statements.h>

#include <QComboBox>
#include <QScopedValueRollback>
#include <QSqlQuery>

namespace ui {

namespace {
const QString kAll = QStringLiteral("TÜMÜ");

std::optional<int> codeOf(const QComboBox* box) {
    const QVariant v = box->currentData();
    // Nothing is chosen at index -1, and the "TÜMÜ" entry was added without data, so both give
    // nullopt.
    if (box->currentIndex() < 0 || !v.isValid() || v.isNull()) return std::nullopt;
    return v.toInt();
}
} // namespace

NeighbourhoodStreet::NeighbourhoodStreet(const db::Connection& c, QComboBox* neighbourhood, QComboBox* street,
                                         Statements statements, bool withAll, Guard guard, QObject* parent)
    : QObject(parent), c_(c), neighbourhood_(neighbourhood), street_(street), statements_(std::move(statements)),
      withAll_(withAll), guard_(std::move(guard)) {
    connect(neighbourhood_, &QComboBox::currentIndexChanged, this, [this] {
        if (filling_) return;
        // The streets are read before the signal, so a listener already sees the new
        // neighbourhood's streets.
        guard_([this] {
            readStreets();
            Q_EMIT neighbourhoodChosen();
        });
    });
    connect(street_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_) Q_EMIT streetChosen();
    });
}

void NeighbourhoodStreet::load() {
    const QScopedValueRollback<bool> filling(filling_, true);
    neighbourhood_->clear();
    if (withAll_) neighbourhood_->addItem(kAll);
    QSqlQuery q = db::run(c_, statements_.neighbourhoods);
    while (q.next()) neighbourhood_->addItem(q.value(1).toString(), q.value(0).toInt());
    // In list mode index 0 is "TÜMÜ"; otherwise -1 leaves the box empty.
    neighbourhood_->setCurrentIndex(withAll_ ? 0 : -1);
    readStreets();
}

void NeighbourhoodStreet::readStreets() {
    const QScopedValueRollback<bool> filling(filling_, true);
    street_->clear();
    if (withAll_) street_->addItem(kAll);
    // With no neighbourhood code no statement runs, so the street box holds only "TÜMÜ" or
    // nothing.
    const std::optional<int> mk = neighbourhood();
    if (mk) {
        QSqlQuery q = db::run(c_, statements_.streets, {*mk});
        while (q.next()) street_->addItem(q.value(1).toString(), q.value(0).toInt());
    }
    street_->setCurrentIndex(withAll_ ? 0 : -1);
    // Only in list mode is the street box turned off; it is off while "TÜMÜ" is the neighbourhood.
    if (withAll_) street_->setEnabled(mk.has_value());
}

void NeighbourhoodStreet::setCodes(const QVariant& neighbourhood, const QVariant& street) {
    const QScopedValueRollback<bool> filling(filling_, true);
    const auto index = [this](QComboBox* box, const QVariant& code) {
        // A null code, or a code not in the box, gives -1, which list mode turns into 0, "TÜMÜ".
        // For example, code 7 missing from a list box selects "TÜMÜ".
        const int i = code.isNull() ? -1 : box->findData(code.toInt());
        return i < 0 && withAll_ ? 0 : i;
    };
    neighbourhood_->setCurrentIndex(index(neighbourhood_, neighbourhood));
    // The streets must belong to the new neighbourhood before the street's code can be found among
    // them.
    readStreets();
    street_->setCurrentIndex(index(street_, street));
}

std::optional<int> NeighbourhoodStreet::neighbourhood() const { return codeOf(neighbourhood_); }

std::optional<int> NeighbourhoodStreet::street() const { return codeOf(street_); }

} // namespace ui
