/*
 * Builds the sicil form, then the search over it, then the list over both, so each exists before
 * whatever refers to it. The members follow the same order, so they are destroyed list first, form
 * last.
 */
#include "sicil_windows.h"

#include "occupation_dialog.h"
#include "sicil_form.h"
#include "sicil_list.h"
#include "sicil_search.h"

#include <ui/app_context.h>
#include <ui/window_registry.h>

namespace registry {

SicilWindows::SicilWindows(ui::AppContext& context, QWidget* parent)
    : form_(std::make_unique<TFRMSICBIL>(context, parent)), search_(std::make_unique<TFRMSICARA>(context, *form_, parent)),
      list_(std::make_unique<TFRMSICLST>(context, *form_, *search_, parent)) {
    // Each call opens a new occupation dialog over the given widget and returns what it added.
    form_->setOccupationAdder([&context](QWidget* over) { return TFRMMESEKLE(context, over).add(); });
}

SicilWindows::~SicilWindows() = default;

void SicilWindows::registerWindows(ui::WindowRegistry& windows) {
    windows.add(ui::captions::kSicilList, [this] { list_->exec(); });
}

std::optional<int> SicilWindows::pickSicil() { return search_->pick(); }

} // namespace registry
