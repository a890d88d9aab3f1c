// `lindar-run run MACHINE.lnd [options]`: one blind run of a machine on one test.
#pragma once

#include "cli/Cli.h"

namespace lindar {

// Adds `run`: loads the machine file (standard input for "-"), runs it on the test the options describe
// and prints stop reason, comment, verdict kind, time moment, head, state and tape to out (one field a
// line, or JSON with --json). Its action returns 0 for verdict kinds 1 and 2, 1 for 3 and 4, 2 (with the
// reason on err) for unusable input.
CliAction SetupRunCommand(CLI::App& command);
// What the action of `run` does for `run MACHINE`: every option at its default.
int RunMachineFile(const std::string& machinePath, CliIo& io);

}  // namespace lindar
