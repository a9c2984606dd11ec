/*
 * Keeps a combo box's entries paired with codes, held as item data. stored_ follows both a choice
 * on screen and setCode, so a code without an entry survives until the user picks another.
 */
#include "code_combo.h"

namespace ui {

CodeCombo::CodeCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // Only a choice on screen emits codeChosen; setCode changes stored_ silently.
    connect(this, &QComboBox::activated, this, [this](int index) {
        stored_ = itemData(index).toString();
        Q_EMIT codeChosen(stored_);
    });
}

CodeCombo::CodeCombo(const QStringList& entries, QWidget* parent) : CodeCombo(parent) {
    for (const QString& e : entries) {
        const QString code = codeOf(e);
        // "1-Evli" gives code "1" and text "Evli"; "Gerçek" has no dash, so the code is the whole
        // entry and the text is empty.
        entries_.push_back({code, e, e.size() > code.size() ? e.mid(code.size() + 1) : QString()});
    }
    for (const CodeEntry& e : entries_) addItem(e.entry, e.code);
    // Starts with nothing chosen, so code() is empty until a choice or setCode.
    setCurrentIndex(-1);
}

CodeCombo::CodeCombo(const CodeList& entries, QWidget* parent) : CodeCombo(parent) {
    entries_ = entries;
    for (const CodeEntry& e : entries_) addItem(e.entry, e.code);
    setCurrentIndex(-1);
}

CodeList CodeCombo::numbered(const std::vector<std::pair<QString, QString>>& codes) {
    CodeList list;
    for (const auto& [code, text] : codes) list.push_back({code, code + QLatin1Char('-') + text, text});
    return list;
}

QString CodeCombo::codeOf(const QString& entry) {
    const int dash = entry.indexOf(QLatin1Char('-'));
    return dash < 0 ? entry : entry.left(dash);
}

QString CodeCombo::code() const { return currentIndex() < 0 ? QString() : itemData(currentIndex()).toString(); }

void CodeCombo::setCode(const QString& code) {
    stored_ = code;
    // findData gives -1 for an unknown code, leaving nothing chosen while stored_ keeps the code.
    setCurrentIndex(code.isEmpty() ? -1 : findData(code));
}

QString CodeCombo::textOf(const QString& code) const {
    for (const CodeEntry& e : entries_)
        if (!code.isEmpty() && e.code == code) return e.text;
    return {};
}

} // namespace ui
