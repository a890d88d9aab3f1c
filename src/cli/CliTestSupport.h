// Test helper: lindar-run called with string streams, and what it gave back.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace lindar {

struct CliOutcome {
    int status;
    std::string out, err;
};

// Runs lindar-run on args ("run", "machine.lnd", ...) with `input` as its standard input.
inline CliOutcome CallCli(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunLindarRun(args, {in, out, err});
    return {status, out.str(), err.str()};
}

}  // namespace lindar
