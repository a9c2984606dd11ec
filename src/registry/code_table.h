#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace registry {

// A coded one-character value: its codes with the text shown for each, and the entries of its
// pick list. Choosing an entry stores the entry's first character.
struct CodeTable {
    std::vector<std::pair<QString, QString>> texts;
    QStringList entries;

    // The text shown for a stored code; empty for a code not in the table.
    QString textOf(const QString& code) const {
        for (const auto& [c, t] : texts)
            if (c == code) return t;
        return {};
    }
    static QString codeOfEntry(const QString& entry) { return entry.left(1); }

    static const CodeTable& personType();    // SICIL.TUR
    static const CodeTable& sex();           // KIMLIK.CINS
    static const CodeTable& maritalStatus(); // KIMLIK.MHALI
    static const CodeTable& religion();      // KIMLIK.DIN
    static const CodeTable& bloodGroup();    // KIMLIK.KAN
    static const CodeTable& issueReason();   // KIMLIK.VNKOD
};

} // namespace registry
