#pragma once

#include "nvi_answer.h"

#include <QObject>

class QWidget;

namespace ui {
struct AppContext;
}

namespace registry {

class NviResultDialog;

// The identity query: starts the population-registry plug-in of the workstation's version in its
// folder with the plug-in user, password and identity number, waits for it while the interface
// goes on, reads its answer file NVI.TXT and shows the result dialog.
class NviQuery : public QObject {
    Q_OBJECT
  public:
    NviQuery(ui::AppContext& context, QWidget* dialogParent);
    ~NviQuery() override;

    static QString programName(int version); // "NVI.EXE", "Mernis.Kps.Sample.Net.WCF.EXE"
    // The version of KPSVER: 1 or 2, 0 when the "NVI" button is to do nothing.
    int version() const;
    QString folder() const;

    // One query for the identity number typed in `box`; true when the clerk accepted the answer
    // with "F5-Aktar" (the values are then in values()).
    bool run(QWidget* box, const QString& identityNumber);
    bool running() const { return running_; }

    const NviValues& values() const { return values_; }
    NviResultDialog& dialog() const { return *dialog_; }

  private:
    bool startAndWait(int version, const QString& identityNumber);

    ui::AppContext& ctx_;
    NviValues values_;
    NviResultDialog* dialog_;
    bool running_ = false;
};

} // namespace registry
