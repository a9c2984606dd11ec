#pragma once

#include <memory>

namespace ui {
struct AppContext;
}

namespace app {

class TFRMMENU;

// The work windows the main window opens, made once and living until the program ends. Each
// subsystem registers its windows under their main-window captions; the windows that open each
// other across subsystems (the licence list, the licence window, the sicil search, the type
// window) are wired here.
class ProgramWindows {
public:
    ProgramWindows(ui::AppContext& context, TFRMMENU& mainWindow);
    ~ProgramWindows();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace app
