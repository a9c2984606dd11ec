/*
 * Copies the signed-in user's RIGHTS rows into the context's lookup table, each row with its KOD
 * and its G, K, D and S codes.
 */
#include "rightsaktar.h"

#include <db/statements.h>
#include <ui/app_context.h>

#include <QSqlQuery>

namespace security {

void RIGHTSAKTAR(ui::AppContext& context) {
    QSqlQuery q = db::run(context.connection,
                          QStringLiteral("SELECT * FROM RIGHTS\n"
                                         "WHERE HNO=:HN"),
                          {context.userNumber});
    context.rights.clear();
    int row = 0;
    // Rows past the table's kRows are dropped.
    while (q.next() && row < ui::RightsTable::kRows) {
        const auto text = [&q](const char* column) { return q.value(QLatin1String(column)).toString(); };
        context.rights.setRow(row++, text("KOD"), {text("G"), text("K"), text("D"), text("S")});
    }
}

} // namespace security
