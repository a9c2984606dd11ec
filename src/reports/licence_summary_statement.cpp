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
    // The licences are counted once per type, class and category: one pass and one sort of short
    // keys. Class and category are compared as plain bytes (a comparison through the database's
    // Turkish collation costs more than the whole count); for the one-character codes compared
    // here that is the same equality. The few resulting rows are then summed per type.
    QString category = categoryCondition(filter);
    category.replace(QStringLiteral("S.SNF"), QStringLiteral("G.L"));
    const auto count = [&](const QString& classes) {
        return QStringLiteral("SUM(IIF(G.K %1%2,G.N,0))").arg(classes, category);
    };
    return {QStringList{
                QStringLiteral("SELECT G.ISKOD,I.ISTUR,") + count(QStringLiteral("='0'")) +
                    QStringLiteral(" \"1SNF\",") + count(QStringLiteral("='1'")) +
                    QStringLiteral(" \"2SNF\",") + count(QStringLiteral("='2'")) +
                    QStringLiteral(" \"3SNF\",") + count(QStringLiteral("IN ('0','1','2')")) +
                    QStringLiteral(" TOPLAM"),
                QStringLiteral("FROM (SELECT S.ISKOD,CAST(S.SINIF AS VARCHAR(1) CHARACTER SET OCTETS) K,"
                               "CAST(S.SNF AS VARCHAR(1) CHARACTER SET OCTETS) L,COUNT(*) N FROM ISACMA S "
                               "GROUP BY 1,2,3) G"),
                QStringLiteral("LEFT JOIN ISTUR I ON(I.ISKOD=G.ISKOD)"),
                QStringLiteral("GROUP BY G.ISKOD,I.ISTUR"), QStringLiteral("ORDER BY G.ISKOD")}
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
