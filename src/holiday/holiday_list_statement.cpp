#include "holiday_list_statement.h"

#include <db/statements.h>
#include <ui/field_check.h>

#include <algorithm>

namespace holiday {

namespace {

const QString kHead = QStringLiteral(
    "SELECT T.SNO,T.KAYNO,T.TNO,S.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,IT.ISTUR,I.UNVANI,T.TNO,T.TARIH,"
    "M.MAHALLE||'/'||C.CADDE MAHCAD FROM TATIL T");
const QString kTypeJoin = QStringLiteral("LEFT JOIN ISTUR IT ON(IT.ISKOD=I.ISKOD)");
const QString kPlaceJoins =
    QStringLiteral("LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')\n"
                   "LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD)");

QString orderLine(HolidaySort sort) {
    switch (sort) {
    case HolidaySort::None:
        return {};
    case HolidaySort::Number:
        return QStringLiteral("ORDER BY T.TNO");
    case HolidaySort::Type:
        return QStringLiteral("ORDER BY IT.ISTUR");
    case HolidaySort::Name:
        return QStringLiteral("ORDER BY ADI,SOYADI");
    case HolidaySort::Neighbourhood:
        return QStringLiteral("ORDER BY MAHALLE");
    case HolidaySort::WorkplaceName:
        return QStringLiteral("ORDER BY I.UNVANI");
    }
    return {};
}

bool hasWildcard(const QString& text) {
    return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_'));
}

// The year and date-range conditions; `run` writes the year as a range of dates. The dates of the
// range are bound as dates: the date boxes have checked them already.
void addDates(db::ConditionLine& c, const HolidayListFilter& f, bool run) {
    if (f.report && f.range) {
        if (f.A2.isNull())
            c.add(QStringLiteral("T.TARIH>=:A1"), {f.A1});
        else
            c.add(QStringLiteral("T.TARIH BETWEEN :A1 AND :A2"), {f.A1, f.A2});
        return;
    }
    if (f.year.isEmpty()) return;
    const auto range = run ? yearRange(f.year) : std::nullopt;
    if (range)
        c.add(QStringLiteral("T.TARIH BETWEEN :Y1 AND :Y2"), {range->first, range->second});
    else
        c.add(QStringLiteral("EXTRACT(YEAR FROM T.TARIH)=:YL"), {f.year});
}

void addSearch(db::ConditionLine& c, const HolidayListFilter& f, bool run) {
    // A search text the database cannot hold matches nothing (and must not reach the engine).
    if (!ui::fitsCp1254(f.search)) {
        c.add(QStringLiteral("1=0"));
        return;
    }
    if (f.search.isEmpty()) return;
    const QString compared =
        f.searchByName ? QStringLiteral("S.ADI||' '||S.SOYADI") : QStringLiteral("UNVANI");
    if (run && !hasWildcard(f.search))
        c.add(compared + QStringLiteral(" STARTING WITH :ADS"), {f.search});
    else
        c.add(compared + QStringLiteral(" LIKE :ADS"), {f.search + QLatin1Char('%')});
}

Statement build(const HolidayListFilter& f, bool run) {
    db::ConditionLine c;
    c.addIf(f.MK.has_value(), QStringLiteral("I.MKOD=:MK"), {f.MK.value_or(0)});
    c.addIf(f.CK.has_value(), QStringLiteral("I.CKOD=:CK"), {f.CK.value_or(0)});
    c.addIf(!f.DD.isEmpty(), QStringLiteral("DURUM=:DD"), {f.DD});
    if (f.report) {
        addSearch(c, f, run);
        addDates(c, f, run);
    } else {
        addDates(c, f, run);
        addSearch(c, f, run);
    }
    // Every condition on the licence or the holder is false where the joined row is missing.
    const bool licenceNeeded = run && (f.MK || f.CK || !f.DD.isEmpty() || !f.search.isEmpty());
    const bool holderNeeded = run && !f.search.isEmpty() && f.searchByName;
    QStringList lines = {
        kHead,
        licenceNeeded ? QStringLiteral("JOIN ISACMA I ON(I.KAYNO=T.KAYNO)")
                      : QStringLiteral("LEFT JOIN ISACMA I ON(I.KAYNO=T.KAYNO)"),
        holderNeeded ? QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)")
                     : QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        kTypeJoin,
        kPlaceJoins,
    };
    if (!c.isEmpty()) lines << c.text();
    if (const QString order = orderLine(f.sort); !order.isEmpty()) lines << order;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

} // namespace

std::optional<std::pair<QDate, QDate>> yearRange(const QString& year) {
    if (year.size() != 4 ||
        !std::all_of(year.begin(), year.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return std::nullopt;
    const int number = year.toInt();
    if (number < 1) return std::nullopt;
    return std::make_pair(QDate(number, 1, 1), QDate(number, 12, 31));
}

Statement holidayListStatement(const HolidayListFilter& f) {
    return build(f, false);
}

Statement holidayListQuery(const HolidayListFilter& f) {
    return build(f, true);
}

} // namespace holiday
