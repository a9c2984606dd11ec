#pragma once

#include "code_table.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace registry {

// A coded value as the sicil form offers it: the pick list of its entries and, on the right, the
// text of the stored code.
class CodeField : public QWidget {
    Q_OBJECT
public:
    CodeField(const CodeTable& table, QWidget* parent = nullptr);

    QString code() const { return code_; }
    // Stores `code` as it is; an unknown code shows no entry and an empty text.
    void setCode(const QString& code);
    QComboBox* combo() const { return combo_; }
    QString shownText() const;

Q_SIGNALS:
    void codeChosen(const QString& code);

private:
    const CodeTable& table_;
    QComboBox* combo_;
    QLabel* text_;
    QString code_;
};

} // namespace registry
