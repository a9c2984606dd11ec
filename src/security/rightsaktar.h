#pragma once

namespace ui {
struct AppContext;
}

namespace security {

// Loads the signed-in user's (context.userNumber) rights into the lookup table, from row 0 on, in
// the order the database returns them. The table is emptied first: rows left from a previous
// sign-in would lend that user's rights to the next one. Throws db::DbError.
void RIGHTSAKTAR(ui::AppContext& context);

} // namespace security
