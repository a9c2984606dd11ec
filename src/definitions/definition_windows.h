#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace ui {
struct AppContext;
class WindowRegistry;
} // namespace ui

namespace definitions {

class TFRMDEPO;
class TFRMGENTAN;
class TFRMISYERI;
class TFRMMAHCAD;

// The definition windows of the program, made once and living until the program ends: general
// definitions, neighbourhoods and streets, workplace types (the main window's TFRMISYERI and the
// licence forms' TFRMITURTAN) and depots.
class DefinitionWindows {
public:
    DefinitionWindows(ui::AppContext& context, QWidget* parent);
    ~DefinitionWindows();

    // Registers the windows under their main-window captions; `afterGeneral` runs with the
    // working year typed in "Genel Tanımlar" once that window closed.
    void registerWindows(ui::WindowRegistry& windows, std::function<void(const QString& workingYear)> afterGeneral);

    // The licence forms' type window: a picked type, or one added through "Faaliyet Ekle",
    // which opens the window in the mode its previous use left it.
    std::optional<int> pickType();
    std::optional<int> addActivity();

    TFRMISYERI& licenceTypes() const { return *licenceTypes_; }

private:
    std::unique_ptr<TFRMGENTAN> general_;
    std::unique_ptr<TFRMMAHCAD> neighbourhoods_;
    std::unique_ptr<TFRMISYERI> workplaceTypes_;
    std::unique_ptr<TFRMDEPO> depots_;
    std::unique_ptr<TFRMISYERI> licenceTypes_;
};

} // namespace definitions
