// The lanes against one run at a time: the same verdict, comment, time moment, head and state for every
// test, on random machines and on the examples through the test set's own worker.
#include "core/testset/LaneRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "TestPaths.h"
#include "core/platform/MainThread.h"
#include "core/testset/TooTestidel.h"
#include "testsupport/RandomMachines.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestSetFixtures.h"

namespace lindar {
namespace {

// Each runner goes from one machine to the next, as a grading worker does, the one before gone; the
// rounds have from 1 to 11 tests, so that a runner makes its lanes as more tests need them.
TEST(LaneRunner, EveryTestEndsAsARunOfItsOwn) {
    TestPlatform platform;
    FreshTestSetValues values;
    // The fixed seed gives the same sequence of numbers in every run, so that a failing round can
    // be repeated.
    std::mt19937 random(17);
    const std::vector<int> laneCounts = {1, 2, 4, 5, 6, 8};
    std::vector<std::unique_ptr<TLaneRunner>> runners;
    for (int lanes : laneCounts) runners.push_back(std::make_unique<TLaneRunner>(lanes));
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        auto machine = RandomMachine(random);
        std::vector<TestRecord> tests;
        // Round 0 has one test, round 10 eleven, and round 11 starts again at one. The runner of 8
        // lanes thus gets its eighth lane in round 7, and in round 11 has lanes left without a
        // test.
        for (int i = 0; i < 1 + round % 11; ++i) tests.push_back(RandomTest(random, machine->SymbolCount()));
        auto alone = TSituatsioon::Create(*machine);
        // As the lanes are set, so that the comments can be compared even for a run that ends at
        // time moment 0.
        alone->SetQuietAtStart(false);
        for (std::size_t r = 0; r < runners.size(); ++r) {
            SCOPED_TRACE(laneCounts[r]);
            TLaneRunner& runner = *runners[r];
            // Needed in every round, as the runners outlive the machine they were bound to in the
            // round before.
            runner.BindToMachine(*machine);
            std::vector<int> seen(tests.size());
            runner.Run(tests, [&](std::size_t i, const TSituatsioon& lane) {
                // The lane must be compared inside the callback: once it returns, the lane is free
                // and may be loaded with the next test.
                ++seen[i];
                alone->LoadTest(tests[i]);
                alone->RunBlind();
                EXPECT_EQ(lane.VerdictKind(), alone->VerdictKind()) << "test " << i;
                EXPECT_EQ(lane.Comment(), alone->Comment()) << "test " << i;
                EXPECT_EQ(lane.StopReason(), alone->StopReason()) << "test " << i;
                EXPECT_EQ(lane.TimeMoment(), alone->TimeMoment()) << "test " << i;
                EXPECT_EQ(lane.HeadPlace(), alone->HeadPlace()) << "test " << i;
                EXPECT_EQ(lane.State(), alone->State()) << "test " << i;
            });
            // Tests are reported in the order their runs end, so the count is kept by index: each
            // must be reported exactly once.
            EXPECT_EQ(seen, std::vector<int>(tests.size(), 1));
        }
    }
}

TEST(LaneRunner, TheExamplesGetTheWorkersResults) {
    TestPlatform platform;
    FreshTestSetValues values;
    const std::filesystem::path examples = std::filesystem::path(kTestDataDir) / ".." / "examples";
    int sets = 0;
    for (const auto& file : std::filesystem::directory_iterator(examples)) {
        if (file.path().extension() != ".tes") continue;
        SCOPED_TRACE(file.path().string());
        auto machine = TMasin::CreateFromFile(std::filesystem::path(file.path()).replace_extension(".lnd").string());
        auto byWorker = TTooTestidel::Open(file.path().string());
        // Copied before either set is bound, so that both start with no verdicts.
        auto inLanes = byWorker->Copy();
        byWorker->BindToMachine(*machine);
        byWorker->RunPending();
        // The main thread serves its calls until the worker's run is over; only then are that
        // set's results complete enough to compare.
        MainThread().ServeUntil([&] { return !byWorker->Running(); });
        inLanes->BindToMachine(*machine);
        TLaneRunner lanes;
        lanes.BindToMachine(*machine);
        int stored = 0;
        // Counts only the calls made while the set still names a current test, so the total must
        // equal the number of tests.
        inLanes->OnTestDone = [&](TTooTestidel& set) { stored += set.Current() != 0; };
        inLanes->RunPendingIn(lanes);
        EXPECT_EQ(stored, inLanes->Count());
        // An empty set would pass the comparisons below without checking anything.
        ASSERT_GT(inLanes->Count(), 0);
        for (int i = 1; i <= inLanes->Count(); ++i) {
            EXPECT_EQ(inLanes->GetVerdictCode(i), byWorker->GetVerdictCode(i)) << "test " << i;
            EXPECT_EQ(inLanes->GetVerdictText(i), byWorker->GetVerdictText(i)) << "test " << i;
            EXPECT_EQ(inLanes->GetTimeUsed(i), byWorker->GetTimeUsed(i)) << "test " << i;
        }
        EXPECT_EQ(inLanes->Passed(), byWorker->Passed());
        EXPECT_EQ(inLanes->Failed(), byWorker->Failed());
        ++sets;
    }
    // Guards against a folder where no test set was found, which would otherwise pass with nothing
    // compared.
    EXPECT_EQ(sets, 5);
}

}  // namespace
}  // namespace lindar
