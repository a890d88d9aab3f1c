// The space-time picture: rows, sampling, the used extent, the head marks and the colours.
#include "core/trace/SpaceTime.h"

#include <gtest/gtest.h>

#include <set>

#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// These tests take pictures of small machines' runs and check them against a situation that can be
// asked directly for its cells and head place. The first run fits the default limits, so a row
// number equals its time moment and a column is one cell. The others force sampling by passing
// small limits. There only the extent, the row moments and the cell each column starts at can be
// predicted. The colour test needs no machine.
TEST(SpaceTime, BusyBeaverHasARowPerTimeMomentEndingOnItsFinalTape) {
    TestPlatform platform;
    auto machine = BusyBeaver4();
    auto s = TSituatsioon::Create(*machine);
    const SpaceTimePicture p = TakeSpaceTime(*s);
    ASSERT_EQ(p.Rows(), 108);
    EXPECT_EQ(p.EndMoment, 107);
    ASSERT_EQ(p.Columns, p.LastCell - p.FirstCell + 1);
    // The picture leaves the situation at the end of the run, which is why its tape can be
    // compared with row 107 below without running it again.
    EXPECT_EQ(s->TimeMoment(), 107);
    int marks = 0;
    for (int c = 0; c < p.Columns; ++c) {
        EXPECT_EQ(p.At(107, c), s->Cell(p.FirstCell + c)) << c;
        // Index 2 is the first symbol after the blank (1), here the mark the machine writes.
        marks += p.At(107, c) == 2;
    }
    EXPECT_EQ(marks, 13);
    EXPECT_EQ(p.ColumnCell(p.HeadColumns[107]), s->HeadPlace());
    // Every row is the configuration at its time moment.
    auto check = TSituatsioon::Create(*machine);
    // The rows are in ascending order, so one situation can be run forward from each to the next.
    for (int row : {0, 1, 50, 106}) {
        check->RunTo(row);
        EXPECT_EQ(p.RowMoments[row], row);
        EXPECT_EQ(p.ColumnCell(p.HeadColumns[row]), check->HeadPlace()) << row;
        for (int c = 0; c < p.Columns; ++c) EXPECT_EQ(p.At(row, c), check->Cell(p.FirstCell + c)) << row << ' ' << c;
    }
}

TEST(SpaceTime, ExtentHoldsHeadExcursionsBetweenSampledRows) {
    TestPlatform platform;
    // Five steps right over blanks, five back, then the passive state: the two rows left show the head at 0.
    auto machine = MakeMachine(4, "-1",
                               {{1, '-', "- q2 R"},
                                {2, '-', "- q3 R"},
                                {3, '-', "- q4 R"},
                                {4, '-', "- q5 R"},
                                {5, '-', "- q6 R"},
                                {6, '-', "- q7 L"},
                                {7, '-', "- q8 L"},
                                {8, '-', "- q9 L"},
                                {9, '-', "- q10 L"},
                                {10, '-', "- q0 L"}});
    auto s = TSituatsioon::Create(*machine);
    // With two rows only moments 0 and 10 are kept. The head reaches cell 5 at moment 5, which
    // neither row shows, and all the cells stay blank, so LastCell can be 5 only if the extent is
    // gathered step by step.
    const SpaceTimePicture p = TakeSpaceTime(*s, 2);
    EXPECT_EQ(p.EndMoment, 10);
    EXPECT_EQ(p.RowMoments, (std::vector<std::int32_t>{0, 10}));
    EXPECT_EQ(p.FirstCell, 0);
    EXPECT_EQ(p.LastCell, 5);
    EXPECT_EQ(p.HeadColumns, (std::vector<std::int32_t>{0, 0}));
}

TEST(SpaceTime, LongRunsAreSampledInRowsAndColumns) {
    TestPlatform platform;
    auto machine = MakeMachine(4, "-1", {{1, '-', "1 q1 R"}});  // writes marks to the right for ever
    auto s = TSituatsioon::Create(*machine);
    // The machine moves onto a fresh blank at each step and never halts, so the time limit of 9999
    // is what ends the run.
    TestRecord test = MakeTest("-1", "", 0, "", 0, 9999);
    s->SetTest(test);
    const SpaceTimePicture p = TakeSpaceTime(*s, 100, 50);
    EXPECT_EQ(p.EndMoment, 9999);
    ASSERT_EQ(p.Rows(), 100);
    EXPECT_EQ(p.RowMoments.front(), 0);
    EXPECT_EQ(p.RowMoments.back(), 9999);
    EXPECT_EQ(p.Columns, 50);
    EXPECT_EQ(p.Cells.size(), 100u * 50u);
    EXPECT_EQ(p.ColumnCell(0), 0);
    // The head visits cells 0 to 9999, so each of the 50 columns stands for 200 cells and the last
    // begins at 49 × 200 = 9800.
    EXPECT_EQ(p.ColumnCell(49), 9800);
    for (int row = 0; row < p.Rows(); ++row) {
        // The head stands at the cell of its time moment, in the column that covers it.
        const int head = p.RowMoments[row];
        const int column = p.HeadColumns[row];
        EXPECT_LE(p.ColumnCell(column), head);
        if (column + 1 < p.Columns) {
            EXPECT_GT(p.ColumnCell(column + 1), head);
        }
    }
    EXPECT_EQ(p.RowAtOrBefore(0), 0);
    // The 100 rows leave 99 gaps of 9999 / 99 = 101 moments. Row 7 is moment 707, and 708 still
    // belongs to it.
    EXPECT_EQ(p.RowAtOrBefore(p.RowMoments[7] + 1), 7);
    EXPECT_EQ(p.RowAtOrBefore(9999), 99);
}

TEST(SpaceTime, ColoursAreDistinctWithAndWithoutTheHead) {
    std::set<std::uint32_t> colours;
    for (int symbol = 0; symbol <= kMaxSymbols; ++symbol) {
        colours.insert(SymbolColour(static_cast<std::uint8_t>(symbol), false));
        colours.insert(SymbolColour(static_cast<std::uint8_t>(symbol), true));
    }
    // Sixteen indices, 0 to 15, each with and without the head, give 32 colours. The set would be
    // smaller if any two were equal.
    EXPECT_EQ(colours.size(), 32u);
    EXPECT_EQ(SymbolColour(kBlank, false), 0xFFFFFFu);
    EXPECT_EQ(SymbolColour(200, false), SymbolColour(kNoCell, false));
}

}  // namespace
}  // namespace lindar
