#pragma once

#include <reports/engine/layout.h>

namespace reports {

// TQRISACRAP: "İŞ AÇMA DERIVO LİSTESİ", one detail row per licence of `rows` (fields VERTAR,
// UNVANI, ADSOY, ISTUR, MAHCAD), numbered from 1.
engine::Layout TQRISACRAP(engine::DataSet* rows);

// TQRISACICM: "İŞ AÇMA DERIVO İCMALİ", one detail row per workplace type of `rows` (fields ISTUR,
// 1SNF, 2SNF, 3SNF, TOPLAM).
engine::Layout TQRISACICM(engine::DataSet* rows);

} // namespace reports
