#pragma once

#include "program_update.h"

#include <ui/work_dialog.h>

#include <QDeadlineTimer>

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
    int timeoutMs = 10000;        // the whole exchange, connecting included
    qint64 maxBytes = 256 * 1024; // what is read from the server at most

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    // Waits, with the interface running, until `ready` holds, the connection drops or the
    // exchange's deadline passes (false).
    bool waitFor(const std::function<bool()>& ready, const QDeadlineTimer& deadline);

    ProgramUpdate& update_;
    UpdateEndpoints endpoints_;
    QLabel* version_;
    QPlainTextEdit* notes_;
    QTcpSocket* socket_;
    bool asking_ = false;
};

} // namespace app
