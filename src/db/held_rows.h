#pragma once

#include <chrono>
#include <functional>

namespace db {

// How long a save waits for a row that another workstation's open transaction holds.
inline constexpr std::chrono::milliseconds kHeldRowWait{10000};

// Runs `attempt`, which does its work in a transaction of its own. While a row it writes is held
// by another workstation (ErrorKind::RecordHeld), the attempt is rolled back and run again (after
// 5 ms, then twice as long each time up to a fifth of a second), with the program's windows
// painted meanwhile (input waits), until `limit` has passed; then the held-row error reaches the caller and
// the clerk's typing stays on screen. A retry runs on a fresh snapshot, so an attempt that checks what it
// read sees what the other workstation committed.
void retryWhileHeld(const std::function<void()>& attempt, std::chrono::milliseconds limit = kHeldRowWait);

} // namespace db
