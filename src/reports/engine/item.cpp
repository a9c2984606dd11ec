/*
 * Makes an Item of each kind with only the fields that kind uses set. The data items keep their
 * field in both text and name, so Band::find reaches them by field name. Everything else keeps the
 * Item defaults until the chained setters change it.
 */
#include "item.h"

namespace reports::engine {

namespace {
Item make(ItemKind kind) {
    Item i;
    i.kind = kind;
    return i;
}
} // namespace

Item text(const QString& caption) {
    Item i = make(ItemKind::Text);
    i.text = caption;
    return i;
}

Item dataText(const QString& field) {
    Item i = make(ItemKind::DataText);
    i.text = field;
    i.name = field;
    return i;
}

Item dataPicture(const QString& field) {
    Item i = make(ItemKind::DataPicture);
    i.text = field;
    i.name = field;
    return i;
}

Item picture(const QString& name) {
    Item i = make(ItemKind::Picture);
    i.name = name;
    return i;
}

Item multiLineText(const QString& name) {
    Item i = make(ItemKind::MultiLineText);
    i.name = name;
    return i;
}

Item formattedText(const QStringList& lines) {
    Item i = make(ItemKind::FormattedText);
    i.lines = lines;
    return i;
}

Item box(int sides) {
    Item i = make(ItemKind::Rectangle);
    i.frame = sides;
    return i;
}

// A rule is a filled Rectangle with no frame sides; its thickness is whatever height the layout
// gives it through at.
Item rule() {
    Item i = make(ItemKind::Rectangle);
    i.filled = true;
    return i;
}

// Carries no text or name; only its kind marks it.
Item rowNumber() {
    return make(ItemKind::RowNumber);
}

} // namespace reports::engine
