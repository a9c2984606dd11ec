#include "licence_list_statement.h"

#include <db/statements.h>
#include <ui/field_check.h>

namespace reports {

Statement licenceListStatement(const LicenceListFilter& f) {
    const bool nameSearch = !f.search.isEmpty() && f.searchByName;
    QStringList lines = {
        QStringLiteral(
            "SELECT "
            "I.KAYNO,I.SNO,I.TEKSICNO,S.ADI,S.SOYADI,S.BABA,M.MAHALLE,C.CADDE,T.ISTUR,VERTAR,UNVANI,I.TUR,"
            "S.KURUM,I.DURUM FROM ISACMA I"),
        nameSearch ? QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)")
                   : QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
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
    if (!ui::fitsCp1254(f.search))
        c.add(QStringLiteral("1=0"));
    else if (!f.search.isEmpty())
        c.add(f.searchByName ? QStringLiteral("S.ADI||' '||S.SOYADI LIKE :ADS")
                             : QStringLiteral("UNVANI LIKE :ADS"),
              {f.search + QLatin1Char('%')});
    if (!c.isEmpty()) lines << c.text();
    switch (f.sort) {
    case LicenceSort::Number:
        lines << QStringLiteral("ORDER BY I.YIL,I.SNO DESC");
        break;
    case LicenceSort::Type:
        lines << QStringLiteral("ORDER BY T.ISTUR");
        break;
    case LicenceSort::Name:
        lines << QStringLiteral("ORDER BY ADI,SOYADI");
        break;
    case LicenceSort::Neighbourhood:
        lines << QStringLiteral("ORDER BY MAHALLE");
        break;
    case LicenceSort::WorkplaceName:
        lines << QStringLiteral("ORDER BY I.UNVANI");
        break;
    }
    return {lines.join(QLatin1Char('\n')), c.values()};
}

Statement licencePickerStatement(const QString& name, std::optional<int> GK, const QString& year) {
    QStringList lines = {
        QStringLiteral("SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI||' '||S.SOYADI "
                       "ADSOY,T.ISTUR,VERTAR,UNVANI,I.TUR FROM ISACMA I"),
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

namespace {

bool hasWildcard(const QString& text) {
    return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_'));
}

const QString kPlanHead =
    QStringLiteral("PLAN JOIN (JOIN (JOIN (JOIN (I ORDER %1, S INDEX (PK_SICIL)), T INDEX (PK_ISTUR)), "
                   "M INDEX (PK_MAHALLE)), C INDEX (PK_CADDE))");

} // namespace

QStringList licenceListPlanIndexes() {
    return {QStringLiteral("IX_ISACMA_YIL_SNO_DESC"),
            QStringLiteral("IX_ISACMA_YIL_UNVANI"),
            QStringLiteral("IX_ISACMA_UNVANI"),
            QStringLiteral("PK_SICIL"),
            QStringLiteral("PK_ISTUR"),
            QStringLiteral("PK_MAHALLE"),
            QStringLiteral("PK_CADDE")};
}

Statement licenceListQuery(const LicenceListFilter& f, bool planned) {
    const bool year = !f.year.isEmpty();
    // The index whose order is the list's order, if any.
    QString walk;
    QString order;
    switch (f.sort) {
    case LicenceSort::Number:
        if (year) {
            walk = QStringLiteral("IX_ISACMA_YIL_SNO_DESC");
            order = QStringLiteral("ORDER BY I.YIL DESC,I.SNO DESC");
        } else {
            order = QStringLiteral("ORDER BY I.YIL,I.SNO DESC");
        }
        break;
    case LicenceSort::Type:
        order = QStringLiteral("ORDER BY T.ISTUR");
        break;
    case LicenceSort::Name:
        order = QStringLiteral("ORDER BY ADI,SOYADI");
        break;
    case LicenceSort::Neighbourhood:
        order = QStringLiteral("ORDER BY MAHALLE");
        break;
    case LicenceSort::WorkplaceName:
        walk = year ? QStringLiteral("IX_ISACMA_YIL_UNVANI") : QStringLiteral("IX_ISACMA_UNVANI");
        order = year ? QStringLiteral("ORDER BY I.YIL,I.UNVANI") : QStringLiteral("ORDER BY I.UNVANI");
        break;
    }
    const bool nameSearch = !f.search.isEmpty() && f.searchByName;
    QStringList lines = {
        QStringLiteral(
            "SELECT "
            "I.KAYNO,I.SNO,I.TEKSICNO,S.ADI,S.SOYADI,S.BABA,M.MAHALLE,C.CADDE,T.ISTUR,VERTAR,UNVANI,I.TUR,"
            "S.KURUM,I.DURUM FROM ISACMA I"),
        nameSearch && walk.isEmpty() ? QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)")
                                     : QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"),
        QStringLiteral("LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')"),
        QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD)"),
    };
    db::ConditionLine c;
    c.addIf(f.MK.has_value(), QStringLiteral("I.MKOD=:MK"), {f.MK.value_or(0)});
    c.addIf(f.CK.has_value(), QStringLiteral("I.CKOD=:CK"), {f.CK.value_or(0)});
    c.addIf(f.GK.has_value(), QStringLiteral("I.ISKOD=:GK"), {f.GK.value_or(0)});
    c.addIf(year, QStringLiteral("I.YIL=:YL"), {f.year});
    c.addIf(!f.DD.isEmpty(), QStringLiteral("DURUM=:DD"), {f.DD});
    // A search text the database cannot hold matches nothing (and must not reach the engine).
    if (!ui::fitsCp1254(f.search)) {
        c.add(QStringLiteral("1=0"));
    } else if (!f.search.isEmpty()) {
        const QString compared =
            f.searchByName ? QStringLiteral("S.ADI||' '||S.SOYADI") : QStringLiteral("UNVANI");
        if (hasWildcard(f.search))
            c.add(compared + QStringLiteral(" LIKE :ADS"), {f.search + QLatin1Char('%')});
        else
            c.add(compared + QStringLiteral(" STARTING WITH :ADS"), {f.search});
    }
    if (!c.isEmpty()) lines << c.text();
    if (planned && !walk.isEmpty()) lines << kPlanHead.arg(walk);
    lines << order;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

Statement licencePickerQuery(const QString& name, std::optional<int> GK, const QString& year) {
    QStringList lines = {
        QStringLiteral("SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI||' '||S.SOYADI "
                       "ADSOY,T.ISTUR,VERTAR,UNVANI,I.TUR FROM ISACMA I"),
        name.isEmpty() ? QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)")
                       : QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"),
    };
    db::ConditionLine c;
    c.addIf(!name.isEmpty(), QStringLiteral("S.ADI||' '||S.SOYADI=:AD"), {name});
    c.addIf(GK.has_value(), QStringLiteral("I.ISKOD=:GK"), {GK.value_or(0)});
    c.addIf(!year.isEmpty(), QStringLiteral("I.YIL=:YL"), {year});
    if (!c.isEmpty()) lines << c.text();
    if (name.isEmpty() && !year.isEmpty()) lines << QStringLiteral("ORDER BY I.YIL DESC,I.SNO DESC");
    return {lines.join(QLatin1Char('\n')), c.values()};
}

} // namespace reports
