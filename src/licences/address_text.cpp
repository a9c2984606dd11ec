/*
 * Builds the address lines of licence documents from stored parts, and reads the place suffix that
 * ends them. Each line starts with the neighbourhood and street where their codes are non-zero.
 * The station form adds the building text; the workplace form adds either that or the flat, door,
 * floor and apartment pieces, and both end with a space and the suffix. addressSuffix reads either
 * a district's name by its code or the district and province of the first definitions row.
 */
#include "address_text.h"

#include <db/statements.h>

namespace licences {

namespace {

QString placeText(const AddressParts& a) {
    QString t;
    // Example: MKOD 4 and CKOD 9 give the MAHALLE text, then ", " and the CADDE text.
    if (a.MKOD != 0) t = a.MAHALLE;
    if (a.CKOD != 0) t += QStringLiteral(", ") + a.CADDE;
    return t;
}

} // namespace

QString stationAddressText(const AddressParts& a) {
    QString t = placeText(a);
    if (!a.BINABIL.trimmed().isEmpty()) t += QStringLiteral(", ") + a.BINABIL;
    return t;
}

QString workplaceAddressText(const AddressParts& a, bool buildingLine) {
    QString t;
    if (buildingLine) {
        t = stationAddressText(a);
    } else {
        t = placeText(a);
        // Each piece ends in ", ". Example: APT "A" and KAPI "3" append ", A,   Kapıno:3, ".
        if (!a.APT.isEmpty()) t += QStringLiteral(", ") + a.APT + QStringLiteral(", ");
        if (!a.KAPI.isEmpty()) t += QStringLiteral("  Kapıno:") + a.KAPI + QStringLiteral(", ");
        if (!a.KAT.isEmpty()) t += QStringLiteral(" Kat: ") + a.KAT + QStringLiteral(", ");
        if (!a.DNO.isEmpty()) t += QStringLiteral(" Daire: ") + a.DNO;
    }
    return t + QLatin1Char(' ') + a.suffix;
}

QString addressSuffix(const db::Connection& c, bool districtSuffix, bool revenueDatabase, int ILCEKOD) {
    if (districtSuffix) {
        QSqlQuery q = db::run(c, QStringLiteral("SELECT ILCE FROM ILCE WHERE ILCEKOD=:IK"), {ILCEKOD});
        return q.next() ? q.value(0).toString() : QString();
    }
    // revenueDatabase chooses the GTANIM definitions table, otherwise RTANIM. A missing row or no
    // district match gives an empty suffix.
    const QString head = revenueDatabase ? QStringLiteral("SELECT ILCE||'/'||ILADI ILILCE FROM GTANIM T")
                                         : QStringLiteral("SELECT ILCE||'/'||ILADI ILILCE FROM RTANIM T");
    QSqlQuery q = db::run(
        c, head + QStringLiteral(
                      "\nLEFT JOIN IL I ON(I.ILKOD=T.ILKD)\nLEFT JOIN ILCE L ON(L.ILCEKOD=T.ILCEKD)"));
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace licences
