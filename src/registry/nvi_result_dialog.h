#pragma once

#include "nvi_answer.h"

#include <ui/work_dialog.h>

#include <QMap>

class QLabel;
class QLineEdit;

namespace registry {

// "TCK Sorgu Sonucu": the answer of the population registry, read-only, with "F5-Aktar" (result 1)
// and "F6-Vazgeç" (result 0).
class NviResultDialog : public ui::WorkDialog {
    Q_OBJECT
  public:
    explicit NviResultDialog(ui::MessageService& messages, QWidget* parent = nullptr);

    void setValues(const NviValues& values);
    void accept() override; // "F5-Aktar"
    void refuse();          // "F6-Vazgeç"

    // The shown text of a row by its label without the leading blank ("Adı Soyadı"), each value
    // of a row separated by " / ".
    QString shown(const QString& label) const;
    QString messageLine() const;

  private:
    QMap<QString, QList<QLineEdit*>> rows_;
    QLabel* message_;
};

} // namespace registry
