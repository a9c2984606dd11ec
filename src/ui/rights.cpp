/*
 * Keeps up to kRows rows of rights keyed by text and looks up a form key by its decimal text.
 * HAKVER gives nullopt when sign-in is off or nobody has signed in, and allows treats that as
 * permitting everything. A key that is not found gives empty rights, which permit nothing.
 */
#include "rights.h"

#include "app_context.h"

#include <QAction>

namespace ui {

void RightsTable::setRow(int row, const QString& key, const Rights& rights) {
    // Rows outside 0 to kRows-1 are ignored.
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
    // The found rights are also kept in context.lastRights.
    context.lastRights = context.rights.HAKBUL(QString::number(formKey));
    return context.lastRights;
}

bool allows(const std::optional<Rights>& rights, Right right) {
    if (!rights) return true;
    switch (right) {
    case Right::Entry: return Rights::granted(rights->G);
    case Right::Add: return Rights::granted(rights->K);
    case Right::Change: return Rights::granted(rights->D);
    case Right::Delete: return Rights::granted(rights->S);
    }
    // A value that is not one of the declared rights is refused.
    return false;
}

std::optional<Rights> governCommands(AppContext& context, int formKey,
                                     std::initializer_list<std::pair<QAction*, Right>> commands) {
    const std::optional<Rights> r = HAKVER(context, formKey);
    for (const auto& [action, right] : commands)
        if (action) action->setEnabled(allows(r, right));
    return r;
}

} // namespace ui
