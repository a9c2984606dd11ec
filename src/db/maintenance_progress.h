#pragma once

#include <QString>
#include <functional>

namespace db {

// Where the repair and maintenance commands report their progress, one line at a time.
using MaintenanceProgress = std::function<void(const QString& line)>;

// Hands `line` on, when someone listens.
inline void report(const MaintenanceProgress& progress, const QString& line) {
    if (progress) progress(line);
}

} // namespace db
