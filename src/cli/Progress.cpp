// The grading progress bar.
#include "cli/Progress.h"

#include <cstdio>
#include <ostream>
#include <string>

namespace lindar {
namespace {

// Keeps a one-line bar on a stream: construction draws it, each step redraws it over itself, and
// destruction erases it.
std::string Clock(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
    return text;
}

}  // namespace

// An empty total disables the bar, which keeps Draw from dividing by zero.
ProgressBar::ProgressBar(std::ostream& err, bool enabled, std::size_t total)
    : FErr(err), FEnabled(enabled && total > 0), FTotal(total), FStart(std::chrono::steady_clock::now()) {
    if (FEnabled) Draw();
}

ProgressBar::~ProgressBar() {
    if (FEnabled) FErr << "\r\033[K" << std::flush;
}

void ProgressBar::Step() {
    ++FDone;
    if (FEnabled) Draw();
}

void ProgressBar::Draw() {
    constexpr std::size_t kWidth = 30;
    const std::size_t filled = FDone * kWidth / FTotal;
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count();
    std::string line = "\r[" + std::string(filled, '#') + std::string(kWidth - filled, '-') + "] " +
                       std::to_string(FDone) + "/" + std::to_string(FTotal) + " masinat, " + Clock(elapsed);
    // The estimate assumes an even pace: 2 of 6 done in 10 seconds leaves 10 / 2 * 4 = 20.
    if (FDone > 0 && FDone < FTotal) {
        line += ", jäänud umbes " + Clock(elapsed / static_cast<double>(FDone) * static_cast<double>(FTotal - FDone));
    }
    // Clears what is left of a longer previous line.
    FErr << line << "\033[K" << std::flush;
}

}  // namespace lindar
