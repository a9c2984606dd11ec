#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tests {

// An .xlsx file read back through `unzip` and its XML, as far as the tests look at it.
struct XlsxCell {
    int column = 0;       // 0-based
    QString type;         // the file's cell type: "n" for numbers (also when absent), "inlineStr", "s", ...
    QString value;        // the number as stored, or the text
    bool bold = false;    // by the cell's style
    QString numberFormat; // the style's number format code; empty for the general format
};

struct XlsxSheet {
    QString error; // empty when the file could be read
    QString sheetName;
    QVector<QVector<XlsxCell>> rows; // by row from the first; cells in column order
    int frozenRows = 0;
    QString frozenTopLeft;
    QMap<int, double> columnWidths; // 0-based column → width
    QStringList entries;            // the zip's file names

    // The cell at (row, column), both 0-based, or nullptr when the file has none there.
    const XlsxCell* cell(int row, int column) const;
    // The shown texts of a row's cells (numbers as stored).
    QStringList rowValues(int row) const;
};

XlsxSheet readXlsx(const QString& path);

} // namespace tests
