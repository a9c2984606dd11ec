/*
 * Lays a CodeCombo beside a label showing the stored code's text, and hands focus to the combo.
 */
#include "code_field.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ui {

CodeField::CodeField(const CodeList& entries, QWidget* parent)
    : QWidget(parent), combo_(new CodeCombo(entries, this)), text_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    text_->setMinimumWidth(70);
    row->addWidget(combo_, 1);
    row->addWidget(text_);
    setFocusProxy(combo_);
    // The label is updated before codeChosen is re-emitted, so listeners see the new text.
    connect(combo_, &CodeCombo::codeChosen, this, [this](const QString& code) {
        setCode(code);
        Q_EMIT codeChosen(code);
    });
}

void CodeField::setCode(const QString& code) {
    combo_->setCode(code);
    text_->setText(combo_->textOf(code));
}

QString CodeField::shownText() const { return text_->text(); }

} // namespace ui
