#pragma once

#include <ui/work_dialog.h>

class QAction;
class QLabel;
class QPushButton;

namespace ui {
struct AppContext;
}

namespace definitions {

class RecordGrid;

// "MAHALLE TANIMLARI": the neighbourhoods of this system (TUR "3") on the left and, on the right,
// the streets of the neighbourhood under the cursor; both edited in place. Rights key 43.
class TFRMMAHCAD : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMMAHCAD(ui::AppContext& context, QWidget* parent = nullptr);

    // Opening: both lists read, rights applied. Runs when the window is shown.
    void opening();
    // "F5 Kayıt": writes the pending neighbourhood and street, closes.
    void save();
    // "Esc Çıkış": closes, dropping what was not written.
    void exit();
    // Context commands of the lists.
    void deleteNeighbourhood();
    void deleteStreet();
    void HAKVER();

    RecordGrid* neighbourhoods() const { return neighbourhoods_; }
    RecordGrid* streets() const { return streets_; }
    QLabel* selectedName() const { return selectedName_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* deleteNeighbourhoodAction() const { return deleteNeighbourhood_; }
    QAction* deleteStreetAction() const { return deleteStreet_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void readNeighbourhoods();
    void readStreets();

    ui::AppContext& ctx_;
    RecordGrid* neighbourhoods_;
    RecordGrid* streets_;
    QLabel* selectedName_;
    QPushButton* saveButton_;
    QAction* saveAction_;
    QAction* deleteNeighbourhood_;
    QAction* deleteStreet_;
    int streetsRow_ = -1; // the neighbourhood row whose streets the right list shows
};

} // namespace definitions
