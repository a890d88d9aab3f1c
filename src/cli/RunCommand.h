// `lindar-run run MACHINE.lnd [options]`: one blind run of a machine on one test.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliSupport.h"

namespace lindar {

// Runs the machine file named in args on the test the options describe and prints stop reason, comment,
// verdict kind, time moment, head, state and tape to out (one field a line, or JSON with --json).
// Returns 0 for verdict kinds 1 and 2, 1 for 3 and 4, 2 (with the reason on err) for unusable input.
int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lindar
