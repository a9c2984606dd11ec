#include "licence_list_statement.h"

#include <db/statements.h>
#include <ui/field_check.h>

namespace reports {

Statement licenceListStatement(const LicenceListFilter& f) {
    const bool nameSearch = !f.search.isEmpty() && f.searchByName;
    QStringList lines = {
        QStringLiteral("SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI,S.SOYADI,S.BABA,M.MAHALLE,C.CADDE,T.ISTUR,VERTAR,UNVANI,I.TUR,"
                       "S.KURUM,I.DURUM FROM ISACMA I"),
        nameSearch ? QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)") : QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"),
        QStringLiteral("LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')"),
        QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD)"),
    };
    db::ConditionLine c;
    c.addIf(f.MK.has_value(), QStringLiteral("I.MKOD=:MK"), {f.MK.value_or(0)});
    c.addIf(f.CK.has_value(), QStringLiteral("I.CKOD=:CK"), {f.CK.value_or(0)});
    c.addIf(f.GK.has_value(), QStringLiteral("I.ISKOD=:GK"), {f.GK.value_or(0)});
    c.addIf(!f.year.isEmpty(), QStringLiteral("I.YIL=:YL"), {f.year});
    c.addIf(!f.DD.isEmpty(), QStringLiteral("DURUM=:DD"), {f.DD});
    // A search text the database cannot hold matches nothing (and must not reach the engine).
    if (!ui::fitsCp1254(f.search)) c.add(QStringLiteral("1=0"));
    else if (!f.search.isEmpty())
        c.add(f.searchByName ? QStringLiteral("S.ADI||' '||S.SOYADI LIKE :ADS") : QStringLiteral("UNVANI LIKE :ADS"),
              {f.search + QLatin1Char('%')});
    if (!c.isEmpty()) lines << c.text();
    switch (f.sort) {
    case LicenceSort::Number: lines << QStringLiteral("ORDER BY I.YIL,I.SNO DESC"); break;
    case LicenceSort::Type: lines << QStringLiteral("ORDER BY T.ISTUR"); break;
    case LicenceSort::Name: lines << QStringLiteral("ORDER BY ADI,SOYADI"); break;
    case LicenceSort::Neighbourhood: lines << QStringLiteral("ORDER BY MAHALLE"); break;
    case LicenceSort::WorkplaceName: lines << QStringLiteral("ORDER BY I.UNVANI"); break;
    }
    return {lines.join(QLatin1Char('\n')), c.values()};
}

Statement licencePickerStatement(const QString& name, std::optional<int> GK, const QString& year) {
    QStringList lines = {
        QStringLiteral("SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,T.ISTUR,VERTAR,UNVANI,I.TUR FROM ISACMA I"),
        QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"),
    };
    db::ConditionLine c;
    c.addIf(!name.isEmpty(), QStringLiteral("S.ADI||' '||S.SOYADI=:AD"), {name});
    c.addIf(GK.has_value(), QStringLiteral("I.ISKOD=:GK"), {GK.value_or(0)});
    c.addIf(!year.isEmpty(), QStringLiteral("I.YIL=:YL"), {year});
    if (!c.isEmpty()) lines << c.text();
    return {lines.join(QLatin1Char('\n')), c.values()};
}

} // namespace reports
