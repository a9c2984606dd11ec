#include "licence_list_statement.h"

#include <db/kept_tables.h>
#include <db/statements.h>
#include <ui/field_check.h>

#include <algorithm>

namespace reports {

const QString kJoinSicil = QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)");
const QString kJoinType = QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)");
const QString kJoinNeighbourhood = QStringLiteral("LEFT JOIN MAHALLE M ON(M.MKOD=I.MKOD AND M.TUR='3')");

namespace {

// The picker's statement; `runForm`: as the picker runs it (see licencePickerQuery).
Statement picker(const QString& name, std::optional<int> GK, const QString& year, bool runForm) {
    QStringList lines = {
        QStringLiteral("SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI||' '||S.SOYADI "
                       "ADSOY,T.ISTUR,VERTAR,UNVANI,I.TUR FROM ISACMA I"),
        runForm && !name.isEmpty() ? QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)")
                                   : QStringLiteral("LEFT JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)"),
        QStringLiteral("LEFT JOIN ISTUR T ON(T.ISKOD=I.ISKOD)"),
    };
    db::ConditionLine c;
    c.addIf(!name.isEmpty(), QStringLiteral("S.ADI||' '||S.SOYADI=:AD"), {name});
    c.addIf(GK.has_value(), QStringLiteral("I.ISKOD=:GK"), {GK.value_or(0)});
    c.addIf(!year.isEmpty(), QStringLiteral("I.YIL=:YL"), {year});
    if (!c.isEmpty()) lines << c.text();
    if (runForm && name.isEmpty() && !year.isEmpty())
        lines << QStringLiteral("ORDER BY I.YIL DESC,I.SNO DESC");
    return {lines.join(QLatin1Char('\n')), c.values()};
}

} // namespace

Statement licencePickerStatement(const QString& name, std::optional<int> GK, const QString& year) {
    return picker(name, GK, year, false);
}

bool hasWildcard(const QString& text) {
    return text.contains(QLatin1Char('%')) || text.contains(QLatin1Char('_'));
}

void addNameSearch(db::ConditionLine& c, const QString& search, bool searchByName, bool startingWith) {
    // A search text the database cannot hold matches nothing (and must not reach the engine).
    if (!ui::fitsCp1254(search)) {
        c.add(QStringLiteral("1=0"));
        return;
    }
    if (search.isEmpty()) return;
    const QString compared = searchByName ? QStringLiteral("S.ADI||' '||S.SOYADI") : QStringLiteral("UNVANI");
    if (!startingWith || hasWildcard(search))
        c.add(compared + QStringLiteral(" LIKE :ADS"), {search + QLatin1Char('%')});
    else
        c.add(compared + QStringLiteral(" STARTING WITH :ADS"), {search});
}

namespace {

// The plan of the licences (the stream %1) with the four joins through their keys.
const QString kPlanJoins =
    QStringLiteral("PLAN JOIN (JOIN (JOIN (JOIN (%1, S INDEX (PK_SICIL)), T INDEX (PK_ISTUR)), "
                   "M INDEX (PK_MAHALLE)), C INDEX (PK_CADDE))");
// The licences walked in the order of the index %1.
const QString kPlanHead = kPlanJoins.arg(QStringLiteral("I ORDER %1"));

const QString kListColumns = QStringLiteral(
    "SELECT "
    "I.KAYNO,I.SNO,I.TEKSICNO,S.ADI,S.SOYADI,S.BABA,M.MAHALLE,C.CADDE,T.ISTUR,VERTAR,UNVANI,I.TUR,"
    "S.KURUM,I.DURUM");
const QString kJoinStreet =
    QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND C.MKOD=I.MKOD)");

// The list's columns over the licences and the four joins; `holderJoin`: the holder's join.
QStringList listLines(const QString& holderJoin = kJoinSicil) {
    return {kListColumns + QStringLiteral(" FROM ISACMA I"), holderJoin, kJoinType, kJoinNeighbourhood,
            kJoinStreet};
}

// How the condition line of the list's filters is written. `year`: whether the year filter is in
// the line (a part of a read by years puts its own year there). `indexFree`: the licence's columns
// are compared through an expression, so that no index of theirs is used (a part that a few index
// ranges of its own find must not intersect them with a whole year's bitmap). `startingWith`: a
// search text without wildcards is compared with STARTING WITH instead of the office's LIKE.
struct ConditionForm {
    bool year = true;
    bool indexFree = false;
    bool startingWith = true;
};

db::ConditionLine listConditions(const LicenceListFilter& f, ConditionForm form = {}) {
    const bool indexFree = form.indexFree;
    const auto column = [indexFree](const char* name, bool text) {
        return QLatin1String(name) +
               (indexFree ? (text ? QStringLiteral("||''") : QStringLiteral("+0")) : QString());
    };
    db::ConditionLine c;
    c.addIf(f.MK.has_value(), column("I.MKOD", false) + QStringLiteral("=:MK"), {f.MK.value_or(0)});
    c.addIf(f.CK.has_value(), column("I.CKOD", false) + QStringLiteral("=:CK"), {f.CK.value_or(0)});
    c.addIf(f.GK.has_value(), column("I.ISKOD", false) + QStringLiteral("=:GK"), {f.GK.value_or(0)});
    c.addIf(form.year && !f.year.isEmpty(), column("I.YIL", true) + QStringLiteral("=:YL"), {f.year});
    c.addIf(!f.DD.isEmpty(), QStringLiteral("DURUM=:DD"), {f.DD});
    addNameSearch(c, f.search, f.searchByName, form.startingWith);
    return c;
}

// The office's order line of each sort.
QString listOrder(LicenceSort sort) {
    switch (sort) {
    case LicenceSort::Number:
        return QStringLiteral("ORDER BY I.YIL,I.SNO DESC");
    case LicenceSort::Type:
        return QStringLiteral("ORDER BY T.ISTUR");
    case LicenceSort::Name:
        return QStringLiteral("ORDER BY ADI,SOYADI");
    case LicenceSort::Neighbourhood:
        return QStringLiteral("ORDER BY MAHALLE");
    case LicenceSort::WorkplaceName:
        break;
    }
    return QStringLiteral("ORDER BY I.UNVANI");
}

} // namespace

Statement licenceListStatement(const LicenceListFilter& f) {
    const bool nameSearch = !f.search.isEmpty() && f.searchByName;
    QStringList lines =
        listLines(nameSearch ? QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)") : kJoinSicil);
    const db::ConditionLine c = listConditions(f, {.startingWith = false});
    if (!c.isEmpty()) lines << c.text();
    lines << listOrder(f.sort);
    return {lines.join(QLatin1Char('\n')), c.values()};
}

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
    QString order = listOrder(f.sort);
    if (year && f.sort == LicenceSort::Number) {
        // With a type chosen the optimiser walks the type's licences of the year in this order
        // (IX_ISACMA_ISKOD_YIL_SNO_DESC) instead of the whole year looking for them; a database
        // without that index sorts the type's licences of the year, a few thousand at most.
        if (!f.GK) walk = QStringLiteral("IX_ISACMA_YIL_SNO_DESC");
        order = QStringLiteral("ORDER BY I.YIL DESC,I.SNO DESC");
    } else if (f.sort == LicenceSort::WorkplaceName) {
        walk = year ? QStringLiteral("IX_ISACMA_YIL_UNVANI") : QStringLiteral("IX_ISACMA_UNVANI");
        if (year) order = QStringLiteral("ORDER BY I.YIL,I.UNVANI");
    }
    const bool nameSearch = !f.search.isEmpty() && f.searchByName;
    QStringList lines = listLines(
        nameSearch && walk.isEmpty() ? QStringLiteral("JOIN SICIL S ON(S.TEKSICNO=I.TEKSICNO)") : kJoinSicil);
    const db::ConditionLine c = listConditions(f);
    if (!c.isEmpty()) lines << c.text();
    if (planned && !walk.isEmpty()) lines << kPlanHead.arg(walk);
    lines << order;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

QString missingCodes(const QString& column, QList<int> codes, bool nullable) {
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    QStringList ranges;
    if (nullable) ranges << column + QStringLiteral(" IS NULL");
    if (codes.isEmpty()) {
        ranges << column + QStringLiteral(" IS NOT NULL");
    } else {
        // Closed ranges: a bound that excludes its own value makes the engine read every entry of
        // that value and check its record (all the licences of the first or last code).
        ranges << QStringLiteral("%1<=%2").arg(column).arg(qint64(codes.first()) - 1);
        for (qsizetype i = 1; i < codes.size(); ++i)
            if (codes[i] > codes[i - 1] + 1)
                ranges << QStringLiteral("%1 BETWEEN %2 AND %3")
                              .arg(column)
                              .arg(codes[i - 1] + 1)
                              .arg(codes[i] - 1);
        ranges << QStringLiteral("%1>=%2").arg(column).arg(qint64(codes.last()) + 1);
    }
    return QLatin1Char('(') + ranges.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

namespace {

// One part of a read: its lines, the condition line and the values in order.
Statement part(QStringList lines, const db::ConditionLine& c, const QString& extra, const QStringList& tail) {
    QString where = c.text();
    if (!extra.isEmpty())
        where += (where.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral(" AND ")) + extra;
    if (!where.isEmpty()) lines << where;
    lines << tail;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

} // namespace

Statement oneAfterTheOther(const QList<Statement>& parts, const QString& columns) {
    QStringList texts;
    QVariantList values;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        texts << QStringLiteral("SELECT %1 FROM (\n%2\n) P%3").arg(columns, parts[i].text).arg(i);
        values << parts[i].values;
    }
    return {texts.join(QStringLiteral("\nUNION ALL\n")), values};
}

namespace {

// The licences without a holder row, through the kept holder numbers (db::kHolderNumbers): those
// without a number (the index range of NULL), then the licences of each kept number, each number
// read once, whose holder row is missing as they are read. Every licence without a holder row
// carries a kept number, whoever wrote it; a kept number whose holder row is there again or that
// no licence carries gives no row.
QList<Statement> licencesOfKeptHolderNumbers(const LicenceListFilter& f) {
    // Only the holder index of the licences is used; the filters are checked on each licence.
    const db::ConditionLine c = listConditions(f, {.indexFree = true});
    const QStringList joins = {kJoinSicil, kJoinType, kJoinNeighbourhood, kJoinStreet};
    const Statement withoutNumber = part(listLines(), c, QStringLiteral("I.TEKSICNO IS NULL"),
                                         {kPlanJoins.arg(QStringLiteral("I INDEX (IX_ISACMA_TEKSICNO)"))});
    const Statement ofKeptNumbers =
        part(QStringList{kListColumns + QStringLiteral(" FROM (SELECT DISTINCT TEKSICNO FROM %1) K")
                                            .arg(QLatin1String(db::kHolderNumbers)),
                         QStringLiteral("JOIN ISACMA I ON(I.TEKSICNO=K.TEKSICNO)")} +
                 joins,
             c, QStringLiteral("S.TEKSICNO IS NULL"),
             {kPlanJoins.arg(QStringLiteral("JOIN (K %1 NATURAL, I INDEX (IX_ISACMA_TEKSICNO))")
                                 .arg(QLatin1String(db::kHolderNumbers)))});
    return {withoutNumber, ofKeptNumbers};
}

// The order of a joined table's text, with its licences without a matching row first: the first
// parts have those licences (found through the ranges of codes no row holds; for the holder through
// the kept holder numbers, or without them by a probe per licence), the last part walks the table's
// index in the order's direction and joins its licences.
// The order leaves rows of equal text in any order, and a missing row's NULL text sorts first.
Statement joinedTableWalk(const LicenceListFilter& f, const ListWalkCodes& codes) {
    const bool type = f.sort == LicenceSort::Type;
    const bool place = f.sort == LicenceSort::Neighbourhood;
    // The holder's numbers have no short list of codes: the licences without a holder row are
    // found by one probe of the holder's key per licence of the filters.
    const QString unmatched = type ? missingCodes(QStringLiteral("I.ISKOD"), codes.ISKOD, false) +
                                         QStringLiteral(" AND T.ISKOD IS NULL")
                              : place ? missingCodes(QStringLiteral("I.MKOD"), codes.MKOD, true) +
                                            QStringLiteral(" AND M.MKOD IS NULL")
                                      : QStringLiteral("S.TEKSICNO IS NULL");
    const Statement missing =
        part(listLines(), listConditions(f, {.indexFree = type || place}), unmatched, {});
    // The walked table, its licences and the other joins; the plan's streams in that order.
    struct Walk {
        const char* from;
        const char* licences;
        QStringList joins;
        const char* plan;
        const char* order;
    };
    // TUR is '3' throughout the neighbourhoods walked, so TUR, MAHALLE is the order of MAHALLE.
    const Walk w = type    ? Walk{"ISTUR T",
                               "I.ISKOD=T.ISKOD",
                               {kJoinSicil, kJoinNeighbourhood, kJoinStreet},
                               "T ORDER IX_ISTUR_ISTUR, I INDEX (IX_ISACMA_ISKOD_YIL)), S INDEX (PK_SICIL)), "
                                  "M INDEX (PK_MAHALLE)",
                               "T.ISTUR"}
                   : place ? Walk{"MAHALLE M",
                                  "M.MKOD=I.MKOD AND M.TUR='3'",
                                  {kJoinSicil, kJoinType, kJoinStreet},
                                  "M ORDER IX_MAHALLE_TUR_MAHALLE, I INDEX (IX_ISACMA_MKOD_YIL)), S INDEX "
                                  "(PK_SICIL)), T INDEX (PK_ISTUR)",
                                  "M.TUR,M.MAHALLE"}
                           : Walk{"SICIL S",
                                  "S.TEKSICNO=I.TEKSICNO",
                                  {kJoinType, kJoinNeighbourhood, kJoinStreet},
                                  "S ORDER IX_SICIL_ADI_SOYADI, I INDEX (IX_ISACMA_TEKSICNO)), T INDEX "
                                  "(PK_ISTUR)), M INDEX (PK_MAHALLE)",
                                  "S.ADI,S.SOYADI"};
    const Statement walk = part(
        QStringList{kListColumns + QStringLiteral(" FROM ") + QLatin1String(w.from),
                    QStringLiteral("JOIN ISACMA I ON(%1)").arg(QLatin1String(w.licences))} +
            w.joins,
        listConditions(f), {},
        {QStringLiteral("PLAN JOIN (JOIN (JOIN (JOIN (%1), C INDEX (PK_CADDE))").arg(QLatin1String(w.plan)),
         QStringLiteral("ORDER BY ") + QLatin1String(w.order)});
    if (!type && !place && codes.holderNumbersKept)
        return oneAfterTheOther(licencesOfKeptHolderNumbers(f) << walk);
    return oneAfterTheOther({missing, walk});
}

// Ascending years with descending numbers over all years: the licences without a year (NULL sorts
// first), then each year in turn, each walked down the descending (YIL, SNO) index.
Statement numberWalkByYears(const LicenceListFilter& f, const ListWalkCodes& codes) {
    const QStringList lines = listLines();
    const db::ConditionLine c = listConditions(f, {.year = false});
    const QStringList tail = {kPlanHead.arg(QStringLiteral("IX_ISACMA_YIL_SNO_DESC")),
                              QStringLiteral("ORDER BY I.YIL DESC,I.SNO DESC")};
    QList<Statement> parts = {part(lines, c, QStringLiteral("I.YIL IS NULL"), tail)};
    // Every year's part is the same text; only the year bound differs.
    const Statement ofYear = part(lines, c, QStringLiteral("I.YIL=:YL"), tail);
    for (const QString& year : codes.years) {
        parts << ofYear;
        parts.last().values << year;
    }
    return oneAfterTheOther(parts);
}

} // namespace

QStringList licenceListWalkIndexes() {
    return {QStringLiteral("IX_ISTUR_ISTUR"),         QStringLiteral("IX_ISACMA_ISKOD_YIL"),
            QStringLiteral("IX_MAHALLE_TUR_MAHALLE"), QStringLiteral("IX_ISACMA_MKOD_YIL"),
            QStringLiteral("IX_SICIL_ADI_SOYADI"),    QStringLiteral("IX_ISACMA_TEKSICNO"),
            QStringLiteral("IX_ISACMA_YIL_SNO_DESC")};
}

ListWalk listWalk(const LicenceListFilter& f) {
    // A walk reads licences in its order and checks the filters on the way, so it serves the first
    // screen when the filters leave many licences: a year, the state, a search of a few letters or
    // with wildcards (which no index answers). A longer search text, a street or a neighbourhood
    // leave few, which their indexes find and the office's sort orders at once.
    const bool fewLetters = f.search.size() <= 4 || hasWildcard(f.search);
    const bool place = f.MK.has_value() || f.CK.has_value();
    if (!fewLetters) return ListWalk::None;
    switch (f.sort) {
    case LicenceSort::Number:
        return f.year.isEmpty() && !place && !f.GK ? ListWalk::Years : ListWalk::None;
    case LicenceSort::Type:
        return place ? ListWalk::None : ListWalk::Types;
    case LicenceSort::Neighbourhood:
        return f.GK ? ListWalk::None : ListWalk::Neighbourhoods;
    case LicenceSort::Name:
        return place || f.GK ? ListWalk::None : ListWalk::Holders;
    case LicenceSort::WorkplaceName:
        break;
    }
    return ListWalk::None;
}

Statement licenceListQuery(const LicenceListFilter& f, bool planned, const ListWalkCodes* codes) {
    if (planned && codes) {
        switch (listWalk(f)) {
        case ListWalk::None:
            break;
        case ListWalk::Years:
            return numberWalkByYears(f, *codes);
        default:
            return joinedTableWalk(f, *codes);
        }
    }
    return licenceListQuery(f, planned);
}

Statement licencePickerQuery(const QString& name, std::optional<int> GK, const QString& year) {
    return picker(name, GK, year, true);
}

} // namespace reports
