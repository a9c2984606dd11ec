#pragma once

#include "font_spec.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace reports::engine {

enum class ItemKind {
    Text,          // a fixed caption that the program may replace before printing
    DataText,      // the display text of a named field of the layout's data set
    DataPicture,   // a picture held in a blob field of the data set
    Picture,       // a picture set by the program (emblem, document border)
    MultiLineText, // lines set by the program, optionally justified on both margins
    FormattedText, // a block of fixed lines, kept as written (leading blanks indent)
    Rectangle,     // a ruled box, all or chosen sides, or a filled bar used as a thick rule
    RowNumber,     // running number of the printed detail row, from 1
};

enum class Align { Left, Centre, Right, BandCentre };
enum class Wrap { None, AtBlanks, Anywhere };

// Sides of a ruled box.
enum Side : int { NoSides = 0, TopSide = 1, BottomSide = 2, LeftSide = 4, RightSide = 8, AllSides = 15 };

// One positioned item of a band. Geometry in tenths of a millimetre from the band's top left corner.
// The setters return the item so that a layout reads as one line per item.
struct Item {
    ItemKind kind = ItemKind::Text;
    QString name;
    int top = 0, left = 0, width = 0, height = 0;
    FontSpec font;
    bool visible = true;
    Align align = Align::Left;
    bool justify = false;
    bool growsInWidth = false;
    bool growsDown = false;
    // The text is set in a smaller font, step by step, until all of it fits the item's box: a
    // long value never runs over the items around it.
    bool shrinksToFit = false;
    Wrap wrap = Wrap::AtBlanks;
    QString text;      // caption, or the field name of a data item
    QStringList lines; // multi-line and formatted text
    QImage picture;
    int frame = NoSides;
    int frameWidth = 2; // tenths of a millimetre
    bool filled = false;

    // clang-format off
    Item& named(const QString& n) { name = n; return *this; }
    Item& at(int t, int l, int w, int h) { top = t; left = l; width = w; height = h; return *this; }
    Item& fontFamily(const QString& family) { font.family = family; return *this; }
    Item& size(double points) { font.pointSize = points; return *this; }
    Item& bold(bool on = true) { font.bold = on; return *this; }
    Item& italic(bool on = true) { font.italic = on; return *this; }
    Item& alignment(Align a) { align = a; return *this; }
    Item& centred() { return alignment(Align::Centre); }
    Item& rightAligned() { return alignment(Align::Right); }
    Item& centredOnBand() { return alignment(Align::BandCentre); }
    Item& justified() { justify = true; return *this; }
    Item& grows() { growsInWidth = true; return *this; }
    Item& stretches() { growsDown = true; return *this; }
    Item& fitted() { shrinksToFit = true; return *this; }
    Item& wrapping(Wrap w) { wrap = w; return *this; }
    Item& oneLine() { return wrapping(Wrap::None); }
    Item& ruled(int sides, int widthTenths = 2) { frame = sides; frameWidth = widthTenths; return *this; }
    Item& hidden() { visible = false; return *this; }
    // clang-format on
};

Item text(const QString& caption);
Item dataText(const QString& field);
Item dataPicture(const QString& field);
Item picture(const QString& name);
Item multiLineText(const QString& name);
Item formattedText(const QStringList& lines);
Item box(int sides = AllSides);
// A filled bar: the thick rules of the forms (a 0.7 mm line is a box 0.7 mm high).
Item rule();
Item rowNumber();

} // namespace reports::engine
