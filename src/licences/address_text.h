#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace licences {

// The parts of a workplace address as the licence window holds them.
struct AddressParts {
    int MKOD = 0;
    QString MAHALLE; // name of the chosen neighbourhood
    int CKOD = 0;
    QString CADDE; // name of the chosen street
    QString BINABIL;
    QString APT;
    QString KAPI;
    QString KAT;
    QString DNO;
    QString suffix; // district (and province) that ends the text
};

// The one-line workplace address printed on the certificates.
QString workplaceAddressText(const AddressParts& a, bool buildingLine);

// The address of a petrol station: neighbourhood, street and building line, without district or
// province.
QString stationAddressText(const AddressParts& a);

// The end of the address text: the licence's own district in the district-suffix variant,
// otherwise the institution's district, a slash and its province. Throws db::DbError.
QString addressSuffix(const db::Connection& c, bool districtSuffix, bool revenueDatabase, int ILCEKOD);

} // namespace licences
