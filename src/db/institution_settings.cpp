#include "institution_settings.h"

#include "connection.h"
#include "statements.h"


namespace db {

namespace {
QString text(const QSqlQuery& q, const char* column) { return q.value(QLatin1String(column)).toString(); }
} // namespace

void TANIMOKU(const Connection& c, bool revenue, InstitutionSettings& s) {
    if (revenue) {
        QSqlQuery q = run(c, QStringLiteral("SELECT KURUM,ILKD,ILCEKD,BFORM,UDUR,ONIZ,LCNNO,IZL,EMAIL,NUSR,NPAS FROM TANIM"));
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
    if (!q.next()) return;
    if (!revenue) {
        s.KURUM = text(q, "KURUM");
        s.ILKD = text(q, "ILKD");
        s.ILCEKD = text(q, "ILCEKD");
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
