#pragma once

#include <db/schema_upgrade.h>

#include <QDialog>

class QLabel;
class QProgressBar;

namespace ui {
class MessageService;
}

namespace app {

// A small window that shows which upgrade step is running while the steps run (a large database
// takes minutes on the holder steps), and passes the steps' messages to the message service.
class UpgradeProgress : public QDialog, public db::UpgradeObserver {
    Q_OBJECT
  public:
    UpgradeProgress(ui::MessageService& messages, QWidget* parent = nullptr);

    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void stepStarted(const QString& version) override;
    void working() override;
    void backingUp(const QString& path) override;
    void backedUp(const QString& path) override;

    QString stepText() const;
    int stepsStarted() const;

  private:
    ui::MessageService& messages_;
    QLabel* step_;
    QProgressBar* bar_;
};

} // namespace app
