// The step loop against a plain interpreter of the machine's own cells, on random machines, tests and
// targets and on the examples; and several situations stepped together against each stepped alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TestPaths.h"
#include "core/execution/Situatsioon.h"
#include "core/testset/TooTestidel.h"
#include "testsupport/RandomMachines.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// A run in the plainest form, one step at a time, read straight from the cells.
struct PlainRun {
    std::vector<std::uint8_t> tape;  // cells kTapeFirstCell .. kTapeLastCell
    std::int32_t head = 0, time = 0;
    int state = 1;

    PlainRun(const TMasin& m, const TestRecord& test) : tape(kTapeLastCell - kTapeFirstCell + 1, kBlank) {
        std::copy(test.InitialTape.begin(), test.InitialTape.end(), tape.begin() - kTapeFirstCell);
        if (OneWayTape[m.TaskType]) At(-1) = kNoCell;
        head = test.InitialHead;
    }
    std::uint8_t& At(std::int32_t c) { return tape[static_cast<std::size_t>(c - kTapeFirstCell)]; }

    void RunTo(const TMasin& m, std::int32_t target) {
        while (time < target && state != 0) {
            const std::uint8_t symbol = At(head);
            if (symbol == kNoCell || symbol > m.SymbolCount()) return;
            const Command& c = m.Cells[symbol][state];
            if (!c.IsFull()) return;
            At(head) = c.Symbol;
            head += c.Move == kMoveLeft ? -1 : c.Move == kMoveRight ? 1 : 0;
            state = c.NextState;
            ++time;
        }
    }
};

void ExpectSame(PlainRun& plain, const TSituatsioon& s) {
    ASSERT_EQ(s.TimeMoment(), plain.time);
    ASSERT_EQ(s.HeadPlace(), plain.head);
    ASSERT_EQ(s.State(), plain.state);
    for (std::int32_t c = s.LeftBound() - 1; c <= s.RightBound(); ++c) {
        if (s.Cell(c) != plain.At(c)) FAIL() << "cell " << c << ": " << int{s.Cell(c)} << " for " << int{plain.At(c)};
    }
}

TEST(StepLoop, MatchesThePlainInterpreterOnRandomMachines) {
    TestPlatform platform;
    std::mt19937 random(19);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        auto machine = RandomMachine(random);
        auto s = TSituatsioon::Create(*machine);
        const TestRecord test = RandomTest(random, machine->SymbolCount());
        s->SetTest(test);
        PlainRun plain(*machine, s->Test());
        // Forward in uneven pieces, then back (restarts after a long and after a short run) and forward.
        for (std::int32_t target : {1, 2, 70, 1000 + static_cast<int>(random() % 5000), 300, 3, 0, 40, kMaxTimeLimit}) {
            if (target < plain.time) plain = PlainRun(*machine, s->Test());
            plain.RunTo(*machine, std::min(target, s->Test().TimeLimit));
            s->RunTo(target);
            ExpectSame(plain, *s);
            if (HasFatalFailure() || HasFailure()) return;
        }
    }
}

// Runs each situation to its end, `lanes` at a time, taking the next one into a lane as soon as its
// run ends, as a runner of many tests does.
void RunInLanes(std::vector<std::unique_ptr<TSituatsioon>>& runs, int lanes) {
    std::vector<TSituatsioon*> active;
    std::size_t next = 0;
    while (next < runs.size() || !active.empty()) {
        while (static_cast<int>(active.size()) < lanes && next < runs.size()) active.push_back(runs[next++].get());
        TSituatsioon::StepTogether(active.data(), static_cast<int>(active.size()));
        std::erase_if(active, [](TSituatsioon* s) { return !s->CanStep(kMaxTimeLimit); });
    }
}

TEST(StepLoop, SituationsSteppedTogetherEndAsEachAlone) {
    TestPlatform platform;
    std::mt19937 random(4);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        auto machine = RandomMachine(random);
        std::vector<TestRecord> tests;
        for (int i = 0; i < 9; ++i) tests.push_back(RandomTest(random, machine->SymbolCount()));
        for (int lanes : {2, 3, 4, 5, 6, 8}) {
            std::vector<std::unique_ptr<TSituatsioon>> runs;
            for (const TestRecord& test : tests) {
                runs.push_back(TSituatsioon::Create(*machine));
                runs.back()->SetQuietAtStart(false);
                runs.back()->SetTest(test);
            }
            RunInLanes(runs, lanes);
            for (std::size_t i = 0; i < tests.size(); ++i) {
                PlainRun plain(*machine, runs[i]->Test());
                plain.RunTo(*machine, runs[i]->Test().TimeLimit);
                ExpectSame(plain, *runs[i]);
                if (HasFailure()) return;
            }
        }
    }
}

TEST(StepLoop, MatchesThePlainInterpreterOnTheExamples) {
    TestPlatform platform;
    const std::filesystem::path examples = std::filesystem::path(kTestDataDir) / ".." / "examples";
    int runs = 0;
    for (const auto& file : std::filesystem::directory_iterator(examples)) {
        if (file.path().extension() != ".lnd") continue;
        SCOPED_TRACE(file.path().string());
        auto machine = TMasin::CreateFromFile(file.path().string());
        auto set = TTooTestidel::Open(std::filesystem::path(file.path()).replace_extension(".tes").string());
        auto s = TSituatsioon::Create(*machine);
        for (int i = 1; i <= set->Count(); ++i) {
            s->SetTest(set->GetTest(i));
            PlainRun plain(*machine, s->Test());
            plain.RunTo(*machine, s->Test().TimeLimit);
            s->RunBlind();
            ExpectSame(plain, *s);
            ++runs;
        }
    }
    EXPECT_GT(runs, 20);
}

}  // namespace
}  // namespace lindar
