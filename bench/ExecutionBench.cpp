// The interpreter against the loops it replaced, as ratios measured side by side: each round runs the
// contenders one after the other in a rotating order on the same core, and the counters are the medians
// of the rounds' ratios, which a shared, noisy machine leaves far steadier than either time.
//
//   reference  the chain of dependent loads that bounds an interpreter reading the cell after the move:
//              the tape cell, then the table entry, then the head; no write, no stop test
//   plain      the interpreter as it was: that chain with the write and the stop test
//   RunBlind   the situation's own run, restart included
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "core/exchange/BusyBeaverFormat.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "testsupport/TestMachine.h"

namespace lindar {
namespace {

// Never stops and moves irregularly over three symbols: passes to and fro over 1000 random bits,
// replacing them by their running exclusive-or, with a step back and two forward wherever it writes a 1.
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

std::unique_ptr<TMasin> FromBusyBeaverText(const char* text) { return ReadBusyBeaverText(text).Machine; }

TestRecord BlankTest() {
    TestRecord t;
    t.InitialTape.fill(kBlank);
    t.AnswerTape.fill(kBlank);
    t.InitialHead = 500;
    t.TimeLimit = kMaxTimeLimit;
    return t;
}

TestRecord RandomBitsTest() {
    TestRecord t = BlankTest();
    t.InitialHead = 0;
    std::mt19937 random(1);
    for (auto& cell : t.InitialTape) cell = static_cast<std::uint8_t>(2 + (random() & 1));
    return t;
}

// Machines run from a blank tape to their end or the time limit: the four long ones of the goals
// first, then published busy-beaver machines and champions (cut at 999999 steps where they run longer).
struct Named {
    const char* name;
    std::function<std::unique_ptr<TMasin>()> make;
    TestRecord test = BlankTest();
};
std::vector<Named> Machines() {
    const auto bb = [](const char* text) { return [text] { return FromBusyBeaverText(text); }; };
    return {
        {"sweeper", Sweeper},
        {"bb5 champion", bb("1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA")},
        {"5-state irregular", bb("0RE1LD_1RE0RB_0RD1RB_0LA0LD_1LA1RB")},
        {"3-symbol irregular", Irregular, RandomBitsTest()},
        {"bb2", bb("1RB1LB_1LA1RZ")},
        {"bb3", bb("1RB1RZ_1LB0RC_1LC1LA")},
        {"bb4", bb("1RB1LB_1LA0LC_1RZ1LD_1RD0RA")},
        {"bb(2,3)", bb("1RB2LB1RZ_2LA2RB1LB")},
        {"bb(2,4)", bb("1RB2LA1RA1RA_1LB1LA3RB1RZ")},
        {"bb(3,3)", bb("0RB2LA1RA_1LA2RB1RC_1RZ1LB1LC")},
        {"bb5 second", bb("1RB0LC_1RC1RD_1LA0RB_0RE1RZ_1LC1RA")},
        {"bb5 marxen", bb("1RB1RA_1LC1LB_1RA1LD_1RA1LE_1RZ0LC")},
        {"bb6 kropitz", bb("1RB0LD_1RC0RF_1LC1LA_0LE1RZ_1LF0RB_0RC0RE")},
        {"bb6 2010", bb("1RB0LF_0RC0RD_1LD1RE_0LE0LD_0RA1RC_1LA1RZ")},
        {"counter", bb("1RB1LA_0LA0RB")},
        {"bouncer", bb("1RB0RC_0LC1RA_1LB1LC")},
        {"translated cycler", bb("1RB0RB_1LA1RB")},
        {"bb(4,3)", bb("1RB1RZ2RC_2LC2RD0LC_1RA2RB0LB_1LB0LD2RC")},
        {"bb(3,4)", bb("1RB1RA2LB3LA_2LA0LB1LC1LB_3RB3RC1RZ1LC")},
        {"stays",
         [] {
             return MakeMachine(4, "-1",
                                {{1, '-', "1 q2 C"}, {2, '1', "- q1 R"}, {1, '1', "1 q2 L"}, {2, '-', "- q1 C"}});
         }},
    };
}

// A machine bound to a situation, with its table in the plain form and a tape for the plain loops.
struct Subject {
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TSituatsioon> s;
    TestRecord test;
    std::vector<PlainEntry> table;
    std::vector<std::uint8_t> tape;  // cells kTapeFirstCell .. kTapeLastCell

    Subject(std::unique_ptr<TMasin> m, const TestRecord& t) : machine(std::move(m)), test(t) {
        s = TSituatsioon::Create(*machine);
        s->SetQuietAtStart(false);
        s->SetTest(test);
        table = PlainTable(*s);
        tape.assign(static_cast<std::size_t>(kTapeLastCell - kTapeFirstCell + 1), kBlank);
    }
    std::uint8_t* Start() {
        std::fill(tape.begin(), tape.end(), kBlank);
        std::uint8_t* zero = tape.data() - kTapeFirstCell;
        std::memcpy(zero, test.InitialTape.data(), kTestTapeCells);
        return zero + test.InitialHead;
    }
};

// Each round: the reference loop, the plain loop and the situation's RunTo over the same steps, in a
// rotating order; "vs reference" and "vs plain" are the medians of the speed ratios, RunTo's over
// theirs. A short run is repeated to last about as long as a long one, each time from its start: the
// plain loop's restart blanks the cells the run touched and copies the initial tape, RunTo's is
// RunTo(0). Refuses to give a figure when the plain loop and RunTo end in different places.
void BM_StepLoop(benchmark::State& state, std::size_t which) {
    const Named named = Machines()[which];
    Subject subject(named.make(), named.test);
    subject.s->RunTo(kMaxTimeLimit);
    const std::int32_t steps = subject.s->TimeMoment();
    const Config plain = Plain(subject.table.data(), subject.Start(), kMaxTimeLimit);
    if (plain.steps != steps || plain.head + subject.test.InitialHead != subject.s->HeadPlace()) {
        state.SkipWithError("the plain loop and RunTo differ");
        return;
    }
    const int repeats = std::max(1, kMaxTimeLimit / std::max(steps, 1));
    std::uint8_t* const zero = subject.tape.data() - kTapeFirstCell;
    const std::int32_t first = subject.s->TouchedFirst(), last = subject.s->TouchedLast();
    std::vector<double> vsReference, vsPlain;
    int turn = 0;
    for (auto _ : state) {
        double seconds[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int way = (k + turn) % 3;
            std::uint8_t* start = way == 2 ? nullptr : subject.Start();  // the whole fill is not timed
            seconds[way] = Seconds([&] {
                for (int r = 0; r < repeats; ++r) {
                    if (way == 0) {
                        benchmark::DoNotOptimize(Reference(subject.table.data(), start, steps));
                    } else if (way == 1) {
                        std::memset(zero + first, kBlank, static_cast<std::size_t>(last - first + 1));
                        std::memcpy(zero, subject.test.InitialTape.data(), kTestTapeCells);
                        benchmark::DoNotOptimize(Plain(subject.table.data(), start, steps));
                    } else {
                        subject.s->RunTo(0);
                        subject.s->RunTo(kMaxTimeLimit);
                    }
                }
            });
        }
        turn = (turn + 1) % 3;
        vsReference.push_back(seconds[0] / seconds[2]);
        vsPlain.push_back(seconds[1] / seconds[2]);
    }
    state.counters["vs reference"] = Median(vsReference);
    state.counters["vs plain"] = Median(vsPlain);
    state.SetLabel(std::string(named.name) + ", " + std::to_string(steps) + " steps x " + std::to_string(repeats));
}

// The 4-state busy beaver run blindly from the start with its report (RunTo(0), RunBlind), against its
// 107 bare steps in the plain loop: what a run costs beyond its steps.
void BM_BusyBeaverRunAndReport(benchmark::State& state) {
    Subject subject(BusyBeaver4(), BlankTest());
    std::vector<double> ratios;
    int turn = 0;
    for (auto _ : state) {
        double run = 0, bare = 0;
        for (int k = 0; k < 2; ++k) {
            if ((k + turn) % 2 == 0) {
                run = Seconds([&] {
                    for (int i = 0; i < 100; ++i) {
                        subject.s->RunTo(0);
                        subject.s->RunBlind();
                    }
                });
            } else {
                bare = Seconds([&] {
                    for (int i = 0; i < 100; ++i) {
                        std::uint8_t* start = subject.tape.data() - kTapeFirstCell + 500;
                        std::memset(start - 110, kBlank, 220);
                        benchmark::DoNotOptimize(Plain(subject.table.data(), start, 107));
                    }
                });
            }
        }
        turn ^= 1;
        ratios.push_back(run / bare);
    }
    if (subject.s->TimeMoment() != 107) state.SkipWithError("the busy beaver did not make 107 steps");
    state.counters["run/steps"] = Median(ratios);
    state.SetLabel("busy beaver 4: restart, 107 steps, report; 100 a round");
}

// A step back from time moment 999999 of the sweeper: a restart and 999998 steps again.
void BM_StepBack(benchmark::State& state) {
    Subject subject(Sweeper(), BlankTest());
    for (auto _ : state) {
        state.PauseTiming();
        subject.s->RunToTimeMoment(kMaxTimeLimit);
        state.ResumeTiming();
        subject.s->RunToTimeMoment(kMaxTimeLimit - 1);
    }
    state.SetLabel("sweeper, back from 999999");
}

void RegisterStepLoops() {
    const std::vector<Named> machines = Machines();
    for (std::size_t i = 0; i < machines.size(); ++i) {
        benchmark::RegisterBenchmark((std::string("BM_StepLoop/") + machines[i].name).c_str(), BM_StepLoop, i)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}
const int kRegistered = (RegisterStepLoops(), 0);

BENCHMARK(BM_BusyBeaverRunAndReport)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_StepBack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lindar
