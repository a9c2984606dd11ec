#include "licence_report_statement.h"

#include "licence_list.h"

#include <db/statements.h>

#include <algorithm>

namespace reports {

namespace {

const QString kHead = QStringLiteral(
    "SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,S.BABA,M.MAHALLE||'/'||C.CADDE "
    "MAHCAD,T.ISTUR,VERTAR,UNVANI FROM ISACMA I");
const QString kStreet = QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND M.MKOD=C.MKOD AND C.TUR='3')");
// The head of the full read: the holder joined, the codes of type, neighbourhood and street.
const QString kCodesHead = QStringLiteral(
    "SELECT I.KAYNO,I.SNO,I.TEKSICNO,S.ADI||' '||S.SOYADI ADSOY,S.BABA,I.ISKOD,I.MKOD,I.CKOD,VERTAR,UNVANI "
    "FROM ISACMA I");

db::ConditionLine conditionLine(const LicenceReportFilter& f) {
    db::ConditionLine c;
    c.addIf(f.MK.has_value(), QStringLiteral("I.MKOD=:MK"), {f.MK.value_or(0)});
    c.addIf(f.CK.has_value(), QStringLiteral("I.CKOD=:CK"), {f.CK.value_or(0)});
    c.addIf(f.GK.has_value(), QStringLiteral("I.ISKOD=:GK"), {f.GK.value_or(0)});
    c.addIf(f.TK.has_value(), QStringLiteral("I.SNF=:TK"), {f.TK.value_or(0)});
    if (!f.range) {
        c.addIf(!f.year.isEmpty(), QStringLiteral("I.YIL=:YL"), {f.year});
        c.addIf(f.month > 0, QStringLiteral("EXTRACT(MONTH FROM I.VERTAR)=:AA"), {f.month});
    } else if (!f.A2.isValid()) {
        c.add(QStringLiteral("I.VERTAR>=:A1"), {f.A1});
    } else {
        c.add(QStringLiteral("I.VERTAR BETWEEN :A1 AND :A2"), {f.A1, f.A2});
    }
    c.addIf(!f.DD.isEmpty(), QStringLiteral("I.DURUM=:DD"), {f.DD});
    addNameSearch(c, f.name, false, false);
    return c;
}

QString orderLine(LicenceReportSort sort) {
    switch (sort) {
    case LicenceReportSort::Number:
        break;
    case LicenceReportSort::Type:
        return QStringLiteral("ORDER BY T.ISTUR");
    case LicenceReportSort::Name:
        return QStringLiteral("ORDER BY ADI,SOYADI");
    case LicenceReportSort::Neighbourhood:
        return QStringLiteral("ORDER BY MAHALLE");
    }
    return QStringLiteral("ORDER BY YIL,I.SNO");
}

// The statement's lines; `plan` goes between the condition line and the order line. With `codes`
// only the holder is joined and the type, neighbourhood and street come as their codes.
Statement reportLines(const LicenceReportFilter& f, const QString& plan, const QString& order,
                      bool codes = false) {
    QStringList lines = codes ? QStringList{kCodesHead, kJoinSicil}
                              : QStringList{kHead, kJoinSicil, kJoinType, kJoinNeighbourhood, kStreet};
    const db::ConditionLine c = conditionLine(f);
    if (!c.isEmpty()) lines << c.text();
    if (!plan.isEmpty()) lines << plan;
    lines << order;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

} // namespace

Statement licenceReportStatement(const LicenceReportFilter& f) {
    return reportLines(f, {}, orderLine(f.sort));
}

QStringList licenceReportPlanIndexes() {
    return {QStringLiteral("IX_ISACMA_YIL_SNO"), QStringLiteral("IX_ISACMA_VERTAR"),
            QStringLiteral("PK_SICIL"),          QStringLiteral("PK_ISTUR"),
            QStringLiteral("PK_MAHALLE"),        QStringLiteral("PK_CADDE")};
}

bool hasReportPlanIndexes(const db::Connection& c) {
    return hasIndexes(c, licenceReportPlanIndexes());
}

namespace {

// The orders by a column of a joined table: only the record numbers and that column are sorted
// (with the one join the order needs and the conditions, which name licence columns alone), and
// the rows are then completed in that order. Sorting the short rows costs a fraction of sorting
// whole rows, and the other joins are made only for the rows the grid reads.
Statement sortedKeysFirst(const LicenceReportFilter& f, bool codes) {
    QString join, order;
    switch (f.sort) {
    case LicenceReportSort::Number:
        break;
    case LicenceReportSort::Type:
        join = kJoinType;
        order = QStringLiteral("ORDER BY T.ISTUR");
        break;
    case LicenceReportSort::Name:
        join = kJoinSicil;
        order = QStringLiteral("ORDER BY S.ADI,S.SOYADI");
        break;
    case LicenceReportSort::Neighbourhood:
        join = kJoinNeighbourhood;
        order = QStringLiteral("ORDER BY M.MAHALLE");
        break;
    }
    const QString& head = codes ? kCodesHead : kHead;
    QStringList lines = {head.left(head.lastIndexOf(QStringLiteral(" FROM "))) +
                             QStringLiteral(" FROM (SELECT I.KAYNO FROM ISACMA I"),
                         join};
    const db::ConditionLine c = conditionLine(f);
    if (!c.isEmpty()) lines << c.text();
    lines << order + QStringLiteral(") X") << QStringLiteral("JOIN ISACMA I ON(I.KAYNO=X.KAYNO)")
          << kJoinSicil;
    if (!codes) lines << kJoinType << kJoinNeighbourhood << kStreet;
    return {lines.join(QLatin1Char('\n')), c.values()};
}

Statement runForm(const LicenceReportFilter& f, bool planned, bool codes) {
    if (f.sort != LicenceReportSort::Number) return sortedKeysFirst(f, codes);
    const QString order = QStringLiteral("ORDER BY I.YIL,I.SNO");
    if (!planned) return codes ? reportLines(f, {}, order, true) : licenceReportStatement(f);
    const QString joins =
        codes ? QStringLiteral("S INDEX (PK_SICIL))")
              : QStringLiteral("S INDEX (PK_SICIL)), T INDEX (PK_ISTUR)), M INDEX (PK_MAHALLE)), "
                               "C INDEX (PK_CADDE))");
    const QString nesting = codes ? QStringLiteral("JOIN (") : QStringLiteral("JOIN (JOIN (JOIN (JOIN (");
    // A date range reads the licences of its days through the date index and sorts them: walked
    // in number order, a range near the newest days would pass nearly every licence first.
    if (f.range)
        return reportLines(f,
                           QStringLiteral("PLAN SORT (") + nesting +
                               QStringLiteral("I INDEX (IX_ISACMA_VERTAR), ") + joins + QLatin1Char(')'),
                           order, codes);
    // "YIL" alone in the office's order line can only be the licence's year: no joined table has
    // that column. The walk of the ascending (YIL, SNO) index is that order, NULL years first as
    // in a sort; every condition is checked on the way.
    return reportLines(
        f, QStringLiteral("PLAN ") + nesting + QStringLiteral("I ORDER IX_ISACMA_YIL_SNO, ") + joins, order,
        codes);
}

} // namespace

Statement licenceReportQuery(const LicenceReportFilter& f, bool planned) {
    return runForm(f, planned, false);
}

Statement licenceReportCodesQuery(const LicenceReportFilter& f, bool planned) {
    return runForm(f, planned, true);
}

QVector<Statement> licenceSelectionStatements(QVector<int> kaynos) {
    std::sort(kaynos.begin(), kaynos.end());
    kaynos.erase(std::unique(kaynos.begin(), kaynos.end()), kaynos.end());
    QVector<Statement> parts;
    for (qsizetype from = 0; from < kaynos.size(); from += kSelectionPart) {
        QStringList numbers;
        for (qsizetype i = from; i < std::min<qsizetype>(from + kSelectionPart, kaynos.size()); ++i)
            numbers << QString::number(kaynos[i]);
        // Record numbers read from the database, never typed text: written into the statement.
        parts.push_back({QStringList{kHead, kJoinSicil, kJoinType, kJoinNeighbourhood,
                                     QStringLiteral("LEFT JOIN CADDE C ON(C.CKOD=I.CKOD AND C.TUR='3' AND "
                                                    "M.MKOD=C.MKOD)"),
                                     QStringLiteral("WHERE I.KAYNO IN (") + numbers.join(QLatin1Char(',')) +
                                         QLatin1Char(')'),
                                     QStringLiteral("ORDER BY I.KAYNO")}
                             .join(QLatin1Char('\n')),
                         {}});
    }
    return parts;
}

} // namespace reports
