// The step log: the records of a run's steps, the last N of them, and their CSV text.
#include "core/trace/StepLog.h"

#include <gtest/gtest.h>

#include "TestPaths.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// The tests record steps of short runs whose length is known and compare the records with literal
// values or with a second situation moved in parallel. Two busy beavers supply the runs: one
// loaded from the example files, which halts after 14 steps, and a built-in one, which halts after
// 107. The CSV test makes a machine whose symbols themselves need quoting.
std::unique_ptr<TMasin> ThreeStateBusyBeaver() {
    return TMasin::CreateFromFile(std::string(kTestDataDir) + "/../examples/usin-kobras.lnd");
}

TEST(StepLog, RecordsEveryStepOfTheBusyBeaverUpToItsHalt) {
    TestPlatform platform;
    auto machine = ThreeStateBusyBeaver();
    auto s = TSituatsioon::Create(*machine);
    // The limit exceeds the run's length, so recording starts at moment 0 and yields all 14 steps.
    const auto steps = RecordLastSteps(*s, 1000);
    ASSERT_EQ(steps.size(), 14u);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].Time, static_cast<int>(i) + 1);
    EXPECT_EQ(StepStateText(*machine, steps[0]), "q1");
    EXPECT_EQ(StepSymbolText(*machine, steps[0]), "-");
    EXPECT_EQ(StepCommandText(*machine, steps[0]), "1 q2 R");
    EXPECT_EQ(steps[0].Head, 0);
    EXPECT_EQ(steps.back().Cmd.NextState, kPassiveState);
    EXPECT_EQ(s->State(), 0);
    EXPECT_EQ(s->TimeMoment(), 14);
}

TEST(StepLog, EachRecordIsWhatTheSituationShowsBeforeThatStep) {
    TestPlatform platform;
    auto machine = BusyBeaver4();
    auto log = TSituatsioon::Create(*machine);
    auto stepped = TSituatsioon::Create(*machine);
    log->RunTo(90);  // beyond the first step asked for: the log re-runs from the start
    const auto steps = RecordSteps(*log, 40, 25);
    ASSERT_EQ(steps.size(), 25u);
    // The second situation stands at the moment before each recorded step, so the first record,
    // with time 41, is compared with moment 40.
    stepped->RunTo(40);
    for (const StepRecord& step : steps) {
        SCOPED_TRACE(step.Time);
        EXPECT_EQ(step.Time, stepped->TimeMoment() + 1);
        EXPECT_EQ(step.State, stepped->State());
        EXPECT_EQ(step.Symbol, stepped->SymbolAtHead());
        EXPECT_EQ(step.Head, stepped->HeadPlace());
        EXPECT_EQ(step.Cmd, machine->Cells[step.Symbol][step.State]);
        stepped->RunTo(stepped->TimeMoment() + 1);
    }
}

TEST(StepLog, KeepsTheLastStepsOfALongRun) {
    TestPlatform platform;
    auto machine = BusyBeaver4();
    auto s = TSituatsioon::Create(*machine);
    const auto steps = RecordLastSteps(*s, 10);
    ASSERT_EQ(steps.size(), 10u);
    // The ten steps ending at 107 have times 98 to 107.
    EXPECT_EQ(steps.front().Time, 98);
    EXPECT_EQ(steps.back().Time, 107);
    // Past the end there is nothing to record.
    EXPECT_TRUE(RecordSteps(*s, 107, 5).empty());
    EXPECT_TRUE(RecordSteps(*s, 500, 5).empty());
}

TEST(StepLog, CsvQuotesASymbolThatIsAComma) {
    TestPlatform platform;
    // Both steps read a blank, so only the command column needs quotes. The first writes a comma
    // at cell 0; the second writes a quote at cell 1, and its text `" q0 L` becomes `""" q0 L"`.
    auto machine = MakeMachine(4, "-,\"", {{1, '-', ", q2 R"}, {2, '-', "\" q0 L"}});
    auto s = TSituatsioon::Create(*machine);
    EXPECT_EQ(StepLogCsv(*machine, RecordLastSteps(*s, 100)),
              "aeg,seisund,sümbol,käsk,pea\r\n"
              "1,q1,-,\", q2 R\",0\r\n"
              "2,q2,-,\"\"\" q0 L\",1\r\n");
}

}  // namespace
}  // namespace lindar
