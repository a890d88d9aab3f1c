// Grading a class: 100 machines with a set of 99 tests, one job against as many jobs as cores; and the
// cost of the runner's slices and hand-overs against running the same tests blindly on a situation.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "cli/GradeCommand.h"
#include "cli/TestCommand.h"
#include "execution/Arvud.h"
#include "execution/Situatsioon.h"
#include "machine/Masin.h"
#include "platform/FileIO.h"
#include "tests/TooTestidel.h"

namespace lindar {
namespace {

constexpr int kMachines = 100;

// Unary addition: copies both arguments mark by mark, so its runs take from a few thousand to a few
// hundred thousand steps, like a careful student's machine.
std::string MachinePath() { return std::string(kTestDataDir) + "/../examples/yhend-liitmine.lnd"; }

// The 99 tests x1 + x2 and a folder with the test set and 100 copies of the machine.
class Class {
public:
    Class() {
        FFolder = std::filesystem::temp_directory_path() / ("lindar-grade-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(FFolder);
        const std::string machine = ReadWholeFile(MachinePath()).value();
        for (int i = 0; i < kMachines; ++i) {
            const std::string path = (FFolder / ("student" + std::to_string(i) + ".lnd")).string();
            WriteFileAtomically(path, machine);
            FMachines.push_back(path);
        }
        auto set = TTooTestidel::Create(0);
        for (const TestRecord& test : Tests()) set->InsertTest(set->Count() + 1, test);
        FTests = (FFolder / "addition.tes").string();
        set->SaveToFile(FTests);
    }
    ~Class() { std::filesystem::remove_all(FFolder); }

    static std::vector<TestRecord> Tests() {
        std::vector<TestRecord> tests;
        for (int i = 0; i < kMaxTests; ++i) {
            NumberTuple initial, answer;
            initial.count = 2;
            initial.numbers = {1 + (i * 37) % 160, 1 + (i * 61) % 150};
            answer = initial;
            answer.count = 3;
            answer.numbers[2] = initial.numbers[0] + initial.numbers[1];
            TestRecord test;
            test.InitialHead = EncodeTuple(0, initial, test.InitialTape);
            test.AnswerHead = EncodeTuple(0, answer, test.AnswerTape);
            test.TimeLimit = kMaxTimeLimit;
            tests.push_back(test);
        }
        return tests;
    }

    const std::string& TestsPath() const { return FTests; }
    const std::vector<std::string>& Machines() const { return FMachines; }

private:
    std::filesystem::path FFolder;
    std::string FTests;
    std::vector<std::string> FMachines;
};

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

Class& TheClass() {
    static Class theClass;
    return theClass;
}

void BM_GradeClass(benchmark::State& state) {
    std::vector<std::string> args = {TheClass().TestsPath()};
    args.insert(args.end(), TheClass().Machines().begin(), TheClass().Machines().end());
    args.insert(args.end(), {"--jobs", std::to_string(state.range(0))});
    double mainThreadSeconds = 0, realSeconds = 0;
    for (auto _ : state) {
        std::ostringstream out, err;
        const double cpuBefore = ThreadCpuSeconds();
        const auto before = std::chrono::steady_clock::now();
        if (GradeCommand(args, out, err) != kExitPassed) state.SkipWithError("a machine failed a test");
        realSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        mainThreadSeconds += ThreadCpuSeconds() - cpuBefore;
    }
    state.counters["tests/s"] = double(kMachines) * kMaxTests * double(state.iterations()) / realSeconds;
    // The thread that serves every hand-over: the share of the time it was running (working or spinning).
    state.counters["main busy"] = mainThreadSeconds / realSeconds;
}
// CPU time is that of the whole process: against the real time it shows how many cores were kept busy,
// and against one job what running at once costs in all.
BENCHMARK(BM_GradeClass)
    ->Arg(1)
    ->Arg(std::max(1u, std::thread::hardware_concurrency()))
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

// One machine on the 99 tests, the runner's way: a worker in slices of 1000 steps, a hand-over to
// this thread after every test.
void BM_ThroughTheRunner(benchmark::State& state) {
    auto machine = TMasin::CreateFromFile(MachinePath());
    for (auto _ : state) {
        auto set = TTooTestidel::Open(TheClass().TestsPath());
        set->BindToMachine(*machine);
        RunAllTests(*set);
        if (set->Passed() != kMaxTests) state.SkipWithError("a test failed");
    }
}
BENCHMARK(BM_ThroughTheRunner)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same tests run blindly, one after the other, on a situation of this thread.
void BM_RunBlindDirectly(benchmark::State& state) {
    auto machine = TMasin::CreateFromFile(MachinePath());
    const std::vector<TestRecord> tests = Class::Tests();
    for (auto _ : state) {
        auto set = TTooTestidel::Open(TheClass().TestsPath());  // the same reading cost as the runner's
        auto situation = TSituatsioon::Create(*machine);
        situation->SetQuietAtStart(false);
        int passed = 0;
        for (const TestRecord& test : tests) {
            situation->SetTest(test);
            situation->RunBlind();
            passed += situation->VerdictKind() < kVerdictFailed;
        }
        if (passed != kMaxTests) state.SkipWithError("a test failed");
    }
}
BENCHMARK(BM_RunBlindDirectly)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
}  // namespace lindar
