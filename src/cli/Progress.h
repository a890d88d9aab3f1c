// The progress bar of a long grading run, on the error stream of a terminal.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>

namespace lindar {

// Redraws one line "[####----] done/total masinat, elapsed, jäänud umbes estimate" in place as
// machines are done, and wipes it at the end. Draws nothing when not enabled (the stream is not a
// terminal), so that logs and pipes get no control characters.
class ProgressBar {
public:
    ProgressBar(std::ostream& err, bool enabled, std::size_t total);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Another machine is done.
    void Step();

private:
    void Draw();

    std::ostream& FErr;
    bool FEnabled;
    std::size_t FTotal, FDone = 0;
    std::chrono::steady_clock::time_point FStart;
};

}  // namespace lindar
