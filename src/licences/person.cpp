/*
 * Reads one sicil row, joined with its occupation, address, identity and district rows, into the
 * Person that the licence window's panels show; when the statement finds no row the result is a
 * default Person with TEKSICNO 0 and empty texts.
 */
#include "person.h"

#include <db/statements.h>
#include <ui/turkish.h>

namespace licences {

Person readPerson(const db::Connection& c, int sicil, bool managerStatement) {
    static const QString holder = QStringLiteral(
        "SELECT S.TEKSICNO,s.tckno,S.TUR,S.ADI||' '||S.SOYADI ADSOY,S.KURUM,S.BABA,K.DYER,M.MESLEK,"
        "EMAH||' '||ECAD||'/'||I.ILCE EVADR,IMAH||' '||ICAD||'/'||I.ILCE ISADR,K.DTAR FROM SICIL S\n"
        "LEFT JOIN MESLEK M ON(S.MESKOD=M.MESKOD)\n"
        "LEFT JOIN ADRES A ON(S.TEKSICNO=A.TEKSICNO)\n"
        "LEFT JOIN KIMLIK K ON(K.TEKSICNO=A.TEKSICNO)\n"
        "LEFT JOIN ILCE I ON(A.EILCE=I.ILCEKOD)\n"
        "WHERE S.TEKSICNO=:TSNO");
    // The manager statement is the holder statement with one join changed, so the identity row is
    // matched on the sicil itself and not through an ADRES row that may be missing.
    static const QString manager = QString(holder).replace(QStringLiteral("ON(K.TEKSICNO=A.TEKSICNO)"),
                                                           QStringLiteral("ON(K.TEKSICNO=S.TEKSICNO)"));
    QSqlQuery q = db::run(c, managerStatement ? manager : holder, {sicil});
    Person p;
    if (!q.next()) return p;
    // Columns are read by position in the SELECT list: 0 to 9 from TEKSICNO to ISADR, then 10 for
    // the birth date.
    p.TEKSICNO = q.value(0).toInt();
    p.TCKNO = q.value(1).toString();
    p.TUR = q.value(2).toString();
    p.ADSOY = q.value(3).toString();
    p.KURUM = q.value(4).toString();
    p.BABA = q.value(5).toString();
    // Place and date of birth, the date the Turkish way ("ANKARA - 12.04.1975"); as with the
    // engine's concatenation, the line is empty when either is missing.
    const QVariant place = q.value(6), born = q.value(10);
    if (!place.isNull() && !born.isNull())
        p.DYTAR = place.toString() + QStringLiteral(" - ") + ui::formatDate(born.toDate());
    p.MESLEK = q.value(7).toString();
    p.EVADR = q.value(8).toString();
    p.ISADR = q.value(9).toString();
    return p;
}

} // namespace licences
