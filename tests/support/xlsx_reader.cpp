/*
 * Reads an .xlsx file back for tests by running the external `unzip` tool, first to list the
 * archive's entries and then to pipe single XML entries to standard output. The styles XML is
 * turned into a table of bold flags and number format codes, indexed as a cell's `s` attribute
 * counts. The shared strings become a list indexed as a cell's `s`-type value counts. The first
 * worksheet is then scanned once for its frozen pane, column widths, rows and cells, and each cell
 * takes its style and text from those two tables. A failure of `unzip` or of the XML parser is not
 * thrown; it is left as text in `XlsxSheet::error`.
 */
#include "xlsx_reader.h"

#include <QProcess>
#include <QXmlStreamReader>

namespace tests {

namespace {

// Runs `unzip -p`, which writes the entry's bytes to standard output. A timeout after 60 s, a
// crash or a nonzero exit code gives an empty array. Each failure overwrites `*error`, so the last
// failing entry's message is the one kept. The shared strings entry never sets the error, so a
// file without it can still be read.
QByteArray unzipEntry(const QString& path, const QString& entry, QString* error) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error && entry != QLatin1String("xl/sharedStrings.xml"))
            *error = QStringLiteral("unzip %1 %2: %3")
                         .arg(path, entry, QString::fromLocal8Bit(p.readAllStandardError()));
        return {};
    }
    return p.readAllStandardOutput();
}

// Reads the leading letters of an A1-style reference as base 26 with A=1 and stops at the first
// non-letter; the result is 0-based. For example "AB12" gives A→1, then B→1*26+2=28, so it returns
// 27; "C3" returns 2. An empty reference returns -1. The arithmetic assumes upper-case letters.
int columnOf(const QString& ref) {
    int c = 0;
    for (QChar ch : ref) {
        if (!ch.isLetter()) break;
        c = c * 26 + (ch.unicode() - 'A' + 1);
    }
    return c - 1;
}

// One `cellXfs` entry, reduced to the two things the tests compare.
struct Style {
    bool bold = false;
    QString numberFormat;
};

// Walks the styles XML in document order. `section` records which container is open, so `xf` under
// `cellStyleXfs` is ignored and `font` and `b` count only under `fonts`. `numFmt` entries add to
// the built-in codes or replace them. Index i of the result is the style a cell with `s="i"`
// refers to.
QVector<Style> readStyles(const QByteArray& xml) {
    // Built-in format 14 is the locale's short date; the rest the tests meet are custom ones.
    QMap<int, QString> formats{{0, QString()},
                               {1, QStringLiteral("0")},
                               {3, QStringLiteral("#,##0")},
                               {4, QStringLiteral("#,##0.00")},
                               {14, QStringLiteral("m/d/yyyy")}};
    // One bold flag per `<font>`, in file order, so that index equals `fontId`.
    QVector<bool> fonts;
    QVector<Style> styles;
    QXmlStreamReader r(xml);
    // Cleared only by the end tag of the same name, so nested elements such as `font` inside
    // `fonts` keep it set.
    QString section;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const auto name = r.name();
            if (name == QLatin1String("numFmt"))
                formats[r.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    r.attributes().value(QLatin1String("formatCode")).toString();
            else if (name == QLatin1String("fonts") || name == QLatin1String("cellXfs") ||
                     name == QLatin1String("cellStyleXfs"))
                section = name.toString();
            else if (name == QLatin1String("font") && section == QLatin1String("fonts"))
                fonts << false;
            else if (name == QLatin1String("b") && section == QLatin1String("fonts") && !fonts.isEmpty())
                fonts.last() = true;
            else if (name == QLatin1String("xf") && section == QLatin1String("cellXfs")) {
                Style s;
                const int font = r.attributes().value(QLatin1String("fontId")).toInt();
                // A missing `fontId` reads as 0 and takes font 0; an index outside the list gives
                // not bold.
                s.bold = font >= 0 && font < fonts.size() && fonts[font];
                // An unknown or missing `numFmtId` yields an empty code through `QMap::value`, the
                // same as general format 0.
                s.numberFormat = formats.value(r.attributes().value(QLatin1String("numFmtId")).toInt());
                styles << s;
            }
        } else if (r.isEndElement() && r.name().toString() == section) {
            section.clear();
        }
    }
    return styles;
}

// Each `<si>` starts a new entry, and every `<t>` inside it is appended to that entry, so
// rich-text runs join into one string. Empty input yields an empty list.
QStringList readSharedStrings(const QByteArray& xml) {
    QStringList strings;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("si")) strings << QString();
        // The emptiness guard ignores a `<t>` that appears before any `<si>`.
        if (r.isStartElement() && r.name() == QLatin1String("t") && !strings.isEmpty())
            strings.last() += r.readElementText();
    }
    return strings;
}

} // namespace

// Rows hold only the cells the file had, so this scans the row linearly and returns nullptr for a
// gap.
const XlsxCell* XlsxSheet::cell(int row, int column) const {
    if (row < 0 || row >= rows.size()) return nullptr;
    for (const XlsxCell& c : rows[row])
        if (c.column == column) return &c;
    return nullptr;
}

// Pads with empty strings until the list's index equals the cell's column; cells in columns 0 and
// 2 give ["a", "", "c"]. This relies on cells being stored in column order. Columns after the last
// cell are not padded.
QStringList XlsxSheet::rowValues(int row) const {
    QStringList values;
    if (row < 0 || row >= rows.size()) return values;
    for (const XlsxCell& c : rows[row]) {
        while (values.size() < c.column)
            values << QString();
        values << c.value;
    }
    return values;
}

XlsxSheet readXlsx(const QString& path) {
    XlsxSheet sheet;
    QProcess list;
    // `-Z1` prints one entry name per line; any failure here is reported as a non-zip file.
    list.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    if (!list.waitForFinished(60000) || list.exitCode() != 0) {
        sheet.error = QStringLiteral("not a zip file: ") + path;
        return sheet;
    }
    sheet.entries =
        QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    // All three required entries are fetched before the check, so `error` ends up naming the last
    // one that failed.
    const QByteArray workbook = unzipEntry(path, QStringLiteral("xl/workbook.xml"), &sheet.error);
    const QByteArray styles = unzipEntry(path, QStringLiteral("xl/styles.xml"), &sheet.error);
    const QByteArray xml = unzipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"), &sheet.error);
    if (!sheet.error.isEmpty()) return sheet;
    // Shared strings are optional: passing nullptr means no error is recorded, and a missing entry
    // gives an empty list.
    const QStringList shared =
        readSharedStrings(unzipEntry(path, QStringLiteral("xl/sharedStrings.xml"), nullptr));
    const QVector<Style> styleList = readStyles(styles);

    // Takes the name of the first `<sheet>` listed and stops there.
    QXmlStreamReader w(workbook);
    while (!w.atEnd())
        if (w.readNext() == QXmlStreamReader::StartElement && w.name() == QLatin1String("sheet")) {
            sheet.sheetName = w.attributes().value(QLatin1String("name")).toString();
            break;
        }

    QXmlStreamReader r(xml);
    // Points at the most recently started cell, so that the next `<v>` or inline `<t>` fills that
    // cell's value.
    XlsxCell* current = nullptr;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const auto name = r.name();
        const QXmlStreamAttributes a = r.attributes();
        if (name == QLatin1String("pane") && a.value(QLatin1String("state")) == QLatin1String("frozen")) {
            // `ySplit` is the number of rows above the frozen split.
            sheet.frozenRows = a.value(QLatin1String("ySplit")).toInt();
            sheet.frozenTopLeft = a.value(QLatin1String("topLeftCell")).toString();
        } else if (name == QLatin1String("col")) {
            // `min` and `max` are 1-based and inclusive and are stored 0-based; `min=2 max=3
            // width=15` sets keys 1 and 2 to 15.
            for (int c = a.value(QLatin1String("min")).toInt(); c <= a.value(QLatin1String("max")).toInt();
                 ++c)
                sheet.columnWidths[c - 1] = a.value(QLatin1String("width")).toDouble();
        } else if (name == QLatin1String("row")) {
            // Appends empty rows until `rows[index]` exists, so skipped row numbers keep empty
            // vectors and row r's cells land in `rows.last()` when rows come in ascending order.
            const int index = a.value(QLatin1String("r")).toInt() - 1;
            while (sheet.rows.size() <= index)
                sheet.rows << QVector<XlsxCell>();
        } else if (name == QLatin1String("c")) {
            XlsxCell c;
            c.column = columnOf(a.value(QLatin1String("r")).toString());
            // A cell without `t` is a number.
            c.type = a.hasAttribute(QLatin1String("t")) ? a.value(QLatin1String("t")).toString()
                                                        : QStringLiteral("n");
            // A missing `s` reads as 0, so style 0 applies; an index outside the table leaves the
            // cell plain.
            const int style = a.value(QLatin1String("s")).toInt();
            if (style >= 0 && style < styleList.size()) {
                c.bold = styleList[style].bold;
                c.numberFormat = styleList[style].numberFormat;
            }
            sheet.rows.last() << c;
            current = &sheet.rows.last().last();
        } else if ((name == QLatin1String("v") || name == QLatin1String("t")) && current) {
            const QString text = r.readElementText();
            current->value = current->type == QLatin1String("s") ? shared.value(text.toInt()) : text;
        }
    }
    // A parse error is reported while the rows read so far stay in the sheet.
    if (r.hasError()) sheet.error = r.errorString();
    return sheet;
}

} // namespace tests
