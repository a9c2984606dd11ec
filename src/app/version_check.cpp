#include "version_check.h"

#include "upgrade_progress.h"

#include <db/db_error.h>
#include <db/schema_upgrade.h>
#include <ui/app_context.h>

#include <exception>

namespace app {

bool VERKONT(ui::AppContext& context, QWidget* parent, const std::function<void()>& PRGGUNCELLE) {
    UpgradeProgress progress(context.messages, parent);
    // Reading the version is the only thing that raises a database error here: each step shows
    // its own failure.
    const db::VersionCheck result =
        db::VERKONT(context.connection, context.settings.isRevenueDatabase(), progress);
    progress.hide();
    try {
        if (result == db::VersionCheck::ProgramTooOld && PRGGUNCELLE) PRGGUNCELLE();
    } catch (const std::exception&) {
        // An error of the update ends the program like the refusal itself, without a message.
    }
    return result == db::VersionCheck::GoOn;
}

} // namespace app
