#pragma once

#include <functional>

class QWidget;

namespace ui {
struct AppContext;
}

namespace app {

// The schema version check at the main window's first activation (VERKONT): runs the missing
// upgrade steps with a progress window, or refuses a newer database and runs the program update
// `PRGGUNCELLE`. True when the program may go on; false ends it. A version that cannot be read
// at all raises db::DbError: the main window shows it and its activation ends there.
bool VERKONT(ui::AppContext& context, QWidget* parent, const std::function<void()>& PRGGUNCELLE);

} // namespace app
