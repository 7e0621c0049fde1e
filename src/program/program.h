// The flail program: sets up the data folder, the engine and the presentation from the command
// line, then runs frames until told to stop.
#pragma once

#include "program/cli.h"

namespace flail {

/// Runs the program; returns the process exit code (0 ok, 1 failure, 2 bad arguments).
int runProgram(const ProgramOptions& options);
/// The options the program was started with (defaults inside tests).
const ProgramOptions& programOptions();
/// Lets tests and sandbox scenes set options without a command line.
void setProgramOptions(const ProgramOptions& options);

} // namespace flail
