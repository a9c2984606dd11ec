#include "rights.h"

#include "app_context.h"

namespace ui {

void RightsTable::setRow(int row, const QString& key, const Rights& rights) {
    if (row < 0 || row >= kRows) return;
    rows_[row] = {key, rights};
}

Rights RightsTable::HAKBUL(const QString& key) const {
    for (const Row& r : rows_)
        if (r.key == key) return r.rights;
    return {};
}

std::optional<Rights> HAKVER(AppContext& context, int formKey) {
    if (!context.institution.signInRequired()) return std::nullopt;
    context.lastRights = context.rights.HAKBUL(QString::number(formKey));
    return context.lastRights;
}

} // namespace ui
