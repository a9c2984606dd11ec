#pragma once

#include "item.h"

#include <functional>
#include <vector>

namespace reports::engine {

// A horizontal strip of the page: the title band prints once at the top of the first page, the
// detail band once per row of the layout's data set. Geometry in tenths of a millimetre.
struct Band {
    int height = 0;
    int width = 0;
    FontSpec font{QStringLiteral("Times New Roman"), 10, false, false};
    int frame = NoSides;
    std::vector<Item> items;
    // Runs just before the band is laid out; may change item texts and visibility.
    std::function<void(Band&)> beforePrint;

    Band& add(const Item& item) {
        items.push_back(item);
        return *this;
    }
    // The item of that name, or nullptr.
    Item* find(const QString& name);
};

} // namespace reports::engine
