// The test set's runner: results on their tests, dropped runs, pausing and destroying during runs.
#include <gtest/gtest.h>

#include "core/platform/MainThread.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"
#include "testsupport/TestSetFixtures.h"

namespace lindar {
namespace {

const TestRecord kPasses = TapeTest("23", 1, "2", 0, 100);         // two steps, right answer
const TestRecord kFails = TapeTest("24", 1, "2", 0, 100);          // two steps, wrong answer
const TestRecord kEndless = TapeTest("4", 0, "4", 0, 2500);        // runs to its time limit, over three slices
const TestRecord kLong = TapeTest("4", 0, "4", 0, kMaxTimeLimit);  // a run that lasts

class TestSetRunner : public ::testing::Test {
protected:
    FreshTestSetValues values;
    TestPlatform platform;
    std::unique_ptr<TMasin> machine = Walker();
    std::unique_ptr<TTooTestidel> set = TTooTestidel::Create(4);
    // (position, initial tape) of every stored result, in order.
    std::vector<std::pair<int, std::string>> done;

    void SetUp() override {
        set->BindToMachine(*machine);
        set->OnTestDone = [this](TTooTestidel& s) {
            done.emplace_back(s.Current(), TapeToText(kTestTextAlphabet, s.GetTest(s.Current()).InitialTape));
        };
    }
    void Add(std::initializer_list<TestRecord> tests) {
        for (const TestRecord& t : tests) set->InsertTest(set->Count() + 1, t);
    }
    // Serves hand-overs until the runner is idle.
    void Settle() {
        MainThread().ServeUntil([this] { return !set->Running(); });
    }
    static void RunAllTestsOf(TTooTestidel& s) {
        s.RunPending();
        MainThread().ServeUntil([&s] { return !s.Running(); });
    }
    // Every stored result is the one a blind run of its test gives on a situation of its own, set up
    // as the runner sets up its situation.
    void ExpectResultsOfBlindRuns(const TMasin& m) {
        for (int i = 1; i <= set->Count(); ++i) {
            SCOPED_TRACE(i);
            auto direct = TSituatsioon::Create(m);
            direct->SetQuietAtStart(false);
            direct->SetTest(set->GetTest(i));
            direct->RunBlind();
            EXPECT_EQ(set->GetVerdictCode(i), direct->VerdictKind());
            EXPECT_EQ(set->GetVerdictText(i), direct->Comment());
            EXPECT_EQ(set->GetTimeUsed(i), direct->TimeMoment());
            EXPECT_EQ(set->GetStopReason(i), direct->StopText());
        }
    }
};

TEST_F(TestSetRunner, ResultsEqualThoseOfARunOnTheSituationItself) {
    const TestRecord otherPass = TapeTest("223", 2, "22", 0, 100);
    Add({kPasses, kFails, kEndless, otherPass});
    set->RunPending();
    Settle();
    EXPECT_EQ(set->Passed(), 2);
    EXPECT_EQ(set->Failed(), 2);
    ASSERT_EQ(done.size(), 4u);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(done[std::size_t(i - 1)].first, i);
    ExpectResultsOfBlindRuns(*machine);
    EXPECT_EQ(set->GetTimeUsed(3), 2500);
    EXPECT_EQ(Cp1257ToUtf8(set->GetVerdictText(3)), "Masin ei lõpetanud arvutust ettenähtud aja jooksul!");
    EXPECT_EQ(Cp1257ToUtf8(set->GetVerdictText(1)), "Vivuriz orado läbis testi edukalt!");

    // All have verdicts: nothing starts.
    set->RunPending();
    EXPECT_FALSE(set->Running());
}

// The worker reports only at the slice in which the machine stops; stops on and next to the edge of a
// slice of 1000 moments, of every kind, must still give what a blind run gives.
TEST_F(TestSetRunner, StopsAtTheEdgeOfASliceAreReportedAsByABlindRun) {
    // Right over "0"; a blank becomes "0" and state 2, whose blank cell is half-filled; "," stops it
    // in the passive state; "1" has no command.
    auto walker =
        MakeMachine(4, "-,01", {{1, '0', "0 q1 R"}, {1, '-', "0 q2 R"}, {1, ',', ", q0 C"}, {2, '-', "0 q2"}});
    set->BindToMachine(*walker);
    const std::string zeros(999, '3');
    Add({TapeTest("3", 0, zeros, 0, 5000),                        // half-filled cell at moment 1000
         TapeTest("3", 0, zeros, 0, 1000),                        // the same, also the time limit
         TapeTest(zeros + "2", 999, zeros + "2", 0, 5000),        // passive state at moment 1000
         TapeTest("3", 0, std::string(998, '3') + "2", 0, 5000),  // passive state at 999
         TapeTest("3", 0, std::string(700, '3') + "4", 0, 5000),  // no command, at 700
         TapeTest("3", 0, zeros, 0, 999)});                       // time limit inside the slice
    RunAllTestsOf(*set);
    ASSERT_EQ(done.size(), 6u);
    ExpectResultsOfBlindRuns(*walker);
    EXPECT_EQ(set->GetTimeUsed(1), 1000);
    EXPECT_EQ(set->GetVerdictCode(3), kVerdictPassed);
    EXPECT_EQ(set->GetTimeUsed(5), 700);
    EXPECT_EQ(set->GetTimeUsed(6), 999);
}

TEST_F(TestSetRunner, MachineStoppingAtOnceGivesAVerdictAtTimeZero) {
    auto idle = MakeMachine(4, "-,01", {});
    set->BindToMachine(*idle);
    Add({TapeTest("2", 0, "2", 0, 100)});
    set->RunPending();
    Settle();
    EXPECT_EQ(set->GetVerdictCode(1), kVerdictPassed);
    EXPECT_EQ(set->GetTimeUsed(1), 0);
}

TEST_F(TestSetRunner, AddedTestRunsAtOnceOrWaitsItsTurn) {
    set->RunPending();
    Add({kLong});
    EXPECT_TRUE(set->Running());
    EXPECT_EQ(set->Current(), 1);
    Add({kPasses});
    EXPECT_EQ(set->Current(), 1);
    set->Pause();
    EXPECT_FALSE(set->Running());
    EXPECT_TRUE(done.empty());
}

TEST_F(TestSetRunner, RemovingTheRunningTestDropsItsRunAndTheNextStarts) {
    Add({kLong, kPasses});
    set->RunPending();
    set->RemoveTests(1, 1);
    EXPECT_EQ(set->Current(), 0);
    Settle();
    EXPECT_EQ(done, (std::vector<std::pair<int, std::string>>{{1, "2"}}));
    EXPECT_EQ(set->GetVerdictCode(1), kVerdictPassed);
    EXPECT_EQ(set->Passed() + set->Failed(), 1);
}

TEST_F(TestSetRunner, MovingTheRunningTestKeepsItsRunAttached) {
    Add({kPasses});
    set->RunPending();
    Settle();
    set->Pause();
    Add({kFails, TapeTest("4", 0, "3", 0, 50), TapeTest("24", 1, "22", 0, 50)});
    set->RunPending();
    EXPECT_EQ(set->Current(), 2);
    set->MoveTest(2, 4);
    EXPECT_EQ(set->Current(), 4);
    Settle();
    ASSERT_GE(done.size(), 2u);
    EXPECT_EQ(done[1], (std::pair<int, std::string>{4, "2"}));
    EXPECT_TRUE(TestRecordsEqual(set->GetTest(4), kFails));
    EXPECT_EQ(set->GetVerdictCode(4), kVerdictFailed);
}

TEST_F(TestSetRunner, RemovingEarlierTestsMovesTheResultWithItsTest) {
    Add({kPasses, kFails, TapeTest("2233", 3, "22", 0, 100), TapeTest("3", 0, "3", 0, 100)});
    set->RunPending();
    Settle();
    set->Pause();
    Add({kEndless});
    set->RunPending();
    EXPECT_EQ(set->Current(), 5);
    set->RemoveTests(1, 2);
    EXPECT_EQ(set->Current(), 3);
    Settle();
    EXPECT_EQ(done.back(), (std::pair<int, std::string>{3, "4"}));
    EXPECT_EQ(set->GetTimeUsed(3), 2500);
    EXPECT_EQ(set->Passed() + set->Failed(), 3);
}

TEST_F(TestSetRunner, ReplacingAFailedTestLowersTheFailedCount) {
    Add({kFails, kPasses});
    set->RunPending();
    Settle();
    EXPECT_EQ(set->Failed(), 1);
    set->Pause();
    set->ReplaceTest(1, TapeTest("2", 0, "3", 0, 10));
    EXPECT_EQ(set->Failed(), 0);
    EXPECT_EQ(set->Passed(), 1);
    EXPECT_EQ(set->GetVerdictCode(1), kVerdictNotRun);
}

TEST_F(TestSetRunner, PauseDropsTheRunAndALaterRunStartsAfresh) {
    Add({kLong});
    set->RunPending();
    set->Pause();  // returns once the dropped run is handed over
    EXPECT_FALSE(set->Running());
    EXPECT_TRUE(set->Paused());
    EXPECT_EQ(set->GetVerdictCode(1), kVerdictNotRun);
    set->RunPending();
    EXPECT_TRUE(set->Running());
    EXPECT_EQ(set->Current(), 1);
    set.reset();  // destroyed during the run: nothing stored
    EXPECT_TRUE(done.empty());
}

TEST_F(TestSetRunner, BindingAgainClearsTheResults) {
    Add({kPasses, kFails});
    set->RunPending();
    Settle();
    set->Pause();
    set->BindToMachine(*machine);
    EXPECT_EQ(set->Passed() + set->Failed(), 0);
    EXPECT_EQ(set->GetVerdictCode(1), kVerdictNotRun);
    EXPECT_EQ(set->GetTimeUsed(1), 0);
    EXPECT_EQ(set->GetVerdictText(2), std::string(34, ' '));
}

TEST_F(TestSetRunner, CopyHasTheTestsWithoutTheirResults) {
    Add({kPasses, kFails});
    set->RunPending();
    Settle();
    auto copy = set->Copy();
    EXPECT_EQ(Order(*copy), "2 2");
    EXPECT_TRUE(TestRecordsEqual(copy->GetTest(2), kFails));
    EXPECT_EQ(copy->GetVerdictCode(1), kVerdictNotRun);
    EXPECT_EQ(copy->Passed() + copy->Failed(), 0);
    EXPECT_FALSE(copy->Bound());
    EXPECT_TRUE(copy->Paused());
    EXPECT_FALSE(copy->IsModified());
    copy->BindToMachine(*machine);
    RunAllTestsOf(*copy);
    EXPECT_EQ(copy->GetVerdictCode(2), set->GetVerdictCode(2));

    // A set that has been bound, run and edited becomes the same copy, its alphabet length open again.
    auto open = TTooTestidel::Create(4);
    open->InsertTest(1, TapeTest("2", 0, "1", 0, 2500));
    copy->InsertTest(1, kPasses);
    copy->CopyFrom(*open);
    EXPECT_EQ(Order(*copy), "1");
    EXPECT_EQ(copy->AlphabetLength(), 0u);
    EXPECT_EQ(copy->GetVerdictCode(1), kVerdictNotRun);
    EXPECT_EQ(copy->Passed() + copy->Failed(), 0);
    EXPECT_FALSE(copy->Bound());
    EXPECT_TRUE(copy->Paused());
    EXPECT_FALSE(copy->IsModified());
    auto shorter = MakeMachine(4, "-01", {{1, '-', "- q1 R"}});
    copy->BindToMachine(*shorter);
    ASSERT_TRUE(copy->Bound());
    RunAllTestsOf(*copy);
    EXPECT_EQ(copy->GetTimeUsed(1), 2500);
}

TEST_F(TestSetRunner, BindingDuringARunWaitsForItsHandOverAndGoesOn) {
    Add({kLong, kPasses});
    set->RunPending();
    auto other = Walker();
    set->BindToMachine(*other);
    EXPECT_TRUE(set->Bound());
    EXPECT_EQ(set->MachineId(), other->Serial);
    EXPECT_TRUE(set->Running());  // not paused before: the first test runs again
    EXPECT_EQ(set->Current(), 1);
    set->Pause();
}

TEST_F(TestSetRunner, SetsNeverResumedAreDestroyed) {
    auto unbound = TTooTestidel::Create(4);
    unbound->SetText(TestText(0, 0, 5, "2", "3"));
    unbound->AddTestsFromText(1, kTestSetNoRecord);
    unbound.reset();
    set.reset();
    EXPECT_TRUE(done.empty());
}

}  // namespace
}  // namespace lindar
