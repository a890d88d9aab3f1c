// `lindar-run run` as a process, against a plain program that steps the same machine as its own process
// and against /bin/true: each round starts every contender once, in a rotating order, and the counters
// are the medians of the rounds' ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "TestPaths.h"
#include "core/machine/Masin.h"
#include "testsupport/TestMachine.h"

extern char** environ;

namespace lindar {
namespace {

// Starts the program with its output going nowhere and waits for it; the seconds it took.
double SpawnSeconds(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto before = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    posix_spawn_file_actions_destroy(&actions);
    return seconds;
}

// "run/plain": lindar-run run on the sweeper for 999999 steps against the plain program doing the same;
// "bb4/true": lindar-run run on the 4-state busy beaver (107 steps and the report) against /bin/true;
// "version/true": lindar-run --version against /bin/true, the start-up of the program before any command.
void BM_RunProcess(benchmark::State& state) {
    const std::string sweeper =
        (std::filesystem::temp_directory_path() / ("lindar-bench-sweeper-" + std::to_string(::getpid()) + ".lnd"))
            .string();
    Sweeper()->SaveToFile(sweeper);
    const std::string bb4 = std::string(kTestDataDir) + "/machines/BusyBeaver4.lnd";
    const std::vector<std::vector<std::string>> ways = {
        {LINDAR_RUN, "run", sweeper, "--limit", "999999"},
        {PLAIN_STEPPER, "sweeper"},
        {LINDAR_RUN, "run", bb4},
        {"/bin/true"},
        {LINDAR_RUN, "--version"},
    };
    std::vector<double> runVsPlain, bb4VsTrue, versionVsTrue;
    int turn = 0;
    for (auto _ : state) {
        std::vector<double> seconds(ways.size());
        for (std::size_t i = 0; i < ways.size(); ++i) {
            const std::size_t way = (i + static_cast<std::size_t>(turn)) % ways.size();
            seconds[way] = SpawnSeconds(ways[way]);
        }
        turn = (turn + 1) % static_cast<int>(ways.size());
        runVsPlain.push_back(seconds[0] / seconds[1]);
        bb4VsTrue.push_back(seconds[2] / seconds[3]);
        versionVsTrue.push_back(seconds[4] / seconds[3]);
    }
    std::filesystem::remove(sweeper);
    state.counters["run/plain"] = Median(runVsPlain);
    state.counters["bb4/true"] = Median(bb4VsTrue);
    state.counters["version/true"] = Median(versionVsTrue);
    state.SetLabel("processes: 999999 sweeper steps; the busy beaver");
}
BENCHMARK(BM_RunProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace lindar
