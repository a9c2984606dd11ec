#pragma once

#include <QComboBox>
#include <vector>

namespace ui {

// One entry of a coded pick list: the stored code, the entry shown in the list and the text shown
// for the code elsewhere.
struct CodeEntry {
    QString code;
    QString entry;
    QString text;
};
using CodeList = std::vector<CodeEntry>;

// The coded pick list of the windows: each entry stands for a code ("1-Evli" stores "1", "Gerçek"
// may store "G"). A stored code without an entry is kept as it is until another entry is chosen.
class CodeCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CodeCombo(QWidget* parent = nullptr);
    // Entries "<code>-<text>".
    explicit CodeCombo(const QStringList& entries, QWidget* parent = nullptr);
    explicit CodeCombo(const CodeList& entries, QWidget* parent = nullptr);

    // The code of the chosen entry; empty when none is chosen.
    QString code() const;
    // Chooses the entry of `code`; an unknown or empty code leaves nothing chosen but is kept.
    void setCode(const QString& code);
    // The code chosen on screen, or the one last set when it has no entry.
    QString storedCode() const { return stored_; }
    // The text of a code ("Evli"), for showing a stored code.
    QString textOf(const QString& code) const;

    // Entries "<code>-<text>" as a code list.
    static CodeList numbered(const std::vector<std::pair<QString, QString>>& codes);
    static QString codeOf(const QString& entry);

Q_SIGNALS:
    // An entry was chosen on screen.
    void codeChosen(const QString& code);

private:
    CodeList entries_;
    QString stored_;
};

} // namespace ui
