/*
 * Looks an item up by name, title band first, then the detail band if present; throws out_of_range
 * otherwise.
 */
#include "layout.h"

#include <stdexcept>

namespace reports::engine {

Item& Layout::item(const QString& name) {
    if (Item* i = titleBand.find(name)) return *i;
    if (detailBand)
        if (Item* i = detailBand->find(name)) return *i;
    throw std::out_of_range(("report layout " + this->name + " has no item " + name).toStdString());
}

} // namespace reports::engine
