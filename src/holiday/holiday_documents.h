#pragma once

#include "holiday_licence.h"
#include "holiday_store.h"

#include <reports/engine/layout.h>

#include <QImage>

namespace holiday {

// What the two holiday licence documents print, taken at the moment of printing.
struct HolidayDocumentInput {
    HolidayLicence row;
    WorkplacePanel panel;
    ApplicationExtras extras;
    QString KURUM;             // the institution name as the main window shows it
    QString BASKAN1, UNV1;     // the institution's second approving official
    QImage LOGO, KENAR;        // emblem and document border; a null image prints nothing
    bool buildingLine = false; // the building-line installation variant
};

// The workplace address line of the application form: district, neighbourhood, street and
// apartment separated by blanks, then floor and flat run on without a blank.
QString addressLine(const WorkplacePanel& p);
// The certificate sentence.
QString certificateSentence(const WorkplacePanel& p);
// The class of the workplace licence as the application form prints it: "1", "2", "3" for the
// stored "0", "1", "2"; nothing for anything else.
QString classDigit(const QString& SINIF);

// TQRTATIL1: "HAFTA TATİLİ ÇALIŞMA RUHSATI BİLDİRİM / BEYAN FORMU".
reports::engine::Layout TQRTATIL1(const HolidayDocumentInput& in);
// TQRTATIL2: the holiday working licence certificate.
reports::engine::Layout TQRTATIL2(const HolidayDocumentInput& in);

} // namespace holiday
