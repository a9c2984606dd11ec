/*
 * Holds the fixed list of ISACMA column names the licence record is stored under. The list is a
 * function-local static, so it is built once, on the first call, with initialization that the
 * language makes thread-safe. The returned reference stays valid for the rest of the program. It
 * holds 46 names in table order, from KAYNO to ACIK.
 */
#include "licence.h"

namespace licences {

const QStringList& Licence::columns() {
    static const QStringList c = {
        QStringLiteral("KAYNO"),      QStringLiteral("TUR"),       QStringLiteral("SNO"),
        QStringLiteral("YIL"),        QStringLiteral("VERTAR"),    QStringLiteral("TEKSICNO"),
        QStringLiteral("TEKSICNO1"),  QStringLiteral("MUDUR"),     QStringLiteral("ISKOD"),
        QStringLiteral("FAALIYET"),   QStringLiteral("FKONU"),     QStringLiteral("UNVANI"),
        QStringLiteral("SINIF"),      QStringLiteral("SINIF1"),    QStringLiteral("SNF"),
        QStringLiteral("RTUR"),       QStringLiteral("ALAN"),      QStringLiteral("TUTAR"),
        QStringLiteral("MAKBUZNO"),   QStringLiteral("VERDA"),     QStringLiteral("VERNO"),
        QStringLiteral("ILCEKOD"),    QStringLiteral("MKOD"),      QStringLiteral("CKOD"),
        QStringLiteral("APT"),        QStringLiteral("KAPI"),      QStringLiteral("KAT"),
        QStringLiteral("DNO"),        QStringLiteral("BINABIL"),   QStringLiteral("ADA"),
        QStringLiteral("PAFTA"),      QStringLiteral("PARSEL"),    QStringLiteral("HP"),
        QStringLiteral("KWS"),        QStringLiteral("ONAYLAYAN"), QStringLiteral("ONAYUNV"),
        QStringLiteral("ONAYLAYAN1"), QStringLiteral("ONAYUNV1"),  QStringLiteral("MEMUR1"),
        QStringLiteral("MEMUR2"),     QStringLiteral("MEMUR3"),    QStringLiteral("MUNV1"),
        QStringLiteral("MUNV2"),      QStringLiteral("MUNV3"),     QStringLiteral("DURUM"),
        QStringLiteral("ACIK"),
    };
    return c;
}

} // namespace licences
