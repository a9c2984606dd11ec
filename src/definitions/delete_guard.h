#pragma once

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace definitions {

// The question every delete command of the definitions asks first.
inline const QString kDeleteQuestion = QStringLiteral("DİKKAT! Bu Kayıt Silinecektir. Onaylıyormusunuz.?");
// Shown when a licence still refers to the row.
inline const QString kInUse = QStringLiteral("Dikkat! Bu Kayıt Kullanılmıştır Silemezsiniz..");

// The SAY of a counting statement ("SELECT COUNT(*) SAY ...").
int countOf(const db::Connection& c, const QString& sql, const QVariantList& params);

} // namespace definitions
