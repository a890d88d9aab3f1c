// `lindar-run run` as a process, against a plain program that steps the same machine as its own process
// and against /bin/true.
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

// A folder of this run's own, removed at exit.
const std::filesystem::path& ScratchFolder() {
    struct Folder {
        Folder() : path(std::filesystem::temp_directory_path() / ("lindar-bench-" + std::to_string(::getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
        std::filesystem::path path;
    };
    static const Folder folder;
    return folder.path;
}

std::string SweeperFile() {
    static const std::string path = [] {
        const std::string file = (ScratchFolder() / "sweeper.lnd").string();
        Sweeper()->SaveToFile(file);
        return file;
    }();
    return path;
}

// A copy of the program in the scratch folder. The programs of a pair are measured as copies made alike:
// a file as the linker wrote it stays in the page cache in small pages, which cost more to map than the
// large ones of a file copied or read from disk (as /bin/true is), and that alone moved the ratio of the
// busy beaver's run to /bin/true from 1.40 to 1.52 here.
std::string Copied(const std::string& program) {
    const auto copy = ScratchFolder() / std::filesystem::path(program).filename();
    if (!std::filesystem::exists(copy)) std::filesystem::copy_file(program, copy);
    return copy.string();
}

// Two programs started in turn, the first of a round alternating, and the counter the median of the
// rounds' ratios. Each pair is a benchmark of its own, so that neither program is measured just after
// an unrelated, heavier one (a 999999-step run leaves the caches cold for whatever comes next).
void RunPair(benchmark::State& state, const char* counter, const std::vector<std::string>& measured,
             const std::vector<std::string>& base) {
    std::vector<double> ratios;
    bool measuredFirst = true;
    for (auto _ : state) {
        double measuredSeconds, baseSeconds;
        if (measuredFirst) {
            measuredSeconds = SpawnSeconds(measured);
            baseSeconds = SpawnSeconds(base);
        } else {
            baseSeconds = SpawnSeconds(base);
            measuredSeconds = SpawnSeconds(measured);
        }
        measuredFirst = !measuredFirst;
        ratios.push_back(measuredSeconds / baseSeconds);
    }
    state.counters[counter] = Median(ratios);
}

// "run/plain": lindar-run run on the sweeper for 999999 steps against the plain program doing the same.
void BM_RunProcess_Sweeper(benchmark::State& state) {
    RunPair(state, "run/plain", {Copied(LINDAR_RUN), "run", SweeperFile(), "--limit", "999999"},
            {Copied(PLAIN_STEPPER), "sweeper"});
}
// "bb4/true": lindar-run run on the 4-state busy beaver (107 steps and the report) against /bin/true.
void BM_RunProcess_BusyBeaver4(benchmark::State& state) {
    RunPair(state, "bb4/true", {Copied(LINDAR_RUN), "run", std::string(kTestDataDir) + "/machines/BusyBeaver4.lnd"},
            {Copied("/bin/true")});
}
// "version/true": lindar-run --version against /bin/true, the start-up of the program and its parser.
void BM_RunProcess_Version(benchmark::State& state) {
    RunPair(state, "version/true", {Copied(LINDAR_RUN), "--version"}, {Copied("/bin/true")});
}
BENCHMARK(BM_RunProcess_Sweeper)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RunProcess_BusyBeaver4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RunProcess_Version)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
}  // namespace lindar
