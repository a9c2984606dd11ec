#include "person.h"

#include <db/statements.h>

namespace licences {

Person readPerson(const db::Connection& c, int sicil) {
    static const QString statement =
        QStringLiteral("SELECT S.TEKSICNO,s.tckno,S.TUR,S.ADI||' '||S.SOYADI ADSOY,S.KURUM,S.BABA,K.DYER||' "
                       "- '||K.DTAR DYTAR,M.MESLEK,"
                       "EMAH||' '||ECAD||'/'||I.ILCE EVADR,IMAH||' '||ICAD||'/'||I.ILCE ISADR FROM SICIL S\n"
                       "LEFT JOIN MESLEK M ON(S.MESKOD=M.MESKOD)\n"
                       "LEFT JOIN ADRES A ON(S.TEKSICNO=A.TEKSICNO)\n"
                       "LEFT JOIN KIMLIK K ON(K.TEKSICNO=A.TEKSICNO)\n"
                       "LEFT JOIN ILCE I ON(A.EILCE=I.ILCEKOD)\n"
                       "WHERE S.TEKSICNO=:TSNO");
    QSqlQuery q = db::run(c, statement, {sicil});
    Person p;
    if (!q.next()) return p;
    p.TEKSICNO = q.value(0).toInt();
    p.TCKNO = q.value(1).toString();
    p.TUR = q.value(2).toString();
    p.ADSOY = q.value(3).toString();
    p.KURUM = q.value(4).toString();
    p.BABA = q.value(5).toString();
    p.DYTAR = q.value(6).toString();
    p.MESLEK = q.value(7).toString();
    p.EVADR = q.value(8).toString();
    p.ISADR = q.value(9).toString();
    return p;
}

} // namespace licences
