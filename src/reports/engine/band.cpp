/*
 * Looks up a band's item by exact name; the first match wins.
 */
#include "band.h"

namespace reports::engine {

Item* Band::find(const QString& name) {
    for (Item& i : items)
        if (i.name == name) return &i;
    return nullptr;
}

} // namespace reports::engine
