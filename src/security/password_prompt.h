#pragma once

#include <ui/work_dialog.h>

class QLineEdit;

namespace security {

// TFRMSIFRE: asks the signed-in user for the password again. The tag reads 1 when accepted.
class TFRMSIFRE : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMSIFRE(ui::MessageService& messages, QWidget* parent = nullptr);

    void KABUL();
    void VAZGEC();

    int tag() const { return tag_; }
    QString typedText() const;
    QLineEdit* field() const { return field_; }

    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QLineEdit* field_;
    int tag_ = 0;
};

} // namespace security
