#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace holiday {

// One row of TATIL as the holiday licence window edits it. An empty optional or an invalid date
// is a NULL column.
struct HolidayLicence {
    std::optional<int> TNO;
    std::optional<int> SNO;
    int KAYNO = 0;
    QDate TARIH;
    QDate MAKTAR;
    QString MAKNO;
    std::optional<double> TUTAR;
    QString ONAY;
    QString UNV;
    QString ONAY1;
    QString UNV1;

    bool operator==(const HolidayLicence&) const = default;
};

} // namespace holiday
