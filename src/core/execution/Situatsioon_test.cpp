// The situation's tape, bounds, answer extent, view texts and scroll range, and the tape utilities.
#include "core/execution/Situatsioon.h"

#include <gtest/gtest.h>

#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

TEST(Situatsioon, OneWayTapeHasNoCellLeftOfZero) {
    TestPlatform platform;
    auto machine = MakeMachine(0, "-01", {});
    auto s = TSituatsioon::Create(*machine);
    EXPECT_EQ(s->LeftBound(), 0);
    EXPECT_EQ(s->RightBound(), s->Test().TimeLimit + 999);
    EXPECT_EQ(s->Cell(-1), kNoCell);
    EXPECT_EQ(TapeText(*s, -3, 5), "---01011-");
    EXPECT_EQ(s->HeadPlace(), 2);
    EXPECT_EQ(s->State(), 1);
    EXPECT_EQ(s->TimeMoment(), 0);
}

TEST(Situatsioon, TwoWayTapeReachesAsFarAsTheTimeLimit) {
    TestPlatform platform;
    auto machine = MakeMachine(4, "-,01", {});
    auto s = TSituatsioon::Create(*machine);
    s->SetTest(MakeTest("-,01", "1,0", 1, "1", 0, 10));
    EXPECT_EQ(s->LeftBound(), -10);
    EXPECT_EQ(s->RightBound(), 1009);
    for (int c : {-10, -1, 3, 999, 1000, 1009}) EXPECT_EQ(s->Cell(c), kBlank) << c;
    EXPECT_EQ(TapeText(*s, -1, 3), "-1,0-");
    // Outside the bounds the view shows blanks whatever the array holds.
    EXPECT_EQ(TapeText(*s, 1008, 1011), "----");
}

TEST(Situatsioon, AnswerExtentEndsAtTheHeadOnABlankTape) {
    TestPlatform platform;
    auto machine = MakeMachine(4, "-,01", {});
    auto s = TSituatsioon::Create(*machine);
    s->SetTest(MakeTest("-,01", "1", 0, "", 7, 10));
    EXPECT_EQ(s->AnswerFirst(), 7);
    EXPECT_EQ(s->AnswerLast(), 7);
    s->SetLeftmostCell(0);
    s->SetVisibleCells(10);
    EXPECT_EQ(s->AnswerTapeText(), "----------");
    s->SetTest(MakeTest("-,01", "1", 0, "--1,-0--", 3, 10));
    EXPECT_EQ(s->AnswerFirst(), 2);
    EXPECT_EQ(s->AnswerLast(), 5);
    s->SetLeftmostCell(0);
    EXPECT_EQ(s->AnswerTapeText(), "--1,-0----");
}

TEST(Situatsioon, LoadingATestMakesItsLimitTheDefault) {
    TestPlatform platform;
    auto machine = MakeMachine(0, "-01", {});
    auto s = TSituatsioon::Create(*machine);
    TestRecord test = s->Test();
    test.TimeLimit = 77;
    s->SetTest(test);
    EXPECT_EQ(DefaultTimeLimit(), 77);
    EXPECT_EQ(s->LeftmostCell(), 9999999);
    s->Init(*machine);
    EXPECT_EQ(s->Test().TimeLimit, 77);
    SetDefaultTimeLimit(500000);
}

TEST(Situatsioon, ScrollRangeCoversTheUsedTapeTheHeadAndTheView) {
    TestPlatform platform;
    // Writes 1 and moves right three times, then stops on an empty cell.
    auto machine = MakeMachine(4, "-1", {{1, '-', "1 q2 R"}, {2, '-', "1 q3 R"}, {3, '-', "- q4 R"}});
    auto s = TSituatsioon::Create(*machine);
    s->SetTest(MakeTest("-1", "", 5, "--1", 2, 100));
    s->SetLeftmostCell(4);
    s->SetVisibleCells(3);
    // Nothing written yet: the answer's first cell (2) and the head (5) bound the used part.
    EXPECT_EQ(s->ScrollMin(), 1);
    EXPECT_EQ(s->ScrollMax(), 6);
    s->RunBlind();
    EXPECT_EQ(s->HeadPlace(), 8);
    EXPECT_EQ(s->ScrollMin(), 1);
    EXPECT_EQ(s->ScrollMax(), 9);
    // The scan's temporary markers are gone.
    EXPECT_EQ(TapeText(*s, 1, 9), "----11---");
    s->SetLeftmostCell(-20);
    s->SetVisibleCells(100);
    EXPECT_EQ(s->ScrollMin(), -20);
    EXPECT_EQ(s->ScrollMax(), 79);
}

TEST(Situatsioon, TapeUtilities) {
    TestTape tape{};
    EXPECT_TRUE(TextToTape("-01", "", tape));
    EXPECT_EQ(TapeToText("-01", tape), "-");
    EXPECT_TRUE(TextToTape("-01", std::string(1200, '1'), tape));
    EXPECT_EQ(TapeToText("-01", tape), std::string(1000, '1'));
    EXPECT_TRUE(TextToTape("-01", "0-1", tape));
    EXPECT_EQ(TapeToText("-01", tape), "0-1");
    EXPECT_EQ(tape[999], kBlank);
    EXPECT_FALSE(TextToTape("-01", "00x1", tape));
    EXPECT_EQ(TapeToText("-01", tape), "001");  // the cells before the fault are written
    const std::uint8_t symbols[] = {1, 3, 2, 9};
    EXPECT_EQ(SymbolsToText("-01", symbols, 4), "-10?");
    EXPECT_EQ(SymbolsToText("123456789ABCDEF", symbols, 3), "132");

    // The last mark is found in every position of an eight-cell word, and under a zero cell too.
    for (int last : {-1, 0, 1, 6, 7, 8, 9, 500, 991, 992, 998, 999}) {
        TestTape cells;
        cells.fill(kBlank);
        if (last >= 0) cells[static_cast<std::size_t>(last)] = 0;
        if (last > 3) cells[3] = 2;
        EXPECT_EQ(LastNonBlankCell(cells), last) << "last mark " << last;
    }

    TestRecord a, b;
    EXPECT_TRUE(TestRecordsEqual(a, b));
    b.TimeLimit = 2;
    EXPECT_FALSE(TestRecordsEqual(a, b));
    b = a;
    b.AnswerTape[999] = 2;
    EXPECT_FALSE(TestRecordsEqual(a, b));
}

}  // namespace
}  // namespace lindar
