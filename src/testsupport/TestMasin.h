// Helpers shared by the machine's unit tests: fresh application-wide values and an independent recount.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "core/machine/Masin.h"

namespace lindar {

// Puts the application-wide values back to their start-up state for the test's lifetime.
class FreshAppValues {
public:
    FreshAppValues() : FSaved(AppValues()) { AppValues() = ApplicationValues{}; }
    ~FreshAppValues() { AppValues() = FSaved; }

private:
    ApplicationValues FSaved;
};

// The counters and LastUsedRow / MaxCommentLength, counted from the table without the machine's helpers.
inline void ExpectCountersMatchTable(const TMasin& m) {
    int filledRows = 0, full = 0, half = 0, lastUsed = 0;
    std::size_t longest = 10;
    for (int r = 1; r <= kMaxRow; ++r) {
        bool rowFull = false, used = !m.Comments[r].empty();
        for (int c = 1; c <= m.SymbolCount(); ++c) {
            const Command& cell = m.Cells[c][r];
            if (cell.NextState == kEmptyCell) continue;
            used = true;
            if (cell.NextState != kNoNextState && cell.Symbol != 0 && cell.Move != 0) {
                ++full;
                rowFull = true;
            } else {
                ++half;
            }
        }
        filledRows += rowFull;
        if (used) lastUsed = r;
        longest = std::max(longest, m.Comments[r].size());
    }
    EXPECT_EQ(m.FilledRowCount, filledRows);
    EXPECT_EQ(m.CommandCount, full);
    EXPECT_EQ(m.HalfFilledCount, half);
    EXPECT_EQ(m.LastUsedRow, lastUsed);
    EXPECT_EQ(m.MaxCommentLength, static_cast<int>(longest));
}

// A machine of task type 0 ("-01", "qLCR").
inline std::unique_ptr<TMasin> UnaryMachine() { return TMasin::CreateNew(0, "-01", "qLCR", ""); }

}  // namespace lindar
