#pragma once

#include <ui/code_combo.h>

namespace registry {

// The coded one-character values of a holder: their codes, the entries of their pick lists and
// the text shown for each code.
struct CodeTable {
    static const ui::CodeList& personType();    // SICIL.TUR
    static const ui::CodeList& sex();           // KIMLIK.CINS
    static const ui::CodeList& maritalStatus(); // KIMLIK.MHALI
    static const ui::CodeList& religion();      // KIMLIK.DIN
    static const ui::CodeList& bloodGroup();    // KIMLIK.KAN
    static const ui::CodeList& issueReason();   // KIMLIK.VNKOD
};

} // namespace registry
