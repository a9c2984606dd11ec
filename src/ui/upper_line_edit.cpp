/*
 * Rewrites each user edit into Turkish capitals and keeps the cursor where it was. setText does
 * not emit textEdited, so the rewrite never loops.
 */
#include "upper_line_edit.h"

#include "turkish.h"

namespace ui {

UpperLineEdit::UpperLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString upper = turkishUpper(text);
        if (upper == text) return;
        const int cursor = cursorPosition();
        setText(upper);
        setCursorPosition(qMin(cursor, upper.size()));
    });
}

} // namespace ui
