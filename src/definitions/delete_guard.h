#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace db {
class Connection;
}

namespace ui {
class MessageService;
}

namespace definitions {

// The question every delete command of the definitions asks first.
inline const QString kDeleteQuestion = QStringLiteral("DİKKAT! Bu Kayıt Silinecektir. Onaylıyormusunuz.?");
// Shown when a licence still refers to the row.
inline const QString kInUse = QStringLiteral("Dikkat! Bu Kayıt Kullanılmıştır Silemezsiniz..");

class RecordGrid;

// The first steps of every delete command of a list: a new row not written yet is simply
// dropped; for a stored row the question is asked. Returns the row's key after "Evet".
std::optional<QVariant> confirmDelete(RecordGrid& list, ui::MessageService& messages);

// The SAY of a counting statement ("SELECT COUNT(*) SAY ...").
int countOf(const db::Connection& c, const QString& sql, const QVariantList& params);

} // namespace definitions
