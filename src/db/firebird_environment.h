#pragma once

#include <cstdint>

class QString;

namespace db {

// Before the first call into the Firebird client: gives the embedded engine a lock folder of
// this user's own (the shared /tmp/firebird belongs to the firebird group once a server or root
// has used it) and remembers the process's SIGINT/SIGTERM handling. Idempotent.
void prepareFirebirdEnvironment();

// The client library takes over SIGINT and SIGTERM when it first connects; this puts the
// program's own handling back.
void restoreSignalHandling();

// The client library's own text of a failed call's status vector, its lines joined by " - ".
QString engineStatusText(const std::intptr_t* status);

} // namespace db
