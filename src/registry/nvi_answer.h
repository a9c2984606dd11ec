#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

namespace registry {

class SicilRecord;

// The values of the result dialog "TCK Sorgu Sonucu". They live on between queries: each query
// overwrites what the layout of its plug-in version reads.
struct NviValues {
    // identity
    QString tckno, adi, soyadi, baba, ana, medeni, cinsiyet, dyer, aile, sira, mah, cilt;
    QDate dtar;
    QString il, ilkod, ilce, ilcekod;
    // address
    QString adresIl, adresIlkod, adresIlce, adresIlcekod, belde, beldekod, koy, mahalle, mahallekod, cadde,
        caddekod, disKapi, icKapi;
    QString message; // the address query's error text
};

// What reading an answer file came to.
struct NviReading {
    enum class Outcome {
        Show,           // the dialog is to be shown
        IdentityFailed, // "HK1:1": `text` is the plug-in's error text
        Mismatch,       // the answer is for another identity number
        BadDate,        // the date of birth is not day/month/year with numbers: `text` is the line
        Nothing,        // no status line the system knows: nothing is shown
    };
    Outcome outcome = Outcome::Nothing;
    QString text;
};

// Reads `NVI.TXT` as written by plug-in `version` (1 or 2) for the identity number `searched`,
// into `values`. Never fails on broken content: missing lines read as empty, an unreadable date
// is reported as BadDate.
NviReading readNviAnswer(const QByteArray& file, int version, const QString& searched, NviValues& values);

// Day/month/year with digits; anything after the year's four characters (a time) is ignored.
QDate parseNviDate(const QString& line);

// Copies accepted values into the holder on screen (identity data, registry place, home address).
void acceptNviValues(const NviValues& values, SicilRecord& record);

} // namespace registry
