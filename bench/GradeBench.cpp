// Grading a class: 100 machines with a set of 99 tests, one job against as many jobs as cores; and the
// cost of the runner's slices and hand-overs against running the same tests blindly on a plain thread.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TestPaths.h"
#include "cli/GradeCommand.h"
#include "cli/TestCommand.h"
#include "core/execution/Arvud.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/platform/MainThread.h"
#include "core/testset/TooTestidel.h"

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
    ->Arg(UsableCores())
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->MinTime(3.0);

// Runs the 99 tests blindly, one after the other, on `situation`; returns how many passed.
int RunBlindly(TSituatsioon& situation, const TMasin& machine, const std::vector<TestRecord>& tests) {
    situation.Init(machine);
    int passed = 0;
    for (const TestRecord& test : tests) {
        situation.LoadTest(test);
        situation.RunBlind();
        passed += situation.VerdictKind() < kVerdictFailed;
    }
    return passed;
}

std::vector<int> AllowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    sched_getaffinity(0, sizeof set, &set);
    std::vector<int> cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    }
    return cpus;
}

// Keeps the calling thread, and the threads it creates from now on, on these cores.
void KeepThisThreadOn(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int cpu : cpus) CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// A thread of its own that runs `round` whenever Run asks it to, while the asking thread spins, as the
// main thread spins while the runner's worker runs a test.
class PlainWorker {
public:
    explicit PlainWorker(std::function<void()> round) : FRound(std::move(round)), FThread([this] { Loop(); }) {}
    ~PlainWorker() {
        {
            std::lock_guard guard(FMutex);
            FStop = true;
        }
        FWake.notify_one();
        FThread.join();
    }
    void Run() {
        {
            std::lock_guard guard(FMutex);
            ++FAsked;
        }
        FWake.notify_one();
        while (FDone.load() < FAsked) {
        }
    }

private:
    void Loop() {
        for (int round = 1;; ++round) {
            {
                std::unique_lock lock(FMutex);
                FWake.wait(lock, [&] { return FAsked >= round || FStop; });
                if (FStop) return;
            }
            FRound();
            FDone = round;
        }
    }

    std::function<void()> FRound;
    std::mutex FMutex;
    std::condition_variable FWake;
    int FAsked = 0;  // guarded by FMutex; read without it only by the thread that writes it
    std::atomic<int> FDone{0};
    bool FStop = false;
    std::thread FThread;
};

// What the runner's slices of 1000 steps and its hand-overs cost: one machine on the 99 tests through
// the runner (the set, its worker and its situation kept from round to round, as grading keeps them
// from machine to machine) against the same tests run blindly, one after the other, on a plain thread.
// On these shared machines one core can be a tenth faster than another, more than what is measured
// here, so the runner's worker and the plain thread share one core and this thread has another; each
// round runs the three ways in turn, in an order that rotates, and the counters are the medians of the
// rounds' ratios. "vs here" runs the tests on this thread instead, so it also shows how the cores differ.
void BM_RunnerAgainstRunBlind(benchmark::State& state) {
    const std::vector<int> cpus = AllowedCpus();
    if (cpus.size() < 2) {
        state.SkipWithError("needs two cores");
        return;
    }
    auto machine = TMasin::CreateFromFile(MachinePath());
    const std::vector<TestRecord> tests = Class::Tests();
    auto set = TTooTestidel::Open(TheClass().TestsPath());
    auto plain = TSituatsioon::Create(*machine);
    auto here = TSituatsioon::Create(*machine);
    plain->SetQuietAtStart(false);
    here->SetQuietAtStart(false);
    int plainPassed = 0;

    // The runner's worker starts at the first run and takes this thread's cores then.
    KeepThisThreadOn({cpus[1]});
    set->BindToMachine(*machine);
    RunAllTests(*set);
    PlainWorker worker([&] { plainPassed = RunBlindly(*plain, *machine, tests); });
    KeepThisThreadOn({cpus[0]});

    std::vector<double> againstPlain, againstHere;
    int turn = 0;
    for (auto _ : state) {
        double seconds[3] = {};
        for (int k = 0; k < 3; ++k) {
            const int way = (k + turn) % 3;
            const auto before = std::chrono::steady_clock::now();
            if (way == 0) {
                set->BindToMachine(*machine);
                RunAllTests(*set);
                if (set->Passed() != kMaxTests) state.SkipWithError("a test failed in the runner");
            } else if (way == 1) {
                worker.Run();
                if (plainPassed != kMaxTests) state.SkipWithError("a test failed on the plain thread");
            } else if (RunBlindly(*here, *machine, tests) != kMaxTests) {
                state.SkipWithError("a test failed on this thread");
            }
            seconds[way] = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
        }
        turn = (turn + 1) % 3;
        againstPlain.push_back(seconds[0] / seconds[1]);
        againstHere.push_back(seconds[0] / seconds[2]);
    }
    KeepThisThreadOn(cpus);
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["runner/blind"] = median(againstPlain);
    state.counters["vs here"] = median(againstHere);
}
BENCHMARK(BM_RunnerAgainstRunBlind)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
}  // namespace lindar
