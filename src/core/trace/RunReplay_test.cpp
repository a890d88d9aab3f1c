// The private re-run: it follows edits, other tests and other machines, and leaves the followed one alone.
#include "core/trace/RunReplay.h"

#include <gtest/gtest.h>

#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

TEST(RunReplay, FollowsTheTableTheTestAndTheMachine) {
    TestPlatform platform;
    auto machine = BusyBeaver4();
    auto shown = TSituatsioon::Create(*machine);
    shown->RunToTimeMoment(5);
    TRunReplay replay;
    EXPECT_TRUE(replay.Follow(*shown));
    EXPECT_FALSE(replay.Follow(*shown));
    EXPECT_EQ(replay.EndMoment(), 107);
    EXPECT_EQ(shown->TimeMoment(), 5);

    // An edit that makes the machine stop at once: the run is another one now.
    machine->SetCellText(1, 1, kNewRecord, "1 q0 R");
    EXPECT_TRUE(replay.Follow(*shown));
    EXPECT_EQ(replay.EndMoment(), 1);

    TestRecord shortTest = shown->Test();
    shortTest.TimeLimit = 1;
    shown->LoadTest(shortTest);
    machine->SetCellText(1, 1, kNewRecord, "1 q2 R");
    EXPECT_TRUE(replay.Follow(*shown));
    EXPECT_EQ(replay.EndMoment(), 1);

    // Another machine: the replay is bound to it before the old one goes.
    auto other = MakeMachine(4, "-1", {{1, '-', "1 q1 R"}});
    shown->Init(*other);
    machine.reset();
    EXPECT_TRUE(replay.Follow(*shown));
    EXPECT_EQ(&replay.Situation().Machine(), other.get());
    EXPECT_EQ(replay.EndMoment(), shown->Test().TimeLimit);

    replay.Release();
    EXPECT_TRUE(replay.Follow(*shown));
}

}  // namespace
}  // namespace lindar
