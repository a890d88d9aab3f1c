// Steps per second of the interpreter against a reference loop that does nothing but the step's chain of
// dependent loads (the tape cell, then the table entry, then the head), which bounds any interpreter of
// this table; and two step forms that break that chain with branches, kept here to be measured.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "core/execution/Situatsioon.h"
#include "testsupport/TestMachine.h"
#include "core/machine/Masin.h"

namespace lindar {
namespace {

// Never stops: sweeps right over its marks, adds one, sweeps left, adds one, and so on.
std::unique_ptr<TMasin> Sweeper() {
    return MakeMachine(4, "-1", {{1, '1', "1 q1 R"}, {1, '-', "1 q2 L"}, {2, '1', "1 q2 L"}, {2, '-', "1 q1 R"}});
}

// Never stops and moves irregularly: passes to and fro over 1000 random bits, replacing them by their
// running exclusive-or, with a step back and two forward wherever it writes a 1.
std::unique_ptr<TMasin> Irregular() {
    // clang-format off
    return MakeMachine(4, "-01",
        {{1, '-', "- q7 L"}, {1, '0', "0 q1 R"}, {1, '1', "1 q2 L"},
         {2, '-', "- q3 R"}, {2, '0', "0 q3 R"}, {2, '1', "1 q3 R"},
         {3, '-', "- q4 R"}, {3, '0', "0 q4 R"}, {3, '1', "1 q4 R"},
         {4, '-', "- q7 L"}, {4, '0', "1 q5 L"}, {4, '1', "0 q1 R"},
         {5, '-', "- q6 R"}, {5, '0', "0 q6 R"}, {5, '1', "1 q6 R"},
         {6, '-', "- q4 R"}, {6, '0', "0 q4 R"}, {6, '1', "1 q4 R"},
         {7, '-', "- q1 R"}, {7, '0', "0 q7 L"}, {7, '1', "1 q8 R"},
         {8, '-', "- q9 L"}, {8, '0', "0 q9 L"}, {8, '1', "1 q9 L"},
         {9, '-', "- q10 L"}, {9, '0', "0 q10 L"}, {9, '1', "1 q10 L"},
         {10, '-', "- q1 R"}, {10, '0', "1 q11 R"}, {10, '1', "0 q7 L"},
         {11, '-', "- q12 L"}, {11, '0', "0 q12 L"}, {11, '1', "1 q12 L"},
         {12, '-', "- q10 L"}, {12, '0', "0 q10 L"}, {12, '1', "1 q10 L"}});
    // clang-format on
}

TestRecord BlankTest() {
    TestRecord t;
    t.InitialTape.fill(kBlank);
    t.AnswerTape.fill(kBlank);
    t.TimeLimit = kMaxTimeLimit;
    return t;
}

TestRecord RandomBitsTest() {
    TestRecord t = BlankTest();
    std::mt19937 random(1);
    for (auto& cell : t.InitialTape) cell = static_cast<std::uint8_t>(2 + (random() & 1));
    return t;
}

// A machine bound to a situation, and a copy of its compiled table and initial tape for the loops below.
struct Subject {
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TSituatsioon> s;
    std::vector<CompiledEntry> table;
    std::vector<std::uint8_t> tape;  // cells kTapeFirstCell .. kTapeLastCell

    Subject(std::unique_ptr<TMasin> m, const TestRecord& test) : machine(std::move(m)) {
        s = TSituatsioon::Create(*machine);
        s->SetTest(test);
        for (int state = 0; state <= kMaxRow; ++state) {
            for (int symbol = 0; symbol < 16; ++symbol) table.push_back(s->Entry(state, symbol));
        }
        table.resize(table.size() + 256);
        tape.assign(static_cast<std::size_t>(kTapeLastCell - kTapeFirstCell + 1), kBlank);
        std::memcpy(Zero(), test.InitialTape.data(), kTestTapeCells);
    }
    std::uint8_t* Zero() { return tape.data() - kTapeFirstCell; }
};

struct Config {
    std::int32_t head;
    int state;  // × 16
    std::int32_t steps;
};

// The bound: the chain tape[head] -> entry -> head, nothing else (no write, no stop test).
Config Reference(const CompiledEntry* table, const std::uint8_t* tape, std::int32_t steps) {
    const std::uint8_t* cell = tape;
    const CompiledEntry* row = table + 16;
    for (std::int32_t n = steps; n > 0; --n) {
        const CompiledEntry e = row[*cell];
        cell += e.move;
        row = table + e.next;
    }
    return {static_cast<std::int32_t>(cell - tape), static_cast<int>(row - table), steps};
}

// The head moved by a branch on the move, so the next tape address is known before the entry arrives.
__attribute__((optimize("no-if-conversion", "no-if-conversion2"))) Config BranchOnMove(const CompiledEntry* table,
                                                                                       std::uint8_t* tape,
                                                                                       std::int32_t steps) {
    std::uint8_t* cell = tape;
    const CompiledEntry* row = table + 16;
    std::int32_t n = steps;
    for (; n > 0; --n) {
        const CompiledEntry e = row[*cell];
        if (e.next == 0) break;
        *cell = e.write;
        if (e.move > 0) {
            ++cell;
        } else if (e.move < 0) {
            --cell;
        }
        row = table + e.next;
    }
    return {static_cast<std::int32_t>(cell - tape), static_cast<int>(row - table), steps - n};
}

// As BranchOnMove, and the state kept by a branch while it does not change (dispatching on the state).
__attribute__((optimize("no-if-conversion", "no-if-conversion2"))) Config BranchOnMoveAndState(
    const CompiledEntry* table, std::uint8_t* tape, std::int32_t steps) {
    std::uint8_t* cell = tape;
    int state = 16;
    std::int32_t n = steps;
    for (; n > 0; --n) {
        const CompiledEntry e = table[state + *cell];
        if (e.next == 0) break;
        *cell = e.write;
        if (e.move > 0) {
            ++cell;
        } else if (e.move < 0) {
            --cell;
        }
        if (e.next != state) state = e.next;
    }
    return {static_cast<std::int32_t>(cell - tape), state, steps - n};
}

// The bound with the step's byte write added: what a machine that reads back a cell it has just written
// pays for the store reaching the next load.
Config ReferenceWithWrite(const CompiledEntry* table, std::uint8_t* tape, std::int32_t steps) {
    std::uint8_t* cell = tape;
    const CompiledEntry* row = table + 16;
    for (std::int32_t n = steps; n > 0; --n) {
        const CompiledEntry e = row[*cell];
        *cell = e.write;
        cell += e.move;
        row = table + e.next;
    }
    return {static_cast<std::int32_t>(cell - tape), static_cast<int>(row - table), steps};
}
using Loop = Config (*)(const CompiledEntry*, std::uint8_t*, std::int32_t);

enum Which { kSweeper, kIrregular, kBusyBeaver };

Subject MakeSubject(Which which) {
    switch (which) {
        case kSweeper: return Subject(Sweeper(), BlankTest());
        case kIrregular: return Subject(Irregular(), RandomBitsTest());
        case kBusyBeaver: break;
    }
    return Subject(BusyBeaver4(), BlankTest());
}

void LongRunLabel(benchmark::State& state, Which which) {
    state.SetLabel(which == kSweeper ? "sweeper, 999999 steps" : "irregular, 999999 steps");
}

// RunBlind to the time limit again and again, restart included; the steps made.
std::int64_t RepeatRunBlind(benchmark::State& state, TSituatsioon& s) {
    std::int64_t steps = 0;
    for (auto _ : state) {
        s.RunTo(0);
        s.RunBlind();
        steps += s.TimeMoment();
    }
    return steps;
}

// The reference loop for the given steps again and again; the steps made.
std::int64_t RepeatReference(benchmark::State& state, Subject& subject, std::int32_t runSteps) {
    std::int64_t steps = 0;
    for (auto _ : state) {
        const Config c = Reference(subject.table.data(), subject.Zero(), runSteps);
        benchmark::DoNotOptimize(c);
        steps += c.steps;
    }
    return steps;
}

void BM_RunBlind(benchmark::State& state, Which which) {
    Subject subject = MakeSubject(which);
    state.SetItemsProcessed(RepeatRunBlind(state, *subject.s));
    LongRunLabel(state, which);
}

void BM_Reference(benchmark::State& state, Which which) {
    Subject subject = MakeSubject(which);
    state.SetItemsProcessed(RepeatReference(state, subject, kMaxTimeLimit));
    LongRunLabel(state, which);
}

// A step form other than the interpreter's; refuses to report a figure if it gives another result.
void MeasureForm(benchmark::State& state, Which which, Loop loop) {
    Subject subject = MakeSubject(which);
    subject.s->RunBlind();
    const std::vector<std::uint8_t> initial = subject.tape;
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(subject.tape.data(), initial.data(), initial.size());
        state.ResumeTiming();
        const Config c = loop(subject.table.data(), subject.Zero(), kMaxTimeLimit);
        benchmark::DoNotOptimize(c);
        steps += c.steps;
        if (c.head != subject.s->HeadPlace() || c.state != subject.s->State() * 16) {
            state.SkipWithError("the step form changes the result");
            break;
        }
    }
    state.SetItemsProcessed(steps);
    LongRunLabel(state, which);
}

void BM_ReferenceWithWrite(benchmark::State& state, Which which) { MeasureForm(state, which, ReferenceWithWrite); }
void BM_BranchOnMove(benchmark::State& state, Which which) { MeasureForm(state, which, BranchOnMove); }
void BM_BranchOnMoveAndState(benchmark::State& state, Which which) { MeasureForm(state, which, BranchOnMoveAndState); }

// The 4-state busy beaver again and again: a restart and 107 steps each time.
void BM_RunBlindBusyBeaver(benchmark::State& state) {
    Subject subject = MakeSubject(kBusyBeaver);
    const std::int64_t steps = RepeatRunBlind(state, *subject.s);
    if (subject.s->TimeMoment() != 107) state.SkipWithError("the busy beaver did not make 107 steps");
    state.SetItemsProcessed(steps);
    state.SetLabel("busy beaver 4, 107 steps a run");
}

// The same 107-step chains with nothing else: the bound for short runs.
void BM_ReferenceBusyBeaver(benchmark::State& state) {
    Subject subject = MakeSubject(kBusyBeaver);
    state.SetItemsProcessed(RepeatReference(state, subject, 107));
    state.SetLabel("busy beaver 4, 107 steps a run");
}

// A step back from time moment 999999: a restart and 999998 steps again.
void BM_StepBack(benchmark::State& state) {
    Subject subject = MakeSubject(kSweeper);
    std::int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        subject.s->RunToTimeMoment(kMaxTimeLimit);
        state.ResumeTiming();
        subject.s->RunToTimeMoment(kMaxTimeLimit - 1);
        steps += subject.s->TimeMoment();
    }
    state.SetItemsProcessed(steps);
    state.SetLabel("sweeper, back from 999999");
}

BENCHMARK_CAPTURE(BM_Reference, sweeper, kSweeper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReferenceWithWrite, sweeper, kSweeper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunBlind, sweeper, kSweeper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BranchOnMove, sweeper, kSweeper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BranchOnMoveAndState, sweeper, kSweeper)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Reference, irregular, kIrregular)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReferenceWithWrite, irregular, kIrregular)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RunBlind, irregular, kIrregular)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BranchOnMove, irregular, kIrregular)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BranchOnMoveAndState, irregular, kIrregular)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceBusyBeaver);
BENCHMARK(BM_RunBlindBusyBeaver);
BENCHMARK(BM_StepBack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lindar
