#pragma once

#include "program_update.h"

#include <ui/work_dialog.h>

class QLabel;
class QPlainTextEdit;
class QTcpSocket;

namespace app {

// "VERSİYON BİLGİSİ": the program's version and the release notes of later versions, asked
// from the maker's version server each time the window opens; "Güncelle" runs the update.
class TFRMVERBILGI : public ui::WorkDialog {
    Q_OBJECT
  public:
    TFRMVERBILGI(ui::MessageService& messages, ProgramUpdate& programUpdate, UpdateEndpoints endpoints,
                 QWidget* parent = nullptr);

    // The version text, copied from the main window's LVER by the command that opens the window.
    void setVersion(const QString& version);
    // Empties the notes and asks the version server again; a failure is shown.
    void activationStep();
    // Fills the notes from the version server. Throws std::runtime_error when it cannot be
    // reached or stops answering.
    void VERGETIR();
    // "Güncelle": marks the request as manual, runs the update and closes.
    void updateProgram();
    void exit();

    QString notes() const;
    int timeoutMs = 10000; // connect and read time-out

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Waits, with the interface running, until `ready` holds, the connection drops or the time
    // runs out (false).
    bool waitFor(const std::function<bool()>& ready);

    ProgramUpdate& update_;
    UpdateEndpoints endpoints_;
    QLabel* version_;
    QPlainTextEdit* notes_;
    QTcpSocket* socket_;
    bool asking_ = false;
};

} // namespace app
