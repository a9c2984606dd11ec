#pragma once

#include <QByteArray>
#include <QString>

namespace db {

class Connection;

// Institution-wide settings read from the database at start and after every change of the
// definitions.
struct InstitutionSettings {
    QString KURUM;       // institution name
    QString ILKD;        // default province code
    QString ILCEKD;      // default district code
    QString nviUser;     // identity-query plug-in user name
    QString nviPassword; // identity-query plug-in password
    QString EMAIL;       // at most 60 characters
    QString ONYDUR;      // approver switch
    QString TUR;         // certificate layout kind
    QString UDUR;        // sign-in mode: "1" sign-in and rights, anything else none

    bool signInRequired() const { return UDUR == QLatin1String("1"); }
};

// Reads the institution settings. With the revenue database (`revenue`) the shared values come
// from that system's TANIM; sign-in mode, approver switch and layout kind always from RTANIM.
// Throws DbError; a value whose step did not run keeps what `s` held.
void TANIMOKU(const Connection& c, bool revenue, InstitutionSettings& s);

struct InstitutionPictures {
    QByteArray LOGO;  // institution emblem
    QByteArray KENAR; // document border
};

// The emblem and border pictures of RTANIM, as stored. Throws DbError.
InstitutionPictures readInstitutionPictures(const Connection& c);

} // namespace db
