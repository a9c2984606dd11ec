#pragma once

#include <memory>
#include <optional>

class QWidget;

namespace ui {
struct AppContext;
class WindowRegistry;
} // namespace ui

namespace registry {

class TFRMSICARA;
class TFRMSICBIL;
class TFRMSICLST;

// The holder windows of the program: the sicil form, the search and the list, made once and
// living until the program ends. The list is registered under its main-window caption; other
// subsystems choose holders through `pickSicil`.
class SicilWindows {
public:
    SicilWindows(ui::AppContext& context, QWidget* parent);
    ~SicilWindows();

    void registerWindows(ui::WindowRegistry& windows);
    // The sicil search: the chosen holder's number, or nothing.
    std::optional<int> pickSicil();

    TFRMSICBIL& form() const { return *form_; }
    TFRMSICARA& search() const { return *search_; }
    TFRMSICLST& list() const { return *list_; }

private:
    std::unique_ptr<TFRMSICBIL> form_;
    std::unique_ptr<TFRMSICARA> search_;
    std::unique_ptr<TFRMSICLST> list_;
};

} // namespace registry
