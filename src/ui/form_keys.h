#pragma once

#include <QString>

namespace ui {

// Form keys of the windows that rights govern here (the key list is shared with the sibling
// revenue system). Every governed window takes its key from here.
enum FormKey : int {
    kGeneralDefinitionsKey = 41,
    kNeighbourhoodsKey = 43,
    kWorkplaceTypesKey = 47,
    kUsersKey = 49,
    kPasswordChangeKey = 50,
};

// The section name the administration window shows for a form key; empty for a key not in the list.
QString sectionName(int key);

} // namespace ui
