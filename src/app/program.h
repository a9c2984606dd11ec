#pragma once

#include <QStringList>

namespace app {

// The program entry: the command-line actions, or the start-up sequence and the interface loop.
int runProgram(int argc, char** argv);

} // namespace app
