#pragma once

#include <QString>
#include <QVector>
#include <functional>

namespace spreadsheet {

class RowSource;

enum class CellKind { Text, Number, Date };

// Number formats of the cells, in the file's own notation: a spreadsheet on a Turkish desktop
// shows them as the program's grids do (1.234.567 and 1.234,50). Dates are always "dd.mm.yyyy".
inline const QString kPlainNumber = QStringLiteral("0");
inline const QString kGroupedNumber = QStringLiteral("#,##0");
inline const QString kAmount = QStringLiteral("#,##0.00");

struct Column {
    QString heading;
    CellKind kind = CellKind::Text;
    QString numberFormat = kPlainNumber; // numbers only
};

struct Sheet {
    QString name; // the sheet's tab; empty gives "Sayfa1"
    QVector<Column> columns;
};

// Told the rows written so far and the rows in all (-1 when not known); false stops the export.
using Progress = std::function<bool(qint64 written, qint64 total)>;

struct WriteResult {
    enum Status { Written, Cancelled, Failed };
    Status status = Failed;
    qint64 rows = 0; // data rows written, the heading row not counted
    QString error;   // Failed: what went wrong, in Turkish
    bool written() const { return status == Written; }
};

// Writes an .xlsx file: the headings in a bold first row that stays in view, then one row per row
// of `rows` with typed cells, columns as wide as their contents. Rows go to disk as they are
// written, so memory does not grow with their number. The file appears under `path` only when
// complete: a cancelled or failed export leaves whatever was there before.
WriteResult writeSheet(const QString& path, const Sheet& sheet, RowSource& rows,
                       const Progress& progress = {});

// Rows a sheet holds below its heading row.
constexpr qint64 kMaximumRows = 1048575;

} // namespace spreadsheet
