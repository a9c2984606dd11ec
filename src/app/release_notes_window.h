#pragma once

#include <ui/work_dialog.h>

class QListWidget;

namespace app {

// "TEZU Yazılım - Güncelleme Bilgileri": what each version of the program brought.
class TFRMUPDATE : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMUPDATE(ui::MessageService& messages, QWidget* parent = nullptr);
    void exit();
    QStringList lines() const;

  private:
    QListWidget* list_;
};

} // namespace app
