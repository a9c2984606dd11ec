#pragma once

#include <functional>

namespace ui {

// Runs `work` on a thread of its own while this (the interface) thread goes on processing its
// events: windows repaint, timers fire, queued progress arrives. Returns when the work has ended
// and throws what the work threw, so that a command calling it ends as if it had done the work
// itself. The caller keeps its window from starting the work again or closing meanwhile.
// The work must not touch widgets or the interface thread's database connection.
void runBeside(const std::function<void()>& work);

} // namespace ui
