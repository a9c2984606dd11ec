/*
 * Keeps the fixed side-bar layout and a map from each caption to the function that opens its
 * window. Adding a caption again replaces its opener. An empty opener counts as unregistered for
 * has, open and captions alike.
 */
#include "window_registry.h"

namespace ui {

const std::vector<SidePanelCommands>& sideBar() {
    using namespace captions;
    static const std::vector<SidePanelCommands> panels{
        {kExit, {}},
        {kDefinitions, {kGeneralDefinitions, kNeighbourhoods, kWorkplaceTypes, kChangePassword, kUsers, kDepots}},
        {kReports, {kHolidayReport, kLicenceReport, kLicenceSummary}},
        {kWork, {kLicences, kHolidayLicences, kSicilList}},
    };
    return panels;
}

void WindowRegistry::add(const QString& caption, Opener open) { openers_[caption] = std::move(open); }

bool WindowRegistry::has(const QString& caption) const {
    const auto it = openers_.find(caption);
    return it != openers_.end() && it->second;
}

bool WindowRegistry::open(const QString& caption) const {
    const auto it = openers_.find(caption);
    if (it == openers_.end() || !it->second) return false;
    it->second();
    return true;
}

QStringList WindowRegistry::captions() const {
    QStringList all;
    // Captions come out in the map's QString order, not in the order they were added.
    for (const auto& [caption, open] : openers_)
        if (open) all << caption;
    return all;
}

} // namespace ui
