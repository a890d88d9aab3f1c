// `lindar-run convert IN OUT`: a machine between the machine file and the exchange formats.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "cli/CliSupport.h"

namespace lindar {

// Reads IN (a machine file, busy-beaver standard text or rule lines; "-" standard input), writes the
// machine to OUT in the format asked for ("-" standard output), through a temporary file so that a
// failure leaves OUT as it was. Faults of the input, and machines the output format cannot express, go
// to err as "file:line: message" and nothing is written. Returns 0 when converted, 2 for input that
// cannot be used, 1 when OUT cannot be written.
int ConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The same, with standard input for "-": the entry of the sub-command table.
int ConvertCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace lindar
