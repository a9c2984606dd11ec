/*
 * Owns the definition dialogs and publishes them to the window registry under their captions, so
 * the main window opens them by name. Two TFRMISYERI instances exist with different object names;
 * the one named TFRMITURTAN is kept for the licence forms and reached through pickType,
 * addActivity and licenceTypes.
 */
#include "definition_windows.h"

#include "depot_list.h"
#include "general_definitions_form.h"
#include "neighbourhoods_form.h"
#include "workplace_types_form.h"

#include <ui/window_registry.h>

namespace definitions {

// Every dialog is made once here with the shared context and parent, and reused on each opening.
DefinitionWindows::DefinitionWindows(ui::AppContext& context, QWidget* parent)
    : general_(std::make_unique<TFRMGENTAN>(context, parent)), neighbourhoods_(std::make_unique<TFRMMAHCAD>(context, parent)),
      workplaceTypes_(std::make_unique<TFRMISYERI>(context, QStringLiteral("TFRMISYERI"), parent)),
      depots_(std::make_unique<TFRMDEPO>(context, parent)),
      licenceTypes_(std::make_unique<TFRMISYERI>(context, QStringLiteral("TFRMITURTAN"), parent)) {}

DefinitionWindows::~DefinitionWindows() = default;

void DefinitionWindows::registerWindows(ui::WindowRegistry& windows, std::function<void(const QString&)> afterGeneral) {
    using namespace ui::captions;
    // The callback is moved into the lambda and called after exec returns, saved or left, with the
    // year box's text; exit resets that box to the stored year first.
    windows.add(kGeneralDefinitions, [this, afterGeneral = std::move(afterGeneral)] {
        general_->exec();
        if (afterGeneral) afterGeneral(general_->workingYear());
    });
    windows.add(kNeighbourhoods, [this] { neighbourhoods_->exec(); });
    windows.add(kWorkplaceTypes, [this] { workplaceTypes_->open(TFRMISYERI::Mode::Pick); });
    windows.add(kDepots, [this] { depots_->exec(); });
}

std::optional<int> DefinitionWindows::pickType() { return licenceTypes_->open(TFRMISYERI::Mode::Pick); }

std::optional<int> DefinitionWindows::addActivity() { return licenceTypes_->reopen(); }

} // namespace definitions
