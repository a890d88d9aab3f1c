// The interpreter: compiled table, stop conditions, restarts and the tape a restart leaves.
#include <gtest/gtest.h>

#include "core/execution/Situatsioon.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// Runs small machines and checks the step count, head, state and cells they end with. A test
// builds a machine from command texts, creates a TSituatsioon on it, hands over a test record with
// SetTest and then calls RunTo, whose argument is a time moment to reach and not a number of steps
// to add. Several tests reuse one object for a second run or another machine, because what a
// restart must clear is only visible then. The blank test made here gives the time limit and the
// starting head.
TestRecord BlankTest(int limit, int head = 0) { return MakeTest("-1", "", head, "", 0, limit); }

TEST(Interpretaator, CompilesOnlyFullCommands) {
    TestPlatform platform;
    auto machine = MakeMachine(4, "-,01", {{1, '-', "0 q7 L"}, {1, ',', "1 q0 C"}, {1, '0', "1 q2"}, {2, '1', "q3 R"}});
    auto s = TSituatsioon::Create(*machine);
    const CompiledEntry& left = s->Entry(1, 1);
    // Table rows are 16 entries wide, so state 7 begins at 112. The written '0' is symbol 3 of
    // this alphabet.
    EXPECT_EQ(left.Next(), 7 * 16);
    EXPECT_EQ(left.Write, 3);
    EXPECT_EQ(left.Move, -1);
    const CompiledEntry& passive = s->Entry(1, 2);
    EXPECT_EQ(passive.Next(), 0);
    // The nonzero Write is what tells a command into the passive state from an empty entry, and so
    // lets it run as a step.
    EXPECT_EQ(passive.Write, 4);
    EXPECT_EQ(passive.Move, 0);
    EXPECT_EQ(s->Entry(1, 3).Write, 0);  // no move: half-filled
    EXPECT_EQ(s->Entry(2, 4).Write, 0);  // no symbol
    EXPECT_EQ(s->Entry(1, 0).Write, 0);  // "no cell" never has a command
}

TEST(Interpretaator, StopsAtTheTimeLimit) {
    TestPlatform platform;
    auto machine = MakeMachine(4, "-1", {{1, '-', "- q1 C"}});
    auto s = TSituatsioon::Create(*machine);
    s->SetTest(BlankTest(5));
    // The target is cut to the test's limit of 5, while the command itself would loop for good.
    // The state stays 1 because the machine was interrupted, not finished.
    s->RunTo(999999);
    EXPECT_EQ(s->TimeMoment(), 5);
    EXPECT_EQ(s->State(), 1);
    EXPECT_TRUE(s->StopReason().empty());
}

TEST(Interpretaator, GoingBackRestartsAndRunsForward) {
    TestPlatform platform;
    auto machine = BusyBeaver4();
    auto s = TSituatsioon::Create(*machine);
    auto fresh = TSituatsioon::Create(*machine);
    s->SetTest(BlankTest(1000));
    fresh->SetTest(BlankTest(1000));
    s->RunTo(7);
    EXPECT_EQ(s->TimeMoment(), 7);
    // A target before the current moment cannot be reached by undoing steps, so the run starts
    // again and makes 6 steps. The second object, which never went further, gives the expected
    // result.
    s->RunTo(6);
    fresh->RunTo(6);
    EXPECT_EQ(s->TimeMoment(), 6);
    EXPECT_EQ(s->HeadPlace(), fresh->HeadPlace());
    EXPECT_EQ(s->State(), fresh->State());
    EXPECT_EQ(TapeText(*s, -10, 10), TapeText(*fresh, -10, 10));
    s->RunTo(999999);
    EXPECT_EQ(s->TimeMoment(), 107);
    EXPECT_EQ(s->State(), 0);
    EXPECT_EQ(s->HeadPlace(), -9);
    // The text covers cells -10 to 4, both ends included: 13 ones, and the head on the blank at
    // -9.
    EXPECT_EQ(TapeText(*s, -10, 4), "1-111111111111-");
}

TEST(Interpretaator, PassiveCommandIsCarriedOutAsAStep) {
    TestPlatform platform;
    auto machine = MakeMachine(4, "-1", {{1, '-', "1 q0 R"}});
    auto s = TSituatsioon::Create(*machine);
    s->SetTest(BlankTest(10));
    s->RunTo(10);
    EXPECT_EQ(s->TimeMoment(), 1);
    EXPECT_EQ(s->State(), 0);
    EXPECT_EQ(s->HeadPlace(), 1);
    EXPECT_EQ(s->Cell(0), 2);
    // In state 0 no further step is possible, so the second run leaves the moment at 1.
    s->RunTo(10);
    EXPECT_EQ(s->TimeMoment(), 1);
}

TEST(Interpretaator, EmptyAndHalfFilledCellsStopBeforeAStep) {
    TestPlatform platform;
    // In order: nothing, no move, no next state, no symbol to write.
    for (const char* command : {"", "1 q2", "1 ?  R", "? q1 R"}) {
        SCOPED_TRACE(command);
        auto machine = MakeMachine(4, "-1", {{1, '-', command}});
        auto s = TSituatsioon::Create(*machine);
        s->SetTest(BlankTest(10));
        s->RunTo(10);
        EXPECT_EQ(s->TimeMoment(), 0);
        EXPECT_EQ(s->HeadPlace(), 0);
    }
}

TEST(Interpretaator, LeftMoveFromCellZeroLeavesAOneWayTape) {
    TestPlatform platform;
    auto oneWay = MakeMachine(3, "-1", {{1, '-', "1 q1 L"}});
    auto s = TSituatsioon::Create(*oneWay);
    s->SetTest(BlankTest(100));
    // The first step writes cell 0 and moves to -1, where the no-cell mark has no command, so the
    // run ends after one step.
    s->RunTo(100);
    EXPECT_EQ(s->TimeMoment(), 1);
    EXPECT_EQ(s->HeadPlace(), -1);
    EXPECT_EQ(s->Cell(0), 2);

    auto twoWay = MakeMachine(4, "-1", {{1, '-', "1 q1 L"}});
    // The same object goes on with a two-way machine; a no-cell mark left on -1 would stop this
    // run after one step too.
    s->Init(*twoWay);
    s->SetTest(BlankTest(100));
    s->RunTo(100);
    EXPECT_EQ(s->TimeMoment(), 100);
    EXPECT_EQ(s->HeadPlace(), -100);
}

TEST(Interpretaator, AChangedCommandReRunsFromTheStart) {
    TestPlatform platform;
    auto machine = MakeMachine(4, "-1", {{1, '-', "1 q1 R"}});
    auto s = TSituatsioon::Create(*machine);
    s->SetTest(BlankTest(100));
    s->RunTo(5);
    EXPECT_EQ(TapeText(*s, 0, 5), "11111-");
    machine->SetCellText(1, 1, kNewRecord, "1 q1 L");
    // The target equals the current moment, so steps are made only because the changed table
    // forces a restart.
    s->RunTo(s->TimeMoment());
    EXPECT_EQ(s->TimeMoment(), 5);
    EXPECT_EQ(s->HeadPlace(), -5);
    // The five ones now lie on -4 to 0, and cells 1 to 4 no longer hold those of the first run.
    EXPECT_EQ(TapeText(*s, -5, 5), "-11111-----");
}

TEST(Interpretaator, RestartLeavesNoTraceOfEarlierRuns) {
    TestPlatform platform;
    auto right = MakeMachine(4, "-1", {{1, '-', "1 q1 R"}});
    auto left = MakeMachine(4, "-1", {{1, '-', "1 q1 L"}});
    auto s = TSituatsioon::Create(*right);
    // Starting on 999, the last cell of the test tape, takes the head as far right as the limit
    // allows.
    s->SetTest(BlankTest(999999, 999));
    s->RunTo(999999);
    EXPECT_EQ(s->HeadPlace(), 999 + 999999);
    s->Init(*left);
    s->SetTest(BlankTest(999999, 0));
    s->RunTo(999999);
    EXPECT_EQ(s->HeadPlace(), -999999);
    // A one-way machine after them: a clean tape, the no-cell mark left of 0 and nothing else.
    auto oneWay = MakeMachine(3, "-1", {});
    s->Init(*oneWay);
    s->SetTest(MakeTest("-1", "1", 0, "1", 0, 999999));
    // There is no RunTo before this loop, so SetTest alone must leave the tape ready.
    for (int c = kTapeFirstCell; c <= kTapeLastCell; ++c) {
        const std::uint8_t expected = c == -1 ? kNoCell : c == 0 ? 2 : kBlank;
        // FAIL leaves the test at the first wrong cell, which keeps a bad restart from reporting a
        // huge number of cells.
        if (s->Cell(c) != expected) FAIL() << "cell " << c << " holds " << int{s->Cell(c)};
    }
}

}  // namespace
}  // namespace lindar
