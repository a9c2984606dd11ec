#pragma once

#include <QComboBox>

namespace ui {

// A pick list whose entries begin with their code ("1-Evli" stores "1").
class CodeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CodeCombo(QWidget* parent = nullptr);
    explicit CodeCombo(const QStringList& entries, QWidget* parent = nullptr);

    // The code of the chosen entry: the text before the first "-"; empty when none is chosen.
    QString code() const;
    // Chooses the entry of `code`; an unknown or empty code leaves nothing chosen.
    void setCode(const QString& code);
    // The entry's text after the code ("Evli"), for showing a stored code.
    QString textOf(const QString& code) const;

    static QString codeOf(const QString& entry);
};

} // namespace ui
