/*
 * Shows one coded value as a pick list of the table's entries next to a label holding the text of
 * the current code. A choice the clerk makes in the list goes through setCode and then out as
 * codeChosen. A code set from outside updates the list and the label without emitting the signal.
 */
#include "code_field.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace registry {

// The table is held by reference and must outlive this widget.
CodeField::CodeField(const CodeTable& table, QWidget* parent)
    : QWidget(parent), table_(table), combo_(new QComboBox(this)), text_(new QLabel(this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    combo_->addItems(table.entries);
    combo_->setCurrentIndex(-1);
    text_->setMinimumWidth(70);
    row->addWidget(combo_, 1);
    row->addWidget(text_);
    setFocusProxy(combo_);
    connect(combo_, &QComboBox::activated, this, [this](int index) {
        setCode(CodeTable::codeOfEntry(combo_->itemText(index)));
        Q_EMIT codeChosen(code_);
    });
}

void CodeField::setCode(const QString& code) {
    code_ = code;
    int index = -1;
    for (int i = 0; !code.isEmpty() && i < combo_->count(); ++i)
        if (CodeTable::codeOfEntry(combo_->itemText(i)) == code) index = i;
    combo_->setCurrentIndex(index);
    text_->setText(table_.textOf(code));
}

QString CodeField::shownText() const { return text_->text(); }

} // namespace registry
