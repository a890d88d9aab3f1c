// `lindar-run convert IN OUT`: a machine between the machine file and the exchange formats.
#pragma once

#include "cli/Cli.h"

namespace lindar {

// Adds `convert`: reads IN (a machine file, busy-beaver standard text or rule lines; "-" standard
// input) and writes the machine to OUT in the format asked for ("-" standard output), through a
// temporary file so that a failure leaves OUT as it was. Faults of the input, and machines the output
// format cannot express, go to err as "file:line: message" and nothing is written. Its action returns 0
// when converted, 2 for input that cannot be used, 1 when OUT cannot be written.
CliAction SetupConvertCommand(CLI::App& command);

}  // namespace lindar
