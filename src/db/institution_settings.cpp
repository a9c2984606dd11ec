/*
 * Reads the institution's settings and pictures from the definition tables, using the first row of
 * each query only. With the revenue database, TANIMOKU takes the shared values from TANIM;
 * otherwise they come from RTANIM. The switches always come from RTANIM. Each column is found by
 * name and throws DbError when absent.
 */
#include "institution_settings.h"

#include "connection.h"
#include "db_error.h"
#include "statements.h"

#include <QSqlRecord>

namespace db {

namespace {
// A column the table lacks is an error, as any other the database reports.
QString text(const QSqlQuery& q, const char* column) {
    // RTANIM is read with SELECT *, so columns are found by name rather than by position.
    const int i = q.record().indexOf(QLatin1String(column));
    if (i < 0)
        throw DbError(QStringLiteral("Kurum tanımlarında %1 sütunu bulunamadı.").arg(QLatin1String(column)));
    return q.value(i).toString();
}
} // namespace

void TANIMOKU(const Connection& c, bool revenue, InstitutionSettings& s) {
    if (revenue) {
        QSqlQuery q = run(
            c,
            QStringLiteral("SELECT KURUM,ILKD,ILCEKD,BFORM,UDUR,ONIZ,LCNNO,IZL,EMAIL,NUSR,NPAS FROM TANIM"));
        if (q.next()) {
            s.KURUM = text(q, "KURUM");
            s.ILKD = text(q, "ILKD");
            s.ILCEKD = text(q, "ILCEKD");
            s.nviUser = text(q, "NUSR");
            s.nviPassword = text(q, "NPAS");
            s.EMAIL = text(q, "EMAIL").left(60);
        }
    }
    QSqlQuery q = run(c, QStringLiteral("SELECT * FROM RTANIM"));
    // An empty RTANIM leaves every field of `s` as it was, including the shared values when not
    // revenue.
    if (!q.next()) return;
    if (!revenue) {
        s.KURUM = text(q, "KURUM");
        s.ILKD = text(q, "ILKD");
        s.ILCEKD = text(q, "ILCEKD");
        // RTANIM names the identity-query columns NVIUSR and NVIPSWD, not NUSR and NPAS as in
        // TANIM.
        s.nviUser = text(q, "NVIUSR");
        s.nviPassword = text(q, "NVIPSWD");
        s.EMAIL = text(q, "EMAIL").left(60);
    }
    s.ONYDUR = text(q, "ONYDUR").left(1);
    s.TUR = text(q, "TUR").left(1);
    s.UDUR = text(q, "UDUR").left(1);
}

InstitutionPictures readInstitutionPictures(const Connection& c) {
    InstitutionPictures p;
    QSqlQuery q = run(c, QStringLiteral("SELECT LOGO,KENAR FROM RTANIM"));
    if (q.next()) {
        p.LOGO = q.value(0).toByteArray();
        p.KENAR = q.value(1).toByteArray();
    }
    return p;
}

} // namespace db
