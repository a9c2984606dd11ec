#pragma once

#include <ui/work_dialog.h>

#include <functional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace ui {
struct AppContext;
}

namespace definitions {

struct MailSettings;

// "İSTEK ve ŞİKAYET KUTUSU": a request or complaint about the program, mailed to the maker's
// support mailbox (see support_mail.h) with at most three chosen files attached.
class TFRMMAIL : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit TFRMMAIL(ui::AppContext& context, QWidget* parent = nullptr);

    // The button beside "Dosya Eki".
    void addAttachment();
    // "Gönder": checks, sends; closes on success, keeps everything typed on failure.
    void send();

    // The file to attach; by default a file dialog (tests give their own).
    std::function<QString()> chooseFile;
    int attachmentCount() const { return count_; }

    QComboBox* kind() const { return kind_; }
    QLineEdit* address() const { return address_; }
    QLineEdit* subject() const { return subject_; }
    QPlainTextEdit* text() const { return text_; }
    QLineEdit* attachments() const { return attachments_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ui::AppContext& ctx_;
    QComboBox* kind_;
    QLineEdit* address_;
    QLineEdit* subject_;
    QPlainTextEdit* text_;
    QLineEdit* attachments_;
    QStringList files_;
    int count_ = 0;
};

} // namespace definitions
