#pragma once

class QWidget;

namespace ui {
struct AppContext;
class WindowRegistry;
} // namespace ui

namespace security {

// What the main window runs for this subsystem; each shows its window modally over `parent`.

// Sign-in (TFRMPSSWD). On success loads the user's rights and sets the signed-in user's name,
// full name and number in the context; false when the user gave up.
bool signIn(ui::AppContext& context, QWidget* parent);
// "Şifre Değiş": the signed-in user's own password (TFRMPASDEG).
void openPasswordChange(ui::AppContext& context, QWidget* parent);
// "Kullanıcı Tanımları": users and rights (TFRMUSERSTAN), only when sign-in is on.
void openUserAdministration(ui::AppContext& context, QWidget* parent);
// "İzleme": the monitoring log (TFRMIZLEM).
void openMonitoringLog(ui::AppContext& context, QWidget* parent);

// Registers the three windows above under their main-window captions.
void registerWindows(ui::WindowRegistry& windows, ui::AppContext& context, QWidget* parent);

} // namespace security
