#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace licences {

// A holder, partner or responsible manager as the licence window's panels show it.
struct Person {
    int TEKSICNO = 0;
    QString TCKNO;
    QString TUR;
    QString ADSOY;
    QString KURUM;
    QString BABA;
    QString DYTAR;
    QString MESLEK;
    QString EVADR;
    QString ISADR;

    // " Adı ve Soyadı": the person's name for a natural person ("G"), the organisation's otherwise.
    QString name() const { return TUR == QLatin1String("G") ? ADSOY : KURUM; }
};

// The holder statement for one sicil number; an empty Person when there is no such sicil. The
// petrol-station window reads its responsible manager with the manager statement, which joins the
// identity row on the sicil itself (a manager without an address row still shows the birth line).
// Throws db::DbError.
Person readPerson(const db::Connection& c, int sicil, bool managerStatement = false);

} // namespace licences
