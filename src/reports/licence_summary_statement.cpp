#include "licence_summary_statement.h"

#include <db/kept_tables.h>

namespace reports {

namespace {

// The category condition of a filter, appended to a condition on ISACMA S.
QString categoryCondition(SummaryFilter filter) {
    switch (filter) {
    case SummaryFilter::All:
        break;
    case SummaryFilter::Sanitary:
        return QStringLiteral(" AND S.SNF='1'");
    case SummaryFilter::NonSanitary:
        return QStringLiteral(" AND S.SNF='2'");
    }
    return {};
}

// The summary's rows from `from` (a table as S, with its grouping line), each row of S counting
// `each` licences. A type code that is empty counts nothing, as "S.ISKOD=:I" finds nothing for it.
Statement foldedStatement(SummaryFilter filter, const QString& from, const QString& each) {
    const QString category = categoryCondition(filter);
    const auto count = [&](int classNumber) {
        return QStringLiteral("SUM(IIF(S.SINIF='%1'%2 AND S.ISKOD IS NOT NULL,%3,0))")
            .arg(classNumber - 1)
            .arg(category, each);
    };
    return {QStringList{QStringLiteral("SELECT G.ISKOD,I.ISTUR,G.C1 \"1SNF\",G.C2 \"2SNF\",G.C3 \"3SNF\","
                                       "G.C1+G.C2+G.C3 TOPLAM FROM (SELECT S.ISKOD,") +
                            count(1) + QStringLiteral(" C1,") + count(2) + QStringLiteral(" C2,") + count(3) +
                            QStringLiteral(" C3 FROM ") + from + QStringLiteral(") G"),
                        QStringLiteral("LEFT JOIN ISTUR I ON(I.ISKOD=G.ISKOD)"),
                        QStringLiteral("ORDER BY G.ISKOD")}
                .join(QLatin1Char('\n')),
            {},
            true};
}

} // namespace

Statement summaryStatement(SummaryFilter filter) {
    // One pass over the licences, one sort by the type code (the floor of any grouping here:
    // measured, the sort is most of the time); the names of the few types are joined afterwards.
    // The plan keeps the pass in storage order: with an index on ISKOD the optimiser walks it
    // instead and fetches the records in random order (three times slower at 400,000 licences).
    return foldedStatement(filter, QStringLiteral("ISACMA S GROUP BY S.ISKOD PLAN (S NATURAL)"),
                           QStringLiteral("1"));
}

Statement keptSummaryStatement(SummaryFilter filter) {
    // The changes of every key summed: a type occurs while its licences number more than none.
    return foldedStatement(filter, QStringLiteral("ISACMASAY S GROUP BY S.ISKOD HAVING SUM(S.ADET)<>0"),
                           QStringLiteral("S.ADET"));
}

Statement summaryStatement(const db::Connection& c, SummaryFilter filter) {
    return db::hasKeptTable(c, QString::fromLatin1(kSummaryCounts)) ? keptSummaryStatement(filter)
                                                                    : summaryStatement(filter);
}

Statement summaryTypeListStatement() {
    return {QStringLiteral(
                "SELECT DISTINCT S.ISKOD,I.ISTUR FROM ISACMA S\nLEFT JOIN ISTUR I ON(I.ISKOD=S.ISKOD)"),
            {}};
}

Statement summaryCountStatement(SummaryFilter filter, int classNumber) {
    return {QStringLiteral("SELECT COUNT(S.ISKOD) SAY FROM ISACMA S\nwhere SINIF='%1'%2 AND S.ISKOD=:I")
                .arg(classNumber - 1)
                .arg(categoryCondition(filter)),
            {}};
}

} // namespace reports
