// The pictures of a headless run that `lindar-run run` writes on request: the step log as CSV
// (--trace FILE, --trace-limit N) and the space-time picture as PNG (--spacetime FILE, --rows N).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "core/trace/SpaceTime.h"

namespace lindar {

class TSituatsioon;

inline constexpr std::int32_t kDefaultTraceLimit = 1000;

struct RunPictureOptions {
    std::optional<std::string> tracePath;          // the step log's CSV file
    std::int32_t traceLimit = kDefaultTraceLimit;  // the last this many steps, 1 to 999999
    std::optional<std::string> spaceTimePath;      // the space-time PNG file
    int rows = kDefaultSpaceTimeRows;              // at most this many rows, 2 to 100000
};

// Writes the files the options name, of the run on the situation's machine and test from time moment 0
// to its end, each one whole or not at all (a temporary file renamed over it). Re-runs the situation and
// leaves it at the end of the run, with its report cleared. Returns false after the reason a file could
// not be written went to err.
bool WriteRunPictures(TSituatsioon& situation, const RunPictureOptions& options, std::ostream& err);

}  // namespace lindar
