// `lindar-run grade TESTS.tes MACHINE.lnd...`: grades many machines with one test set, as a teacher
// grades a class.
#pragma once

#include "cli/Cli.h"

namespace lindar {

// Adds `grade`: runs every machine on its own copy of the test set, up to N machines at once (default
// and most: the usable cores), each on a thread of its own that runs several tests at once in lanes;
// this thread loads the machines, and grades them itself when no thread can be started. Prints a row per machine in the
// order given (text, CSV or JSON; JUnit XML to a file besides), the summary on err, and a progress bar when err is a
// terminal. Its action returns 0 when every machine passed every test, 1 otherwise, 2 (the reason on err) when the test
// set or the options cannot be used.
CliAction SetupGradeCommand(CLI::App& command);

}  // namespace lindar
