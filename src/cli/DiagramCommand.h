// `lindar-run diagram M.lnd`: the machine's state diagram as SVG, PNG, TikZ or DOT.
#pragma once

#include "cli/Cli.h"

namespace lindar {

// Adds `diagram`: reads the machine file ("-" standard input), lays its diagram out with Graphviz and
// writes it to the file of -o (through a temporary file, so that a failure leaves it as it was) or to
// standard output, in the format of --format or else of -o's extension (svg, png, tikz or tex, dot or
// gv; svg without either). Its action returns 0 when written, 2 for a machine file that cannot be used
// or a drawing that failed, 1 when the output cannot be written.
CliAction SetupDiagramCommand(CLI::App& command);

}  // namespace lindar
