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
    // Nobody signed in yet: sign-in was turned on during this session, and rights apply from the
    // next start, when the user signs in.
    if (!context.institution.signInRequired() || context.userNumber <= 0) return std::nullopt;
    context.lastRights = context.rights.HAKBUL(QString::number(formKey));
    return context.lastRights;
}

} // namespace ui
