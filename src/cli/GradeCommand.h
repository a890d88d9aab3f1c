// `lindar-run grade TESTS.tes MACHINE.lnd... [--jobs N] [--verbose] [--json]`: grades many machines
// with one test set, as a teacher grades a class.
#pragma once

#include "cli/Cli.h"

namespace lindar {

// Adds `grade`: runs every machine on its own copy of the test set, up to N machines at once (default:
// the number of cores), each on a thread of its own that runs several tests at once in lanes; this
// thread loads the machines and sleeps while they run. Prints one line per
// machine in the order given, "<path>\t<passed>/<total>" ("<path>\t<message>\t0/<total>" for a machine
// that cannot be used), then "machines: M all passed: K"; --verbose adds each machine's test lines,
// --json prints one JSON document instead. Its action returns 0 when every machine passed every test,
// 1 otherwise, 2 (the reason on err) when the test set or the options cannot be used.
CliAction SetupGradeCommand(CLI::App& command);

}  // namespace lindar
