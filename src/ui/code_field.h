#pragma once

#include "code_combo.h"

#include <QWidget>

class QLabel;

namespace ui {

// A coded pick list with the text of the stored code on its right, as the sicil form shows them.
class CodeField : public QWidget {
    Q_OBJECT
public:
    CodeField(const CodeList& entries, QWidget* parent = nullptr);

    // The stored code: the one chosen, or the one set even when it has no entry.
    QString code() const { return combo_->storedCode(); }
    void setCode(const QString& code);
    CodeCombo* combo() const { return combo_; }
    QString shownText() const;

Q_SIGNALS:
    void codeChosen(const QString& code);

private:
    CodeCombo* combo_;
    QLabel* text_;
};

} // namespace ui
