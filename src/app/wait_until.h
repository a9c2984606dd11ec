#pragma once

#include <functional>

namespace app {

// Waits with the interface running until `done` holds or `timeoutMs` has passed (false). Unlike
// a nested QEventLoop it also waits after QCoreApplication::exit() has been called.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

} // namespace app
