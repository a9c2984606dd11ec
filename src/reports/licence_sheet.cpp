/*
 * Describes the licence list's spreadsheet and the statement fields that fill it. The two lists
 * pair up by position, so adding or moving a column in one needs the same change in the other.
 */
#include "licence_sheet.h"

namespace reports {

spreadsheet::Sheet licenceSheet(const QString& title) {
    return {title,
            {{QStringLiteral("Sıra No"), spreadsheet::CellKind::Number},
             {QStringLiteral("Teksicil No"), spreadsheet::CellKind::Number},
             {QStringLiteral("Ruhsat Tarihi"), spreadsheet::CellKind::Date},
             {QStringLiteral("İşyeri Ünvanı")},
             {QStringLiteral("Adı Soyadı")},
             {QStringLiteral("İşyeri Türü")},
             {QStringLiteral("Mahalle/Cadde")}}};
}

QStringList licenceSheetFields(const QString& dateField) {
    // Only the date field varies; it is third, under "Ruhsat Tarihi".
    return {QStringLiteral("SNO"),    QStringLiteral("TEKSICNO"), dateField,
            QStringLiteral("UNVANI"), QStringLiteral("ADSOY"),    QStringLiteral("ISTUR"),
            QStringLiteral("MAHCAD")};
}

} // namespace reports
