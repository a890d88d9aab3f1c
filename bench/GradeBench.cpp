// Grading, as ratios measured side by side: one machine's 99 tests in lanes against one test at a time
// on one core, and against the test set's worker; and `grade --jobs N` against `--jobs 1`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "TestPaths.h"
#include "cli/Cli.h"
#include "core/execution/Arvud.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/platform/MainThread.h"
#include "core/testset/LaneRunner.h"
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
            initial.Count = 2;
            initial.Numbers = {1 + (i * 37) % 160, 1 + (i * 61) % 150};
            answer = initial;
            answer.Count = 3;
            answer.Numbers[2] = initial.Numbers[0] + initial.Numbers[1];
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

Class& TheClass() {
    static Class theClass;
    return theClass;
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The 99 tests run one at a time by the plain loop alone, without loading or reporting: the steps of
// one test at a time as the interpreter made them before. Each restart blanks the cells the test's run
// touched and copies its initial tape.
class PlainTests {
public:
    PlainTests(const TMasin& machine, const std::vector<TestRecord>& tests)
        : FTests(tests), FTape(static_cast<std::size_t>(kTapeLastCell - kTapeFirstCell + 1), kBlank) {
        TLaneRunner lanes(1);
        lanes.BindToMachine(machine);
        FRanges.resize(tests.size());
        FSteps.resize(tests.size());
        lanes.Run(tests, [&](std::size_t i, const TSituatsioon& s) {
            if (FTable.empty()) FTable = PlainTable(s);
            FRanges[i] = {s.TouchedFirst(), s.TouchedLast()};
            FSteps[i] = s.TimeMoment();
        });
    }
    // False when a run makes other steps than the interpreter's.
    bool Run() {
        std::uint8_t* const zero = FTape.data() - kTapeFirstCell;
        bool same = true;
        for (std::size_t i = 0; i < FTests.size(); ++i) {
            const auto [first, last] = FRanges[i];
            std::memset(zero + first, kBlank, static_cast<std::size_t>(last - first + 1));
            std::memcpy(zero, FTests[i].InitialTape.data(), kTestTapeCells);
            same = same && Plain(FTable.data(), zero + FTests[i].InitialHead, FTests[i].TimeLimit).steps == FSteps[i];
        }
        return same;
    }

private:
    std::vector<TestRecord> FTests;
    std::vector<PlainEntry> FTable;
    std::vector<std::uint8_t> FTape;
    std::vector<std::pair<std::int32_t, std::int32_t>> FRanges;
    std::vector<std::int32_t> FSteps;
};

// One machine on the 99 tests: the test set's worker (slices, hand-overs served by this thread), the
// plain loop one test at a time (PlainTests), and the lanes on this thread with 1, 2, 3, 4, 6 and 8
// lanes, each round in a rotating order. The counters are the medians of the rounds' speed ratios of
// each number of lanes against one lane (one test at a time in the same code), and of the runner's
// default number of lanes against the plain loop and against the worker. Refuses a figure when a way
// does not pass every test.
void BM_Lanes(benchmark::State& state) {
    auto machine = TMasin::CreateFromFile(MachinePath());
    auto set = TTooTestidel::Open(TheClass().TestsPath());
    PlainTests plain(*machine, Class::Tests());
    const std::vector<int> counts = {1, 2, 3, 4, 6, 8};
    const auto best =
        static_cast<std::size_t>(std::find(counts.begin(), counts.end(), TLaneRunner::kDefaultLanes) - counts.begin());
    std::vector<std::unique_ptr<TLaneRunner>> lanes;
    for (int k : counts) {
        lanes.push_back(std::make_unique<TLaneRunner>(k));
        lanes.back()->BindToMachine(*machine);
    }
    // ways 0 to counts.size() - 1 the runner with counts[way] lanes, then the worker and the plain loop
    const std::size_t workerWay = counts.size(), plainWay = workerWay + 1, ways = plainWay + 1;
    std::vector<std::vector<double>> ratios(counts.size());
    std::vector<double> vsPlain, vsWorker;
    std::size_t turn = 0;
    for (auto _ : state) {
        std::vector<double> seconds(ways);
        for (std::size_t i = 0; i < ways; ++i) {
            const std::size_t way = (i + turn) % ways;
            set->BindToMachine(*machine);
            bool passed = true;
            seconds[way] = Seconds([&] {
                if (way == workerWay) {
                    set->RunPending();
                    MainThread().ServeUntil([&] { return !set->Running(); });
                    set->Pause();  // so that binding again starts no run
                } else if (way == plainWay) {
                    passed = plain.Run();
                } else {
                    set->RunPendingIn(*lanes[way]);
                }
            });
            if (way != plainWay) passed = set->Passed() == kMaxTests;
            if (!passed) state.SkipWithError("a way did not pass every test as the interpreter does");
        }
        turn = (turn + 1) % ways;
        for (std::size_t k = 1; k < counts.size(); ++k) ratios[k].push_back(seconds[0] / seconds[k]);
        vsPlain.push_back(seconds[plainWay] / seconds[best]);
        vsWorker.push_back(seconds[workerWay] / seconds[best]);
    }
    for (std::size_t k = 1; k < counts.size(); ++k) {
        state.counters[std::to_string(counts[k]) + " lanes/1"] = Median(ratios[k]);
    }
    state.counters["lanes/1"] = Median(ratios[best]);
    state.counters["lanes/plain"] = Median(vsPlain);
    state.counters["lanes/worker"] = Median(vsWorker);
    state.SetLabel("99 tests of unary addition, one core, " + std::to_string(TLaneRunner::kDefaultLanes) +
                   " lanes by default");
}
BENCHMARK(BM_Lanes)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// `grade` of 100 machines with 1, 2, 3, 4 and 8 jobs (as many as there are cores), each round in a
// rotating order; "jobs N" is the median of the rounds' speed ratios against one job divided by N, so
// 1.0 is perfect scaling. "main busy" is the share of the real time the calling thread, which loads
// the machines and waits for the jobs, was running with one job.
void BM_GradeJobs(benchmark::State& state) {
    std::vector<int> jobs = {1};
    for (int n : {2, 3, 4, 8}) {
        if (n <= UsableCores()) jobs.push_back(n);
    }
    std::vector<std::vector<double>> scaling(jobs.size());
    std::vector<double> mainBusy;
    int turn = 0;
    for (auto _ : state) {
        std::vector<double> seconds(jobs.size());
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            const std::size_t way = (i + static_cast<std::size_t>(turn)) % jobs.size();
            std::vector<std::string> args = {"grade", TheClass().TestsPath()};
            args.insert(args.end(), TheClass().Machines().begin(), TheClass().Machines().end());
            args.insert(args.end(), {"--jobs", std::to_string(jobs[way])});
            std::istringstream in;
            std::ostringstream out, err;
            const double cpuBefore = ThreadCpuSeconds();
            seconds[way] = Seconds([&] {
                if (RunLindarRun(args, {in, out, err}) != 0) state.SkipWithError("a machine failed a test");
            });
            if (way == 0) mainBusy.push_back((ThreadCpuSeconds() - cpuBefore) / seconds[way]);
        }
        turn = (turn + 1) % static_cast<int>(jobs.size());
        for (std::size_t way = 1; way < jobs.size(); ++way) {
            scaling[way].push_back(seconds[0] / seconds[way] / jobs[way]);
        }
    }
    for (std::size_t way = 1; way < jobs.size(); ++way) {
        state.counters["jobs " + std::to_string(jobs[way])] = Median(scaling[way]);
    }
    state.counters["main busy"] = Median(mainBusy);
    state.SetLabel("100 machines x 99 tests");
}
// Starts `lindar-run grade --jobs 1` of the 100 machines `count` times at once, as processes of their
// own, and waits for them all. False when one could not be started or did not pass.
bool GradeProcesses(int count) {
    std::vector<std::string> args = {LINDAR_RUN, "grade", TheClass().TestsPath()};
    args.insert(args.end(), TheClass().Machines().begin(), TheClass().Machines().end());
    args.insert(args.end(), {"--jobs", "1"});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<pid_t> pids;
    bool passed = true;
    for (int i = 0; i < count; ++i) {
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            pids.push_back(pid);
        } else {
            passed = false;
        }
    }
    for (const pid_t pid : pids) {
        int status = 0;
        passed = waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0 && passed;
    }
    posix_spawn_file_actions_destroy(&actions);
    return passed;
}

// What the cores give when nothing is shared: N separate `grade --jobs 1` processes at once against one
// alone, each round in a rotating order; "N at once" is the median of the rounds' ratios of one's time
// to N's, so 1.0 means N cores do N times the work of one. The bound `--jobs N` can reach here.
void BM_GradeProcesses(benchmark::State& state) {
    std::vector<int> counts = {1};
    for (int n : {2, 3, 4, 8}) {
        if (n <= UsableCores()) counts.push_back(n);
    }
    std::vector<std::vector<double>> ratios(counts.size());
    std::size_t turn = 0;
    for (auto _ : state) {
        std::vector<double> seconds(counts.size());
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const std::size_t way = (i + turn) % counts.size();
            seconds[way] = Seconds([&] {
                if (!GradeProcesses(counts[way])) state.SkipWithError("a grading process failed");
            });
        }
        turn = (turn + 1) % counts.size();
        for (std::size_t way = 1; way < counts.size(); ++way) ratios[way].push_back(seconds[0] / seconds[way]);
    }
    for (std::size_t way = 1; way < counts.size(); ++way) {
        state.counters[std::to_string(counts[way]) + " at once"] = Median(ratios[way]);
    }
    state.SetLabel("processes of grade --jobs 1, 100 machines x 99 tests");
}
BENCHMARK(BM_GradeProcesses)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

BENCHMARK(BM_GradeJobs)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace
}  // namespace lindar
