#include "code_combo.h"

namespace ui {

CodeCombo::CodeCombo(QWidget* parent) : QComboBox(parent) { setEditable(false); }

CodeCombo::CodeCombo(const QStringList& entries, QWidget* parent) : CodeCombo(parent) {
    addItems(entries);
    setCurrentIndex(-1);
}

QString CodeCombo::codeOf(const QString& entry) {
    const int dash = entry.indexOf(QLatin1Char('-'));
    return dash < 0 ? entry : entry.left(dash);
}

QString CodeCombo::code() const { return currentIndex() < 0 ? QString() : codeOf(currentText()); }

void CodeCombo::setCode(const QString& code) {
    for (int i = 0; !code.isEmpty() && i < count(); ++i) {
        if (codeOf(itemText(i)) == code) {
            setCurrentIndex(i);
            return;
        }
    }
    setCurrentIndex(-1);
}

QString CodeCombo::textOf(const QString& code) const {
    for (int i = 0; !code.isEmpty() && i < count(); ++i) {
        const QString entry = itemText(i);
        if (codeOf(entry) == code) return entry.mid(code.size() + 1);
    }
    return {};
}

} // namespace ui
