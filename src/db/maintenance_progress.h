#pragma once

#include <QString>
#include <functional>

namespace db {

// Where the repair and maintenance commands report their progress, one line at a time.
using MaintenanceProgress = std::function<void(const QString& line)>;

} // namespace db
