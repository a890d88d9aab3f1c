// `lindar-run test MACHINE.lnd TESTS.tes`: runs a machine on every test of a test set.
#pragma once

#include "cli/Cli.h"

namespace lindar {

// Adds `test`: opens the machine and the test set (either may be "-", standard input), binds them,
// runs every test on this thread, several at once in lanes (with the results of the test set's own
// runner), and prints one line per test and the totals, or JSON or CSV. Its action returns 0 when every test
// passed, 1 when any failed, 2 (the reason on err) when a file cannot be used: unreadable, not a
// machine or a test set, the two swapped, or a test set of another task type or alphabet length.
CliAction SetupTestCommand(CLI::App& command);

}  // namespace lindar
