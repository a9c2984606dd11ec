#pragma once

#include <spreadsheet/sheet_writer.h>

namespace reports {

// The spreadsheet of a licence list titled `title`: "Sıra No", "Teksicil No", "Ruhsat Tarihi",
// "İşyeri Ünvanı", "Adı Soyadı", "İşyeri Türü", "Mahalle/Cadde".
spreadsheet::Sheet licenceSheet(const QString& title);
// The fields of the list's statement those columns take, the licence date being `dateField`.
QStringList licenceSheetFields(const QString& dateField);

} // namespace reports
