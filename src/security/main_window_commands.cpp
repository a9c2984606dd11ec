/*
 * Opens the security dialogs: sign-in, password change, user administration and the monitoring
 * log. registerWindows adds the last three to the window registry under their captions.
 */
#include "main_window_commands.h"

#include "monitoring_window.h"
#include "password_change_dialog.h"
#include "rightsaktar.h"
#include "sign_in_dialog.h"
#include "users_window.h"

#include <db/db_error.h>
#include <ui/app_context.h>
#include <ui/messages.h>
#include <ui/window_registry.h>

namespace security {

bool signIn(ui::AppContext& context, QWidget* parent) {
    TFRMPSSWD dialog(context, parent);
    dialog.exec();
    // Any other outcome of the dialog leaves the context's user name unchanged.
    if (dialog.result() != TFRMPSSWD::Result::SignedIn) return false;
    context.userName = dialog.typedUserName();
    try {
        RIGHTSAKTAR(context);
    } catch (const db::DbError& e) {
        // The user stays signed in without rights: every governed command is refused.
        context.messages.error(e.text());
    }
    return true;
}

void openPasswordChange(ui::AppContext& context, QWidget* parent) {
    TFRMPASDEG dialog(context, parent);
    // The dialog gets the user name cut to its first ten characters.
    dialog.userName = context.userName.left(10);
    dialog.exec();
}

void openUserAdministration(ui::AppContext& context, QWidget* parent) {
    // When the institution requires no sign-in, user administration opens nothing.
    if (!context.institution.signInRequired()) return;
    TFRMUSERSTAN dialog(context, {}, parent);
    dialog.exec();
}

void openMonitoringLog(ui::AppContext& context, QWidget* parent) {
    TFRMIZLEM dialog(context, parent);
    dialog.exec();
}

void registerWindows(ui::WindowRegistry& windows, ui::AppContext& context, QWidget* parent) {
    // The lambdas capture the context by reference, so it must outlive the registry's entries.
    windows.add(ui::captions::kChangePassword, [&context, parent] { openPasswordChange(context, parent); });
    windows.add(ui::captions::kUsers, [&context, parent] { openUserAdministration(context, parent); });
    windows.add(ui::captions::kMonitoring, [&context, parent] { openMonitoringLog(context, parent); });
}

} // namespace security
