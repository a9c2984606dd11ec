#include "holiday_list_statement.h"

#include <db/kept_tables.h>
#include <db/statements.h>

#include <algorithm>

namespace holiday {

namespace {

const QString kHead = QStringLiteral(
    "SELECT T.SNO,T.KAYNO,T.TNO,S.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,IT.ISTUR,I.UNVANI,T.TNO,T.TARIH,"
    "M.MAHALLE||'/'||C.CADDE MAHCAD FROM TATIL T");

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

// The first and the last day of a four-digit year; nothing for any other text.
std::optional<std::pair<QDate, QDate>> yearRange(const QString& year) {
    if (year.size() != 4 ||
        !std::all_of(year.begin(), year.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        return std::nullopt;
    const int number = year.toInt();
    if (number < 1) return std::nullopt;
    return std::make_pair(QDate(number, 1, 1), QDate(number, 12, 31));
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

db::ConditionLine conditions(const HolidayListFilter& f, bool run) {
    db::ConditionLine c;
    c.addIf(f.MK.has_value(), QStringLiteral("I.MKOD=:MK"), {f.MK.value_or(0)});
    c.addIf(f.CK.has_value(), QStringLiteral("I.CKOD=:CK"), {f.CK.value_or(0)});
    c.addIf(!f.DD.isEmpty(), QStringLiteral("DURUM=:DD"), {f.DD});
    if (f.report) {
        reports::addNameSearch(c, f.search, f.searchByName, run);
        addDates(c, f, run);
    } else {
        addDates(c, f, run);
        reports::addNameSearch(c, f.search, f.searchByName, run);
    }
    return c;
}

// The tables of the list and their joins, in the order of the office's statement. `plan`: how
// each is reached when another table leads.
struct Joined {
    const char* table;
    const char* alias;
    const char* on;
    const char* plan;
};
const Joined kLicence = {"ISACMA", "I", "I.KAYNO=T.KAYNO", "I INDEX (PK_ISACMA)"};
const Joined kHolder = {"SICIL", "S", "S.TEKSICNO=I.TEKSICNO", "S INDEX (PK_SICIL)"};
const Joined kType = {"ISTUR", "IT", "IT.ISKOD=I.ISKOD", "IT INDEX (PK_ISTUR)"};
const Joined kNeighbourhood = {"MAHALLE", "M", "M.MKOD=I.MKOD AND M.TUR='3'", "M INDEX (PK_MAHALLE)"};
const Joined kStreet = {"CADDE", "C", "C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD", "C INDEX (PK_CADDE)"};
// The holiday licences of a licence read before them.
const Joined kHolidaysOfLicence = {"TATIL", "T", "T.KAYNO=I.KAYNO", "T INDEX (IX_TATIL_KAYNO)"};

// The join line of `j`: an inner join where a condition drops every row without it.
QString joinLine(const Joined& j, bool inner) {
    return QStringLiteral("%1 %2 %3 ON(%4)")
        .arg(inner ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN"), QLatin1String(j.table),
             QLatin1String(j.alias), QLatin1String(j.on));
}

Statement build(const HolidayListFilter& f, bool run) {
    const db::ConditionLine c = conditions(f, run);
    // Every condition on the licence or the holder is false where the joined row is missing.
    const bool licenceNeeded = run && (f.MK || f.CK || !f.DD.isEmpty() || !f.search.isEmpty());
    const bool holderNeeded = run && !f.search.isEmpty() && f.searchByName;
    QStringList lines = {
        kHead,
        joinLine(kLicence, licenceNeeded),
        joinLine(kHolder, holderNeeded),
        joinLine(kType, false),
        joinLine(kNeighbourhood, false),
        joinLine(kStreet, false),
    };
    if (!c.isEmpty()) lines << c.text();
    if (const QString order = orderLine(f.sort); !order.isEmpty()) lines << order;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

// The columns of the office's statement; a part names TNO once (a derived table cannot carry a
// name twice) and the parts together give it twice again.
const QString kPartColumns = QStringLiteral(
    "SELECT T.SNO,T.KAYNO,T.TNO,S.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,IT.ISTUR,I.UNVANI,T.TARIH,"
    "M.MAHALLE||'/'||C.CADDE MAHCAD");
const QString kWalkColumns = QStringLiteral("SNO,KAYNO,TNO,TEKSICNO,ADSOY,ISTUR,UNVANI,TNO,TARIH,MAHCAD");

// One part of a walk: `from` is read first as `leadPlan` names; the other tables follow, each with
// an inner or an outer join through its index, in the order given; `order`, if any, is the lead
// index's order.
Statement walkPart(const QString& from, const QString& leadPlan, const QList<std::pair<Joined, bool>>& joins,
                   const db::ConditionLine& c, const QString& extra, const QString& order) {
    QStringList lines = {kPartColumns + QStringLiteral(" FROM ") + from};
    QString plan = leadPlan;
    for (const auto& [j, inner] : joins) {
        lines << joinLine(j, inner);
        plan = QStringLiteral("JOIN (%1, %2)").arg(plan, QLatin1String(j.plan));
    }
    QString where = c.text();
    if (!extra.isEmpty())
        where += (where.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + extra;
    if (!where.isEmpty()) lines << where;
    lines << QStringLiteral("PLAN ") + plan;
    if (!order.isEmpty()) lines << QStringLiteral("ORDER BY ") + order;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

// The holiday licences of a licence read before them (an inner join), then the other tables of the
// list but `skip` (an alias), each with an outer join.
QList<std::pair<Joined, bool>> holidaysOfLicence(const char* skip = "") {
    QList<std::pair<Joined, bool>> joins = {{kHolidaysOfLicence, true}};
    for (const Joined& j : {kHolder, kType, kNeighbourhood, kStreet})
        if (qstrcmp(j.alias, skip) != 0) joins.append({j, false});
    return joins;
}

// The order of a joined table's text over all years: first the holiday licences without a matching
// row (NULL text sorts first), then the table walked in its text's index order, each row's licences
// and each licence's holiday licences joined. The office's order leaves rows of equal text in any
// order, so the parts may follow one another.
// The first part, without `codes` (or for the holder's name without the kept holder numbers): one
// probe per holiday licence in the table's own order (so that the first of them come at once where
// they are spread over the table). With `codes` (the kept candidates are there): the candidates
// without a licence row, then for the type and the neighbourhood the holiday licences of the
// licences whose code no row holds, found through the index ranges of those codes, and for the
// holder's name those of the licences without a holder row, found through the kept holder numbers.
Statement walk(const HolidayListFilter& f, const reports::ListWalkCodes* codes) {
    // The walked table, how its licences are joined and the rows it must have for a holiday licence
    // to be walked (checked on each holiday licence as it is read, before the other tables are
    // joined to it). TUR is '3' throughout the neighbourhoods walked, so TUR, MAHALLE is the order
    // of MAHALLE.
    struct Lead {
        const char *from, *alias, *plan, *licences, *licencePlan, *order, *matched;
    };
    const Lead lead =
        f.sort == HolidaySort::Type   ? Lead{"ISTUR IT",
                                           "IT",
                                           "IT ORDER IX_ISTUR_ISTUR",
                                           "I.ISKOD=IT.ISKOD",
                                           "I INDEX (IX_ISACMA_ISKOD_YIL)",
                                           "IT.ISTUR",
                                           " JOIN ISTUR IT2 ON(IT2.ISKOD=I2.ISKOD)"}
        : f.sort == HolidaySort::Name ? Lead{"SICIL S",
                                             "S",
                                             "S ORDER IX_SICIL_ADI_SOYADI",
                                             "I.TEKSICNO=S.TEKSICNO",
                                             "I INDEX (IX_ISACMA_TEKSICNO)",
                                             "S.ADI,S.SOYADI",
                                             " JOIN SICIL S2 ON(S2.TEKSICNO=I2.TEKSICNO)"}
        : f.sort == HolidaySort::Neighbourhood
            ? Lead{"MAHALLE M",
                   "M",
                   "M ORDER IX_MAHALLE_TUR_MAHALLE",
                   "I.MKOD=M.MKOD AND M.TUR='3'",
                   "I INDEX (IX_ISACMA_MKOD_YIL)",
                   "M.TUR,M.MAHALLE",
                   " JOIN MAHALLE M2 ON(M2.MKOD=I2.MKOD AND M2.TUR='3')"}
            : Lead{"ISACMA I", "I", "I ORDER IX_ISACMA_UNVANI", nullptr, nullptr, "I.UNVANI", ""};
    const db::ConditionLine c = conditions(f, true);
    const QList<std::pair<Joined, bool>> allJoined = {
        {kLicence, false}, {kHolder, false}, {kType, false}, {kNeighbourhood, false}, {kStreet, false}};
    QList<Statement> parts;
    const bool name = f.sort == HolidaySort::Name;
    if (!codes || (name && !codes->holderNumbersKept)) {
        // The holder table has no short list of codes: without the kept holder numbers a licence
        // without a holder row is found only by a probe of its own.
        parts << walkPart(QStringLiteral("TATIL T"), QStringLiteral("T NATURAL"), allJoined, c,
                          QStringLiteral("NOT EXISTS(SELECT 1 FROM ISACMA I2%1 WHERE I2.KAYNO=T.KAYNO)")
                              .arg(QLatin1String(lead.matched)),
                          {});
    } else {
        // The candidates, each read once, and of them those whose licence is gone.
        parts << walkPart(QStringLiteral("(SELECT DISTINCT TNO FROM %1) K\nJOIN TATIL T ON(T.TNO=K.TNO)")
                              .arg(QLatin1String(db::kHolidayCandidates)),
                          QStringLiteral("JOIN (K %1 NATURAL, T INDEX (PK_TATIL))")
                              .arg(QLatin1String(db::kHolidayCandidates)),
                          allJoined, c,
                          QStringLiteral("NOT EXISTS(SELECT 1 FROM ISACMA I2 WHERE I2.KAYNO=T.KAYNO)"), {});
        // The licences whose code has no row: the ranges of the codes no row holds and NULL (a
        // database whose column allows it), the row's absence checked again on the joined row.
        const bool type = f.sort == HolidaySort::Type;
        if (type || f.sort == HolidaySort::Neighbourhood) {
            const QList<int>& held = type ? codes->ISKOD : codes->MKOD;
            const QString column = type ? QStringLiteral("I.ISKOD") : QStringLiteral("I.MKOD");
            // With no code at all the ranges are every value, which no index range names.
            const QString plan =
                held.isEmpty() ? QStringLiteral("I NATURAL") : QLatin1String(lead.licencePlan);
            parts << walkPart(
                QStringLiteral("ISACMA I"), plan, holidaysOfLicence(), c,
                reports::missingCodes(column, held, true) +
                    (type ? QStringLiteral(" AND IT.ISKOD IS NULL") : QStringLiteral(" AND M.MKOD IS NULL")),
                {});
        }
        if (name) {
            // The holiday licences of the licences without a holder row: those of the licences
            // without a holder number (the index range of NULL), then those of the licences of each
            // kept holder number (db::kHolderNumbers, each number read once) whose holder row is
            // missing as they are read.
            QList<std::pair<Joined, bool>> joins = holidaysOfLicence();
            parts << walkPart(QStringLiteral("ISACMA I"), QLatin1String(lead.licencePlan), joins, c,
                              QStringLiteral("I.TEKSICNO IS NULL"), {});
            joins.prepend({Joined{"ISACMA", "I", "I.TEKSICNO=K.TEKSICNO", lead.licencePlan}, true});
            parts << walkPart(
                QStringLiteral("(SELECT DISTINCT TEKSICNO FROM %1) K").arg(QLatin1String(db::kHolderNumbers)),
                QStringLiteral("K %1 NATURAL").arg(QLatin1String(db::kHolderNumbers)), joins, c,
                QStringLiteral("S.TEKSICNO IS NULL"), {});
        }
    }
    // Every holiday licence of the licences walked: the licence row and the walked row are there.
    QList<std::pair<Joined, bool>> joins = holidaysOfLicence(lead.alias);
    if (lead.licences) joins.prepend({Joined{"ISACMA", "I", lead.licences, lead.licencePlan}, true});
    parts << walkPart(QLatin1String(lead.from), QLatin1String(lead.plan), joins, c, {},
                      QLatin1String(lead.order));
    return reports::oneAfterTheOther(parts, kWalkColumns);
}

} // namespace

QStringList holidayListWalkIndexes() {
    return {QStringLiteral("IX_TATIL_KAYNO"),
            QStringLiteral("PK_ISACMA"),
            QStringLiteral("PK_SICIL"),
            QStringLiteral("PK_ISTUR"),
            QStringLiteral("PK_MAHALLE"),
            QStringLiteral("PK_CADDE"),
            QStringLiteral("IX_ISTUR_ISTUR"),
            QStringLiteral("IX_ISACMA_ISKOD_YIL"),
            QStringLiteral("IX_SICIL_ADI_SOYADI"),
            QStringLiteral("IX_ISACMA_TEKSICNO"),
            QStringLiteral("IX_MAHALLE_TUR_MAHALLE"),
            QStringLiteral("IX_ISACMA_MKOD_YIL"),
            QStringLiteral("IX_ISACMA_UNVANI")};
}

bool holidayListWalked(const HolidayListFilter& f) {
    // A walk reads in its order and checks the filters on the way: it serves the first screen where
    // the filters leave many holiday licences (all years, the state, a search of a few letters or
    // with wildcards). A year or a date range, a place or a longer search leave few, which their
    // indexes find and the office's sort orders at once.
    const bool joinedSort = f.sort == HolidaySort::Type || f.sort == HolidaySort::Name ||
                            f.sort == HolidaySort::Neighbourhood || f.sort == HolidaySort::WorkplaceName;
    const bool dates = !f.year.isEmpty() || (f.report && f.range);
    const bool fewLetters = f.search.size() <= 4 || reports::hasWildcard(f.search);
    return joinedSort && !dates && !f.MK && !f.CK && fewLetters;
}

Statement holidayListStatement(const HolidayListFilter& f) {
    return build(f, false);
}

Statement holidayListQuery(const HolidayListFilter& f) {
    return build(f, true);
}

Statement holidayListQuery(const HolidayListFilter& f, bool planned) {
    return planned && holidayListWalked(f) ? walk(f, nullptr) : build(f, true);
}

reports::ListWalk holidayListWalkCodes(const HolidayListFilter& f) {
    return f.sort == HolidaySort::Type            ? reports::ListWalk::Types
           : f.sort == HolidaySort::Neighbourhood ? reports::ListWalk::Neighbourhoods
           : f.sort == HolidaySort::Name          ? reports::ListWalk::Holders
                                                  : reports::ListWalk::None;
}

Statement holidayListQuery(const HolidayListFilter& f, const reports::ListWalkCodes& codes) {
    return holidayListWalked(f) ? walk(f, &codes) : build(f, true);
}

} // namespace holiday
