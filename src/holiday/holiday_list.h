#pragma once

#include "holiday_list_window.h"

#include <functional>
#include <optional>

class QToolButton;

namespace holiday {

// What the holiday licence list opens in other subsystems; the program wires them.
struct HolidayListSteps {
    // The licence picker: the chosen workplace licence's KAYNO (0 when chosen from an empty list,
    // which still opens the holiday licence window), or nothing.
    std::function<std::optional<int>()> pickLicence;
    // The holiday licence window in new mode for the workplace licence `kayno`: the saved
    // licence's TNO, or nothing when nothing was saved.
    std::function<std::optional<int>(int kayno)> addHoliday;
    // The holiday licence window in change mode for the holiday licence `tno` of `kayno`.
    std::function<std::optional<int>(int tno, int kayno)> changeHoliday;
};

// TFRMTATILLST: the holiday licence list; filters and sorts the holiday licences, adds one for a
// licence chosen in the licence picker, opens one for change and deletes one.
class TFRMTATILLST : public HolidayListWindow {
    Q_OBJECT
  public:
    TFRMTATILLST(ui::AppContext& context, HolidayListSteps steps = {}, QWidget* parent = nullptr);
    ~TFRMTATILLST() override;

    void EKLE();     // "Ekle (F2)"
    void DEGISTIR(); // "Değiştir (F4)", double-click
    void SIL();      // "Sil (F10)"
    void CIKIS();    // "Çıkış(Esc)"

    QToolButton* searchButton() const { return searchButton_; }

  private:
    HolidayListSteps steps_;
    QToolButton* searchButton_ = nullptr;
};

} // namespace holiday
