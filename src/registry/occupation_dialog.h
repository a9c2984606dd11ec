#pragma once

#include <ui/work_dialog.h>

#include <optional>

class QLineEdit;

namespace ui {
struct AppContext;
}

namespace registry {

// "MESLEK EKLEME": adds an occupation on the spot for the sicil form, which then selects it.
class TFRMMESEKLE : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMMESEKLE(ui::AppContext& context, QWidget* parent = nullptr);

    // Opens modally: the code of the occupation added, or nothing when cancelled.
    std::optional<int> add();
    // The occupation added in the last showing; nothing when none was.
    std::optional<int> added() const { return added_; }

    void opening();
    // "F5-Kayıt" and "F6-Vazgeç".
    void save();
    void cancel();

    QLineEdit* nameBox() const { return name_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ui::AppContext& ctx_;
    std::optional<int> added_;
    QLineEdit* name_;
};

} // namespace registry
