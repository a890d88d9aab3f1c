// Test helper: a lindar-run sub-command called with string streams, and what it gave back.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliSupport.h"

namespace lindar {

struct CliOutcome {
    int status;
    std::string out, err;
};

inline CliOutcome CallCommand(CliCommandFunction command, const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = command(args, out, err);
    return {status, out.str(), err.str()};
}

}  // namespace lindar
