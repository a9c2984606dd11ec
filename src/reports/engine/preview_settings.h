#pragma once

namespace reports::engine {

enum class Zoom { NotSet, WholePage, PageWidth, Percent100 };
enum class SaveType { NotSet, ReportFile, Pdf };

// How the preview first shows a layout and what its save dialog proposes.
struct PreviewSettings {
    Zoom zoom = Zoom::NotSet;
    bool maximised = false;
    SaveType saveType = SaveType::NotSet;
    bool operator==(const PreviewSettings&) const = default;
};

} // namespace reports::engine
