#include "licence_summary_statement.h"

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

} // namespace

Statement summaryStatement(SummaryFilter filter) {
    // One pass over the licences, one sort by the type code (the floor of any grouping here:
    // measured, the sort is most of the time); the names of the few types are joined afterwards.
    // The plan keeps the pass in storage order: with an index on ISKOD the optimiser walks it
    // instead and fetches the records in random order (three times slower at 400,000 licences).
    const QString category = categoryCondition(filter);
    const auto count = [&](int classNumber) {
        return QStringLiteral("SUM(IIF(S.SINIF='%1'%2,1,0))").arg(classNumber - 1).arg(category);
    };
    return {QStringList{QStringLiteral("SELECT G.ISKOD,I.ISTUR,G.C1 \"1SNF\",G.C2 \"2SNF\",G.C3 \"3SNF\","
                                       "G.C1+G.C2+G.C3 TOPLAM FROM (SELECT S.ISKOD,") +
                            count(1) + QStringLiteral(" C1,") + count(2) + QStringLiteral(" C2,") + count(3) +
                            QStringLiteral(" C3 FROM ISACMA S GROUP BY S.ISKOD PLAN (S NATURAL)) G"),
                        QStringLiteral("LEFT JOIN ISTUR I ON(I.ISKOD=G.ISKOD)"),
                        QStringLiteral("ORDER BY G.ISKOD")}
                .join(QLatin1Char('\n')),
            {}};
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
