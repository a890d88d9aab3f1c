// `lindar-run grade`: one test set, many machines, several runners at once.
#include "cli/GradeCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "cli/TestCommand.h"
#include "core/machine/Masin.h"
#include "core/platform/MainThread.h"
#include "core/testset/LaneRunner.h"
#include "core/testset/TooTestidel.h"

namespace lindar {
namespace {

constexpr const char* kFooter =
    "Käivitab iga masina testihulga igal testil, iga masina oma testihulga koopial ja oma lõimes (mitu testi\n"
    "korraga), kuni N masinat korraga (vaikimisi protsessorituumade arv). Näitab ühe rea masina kohta, antud\n"
    "järjekorras:\n"
    "  <fail>\\t<läbitud>/<kokku>\n"
    "  <fail>\\t<miks masinat ei saa hinnata>\\t0/<kokku>      (loetamatu või sobimatu masin)\n"
    "siis\n"
    "  machines: M all passed: K\n"
    "\n"
    "Lõpetamise olek: 0, kui iga masin läbis kõik testid, 1, kui mõni mitte, 2, kui testihulka või valikuid\n"
    "ei saa kasutada.\n";

struct GradeOptions {
    std::string testsPath;
    std::vector<std::string> machines;
    unsigned jobs = 0;
    bool verbose = false, json = false;
};

// Messages shown while a machine is loaded and bound, kept for its line instead of going to err.
std::string OneLine(const std::string& captured) {
    std::string line;
    std::istringstream in(captured);
    for (std::string part; std::getline(in, part);) {
        if (part.empty()) continue;
        if (!line.empty()) line += ' ';
        line += part;
    }
    return line;
}

// A test set with the machine it is bound to (which must outlive the binding), the lanes that run it
// and the thread they run on while the machine is graded. A runner goes from one machine to the next,
// keeping its set and its lanes.
struct Runner {
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TTooTestidel> set;
    TLaneRunner lanes;
    std::thread thread;
};

// The runners whose thread has finished, told to the thread that waits for them (which sleeps meanwhile,
// leaving every core to the runners).
class Finished {
public:
    void Add(std::size_t runner) {
        {
            std::lock_guard guard(FMutex);
            FRunners.push_back(runner);
        }
        FChanged.notify_one();
    }
    std::size_t Wait() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return !FRunners.empty(); });
        const std::size_t runner = FRunners.front();
        FRunners.pop_front();
        return runner;
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<std::size_t> FRunners;
};

struct Grade {
    std::string path;
    std::string refusal;  // why the machine cannot be graded; empty when it was run
    int passed = 0;
    std::string testLines, testsJson;
};

// Loads the machine and binds the runner's set, made a fresh copy of the master, and its lanes to it
// (here, since binding shows messages and sets the default time limit); starts its runs on the
// runner's thread, which says so to `finished` when they are done. False for a machine that cannot
// be graded, which leaves the runner's machine as it was.
bool Start(Grade& grade, const TTooTestidel& master, Runner& runner, std::size_t index, Finished& finished,
           std::istream& in) {
    std::ostringstream captured;
    std::unique_ptr<TMasin> machine;
    {
        StreamMessages messages(captured);
        machine = LoadMachineFile(grade.path, in, messages, captured);
        if (machine) {
            if (runner.set) {
                runner.set->CopyFrom(master);
            } else {
                runner.set = master.Copy();
            }
            runner.set->BindToMachine(*machine);
        }
    }
    if (!machine || !runner.set->Bound()) {
        grade.refusal = OneLine(captured.str());
        return false;
    }
    // The set's situation now reads the new machine; the one it read before may go.
    runner.machine = std::move(machine);
    runner.lanes.BindToMachine(*runner.machine);
    runner.thread = std::thread([&runner, index, &finished] {
        runner.set->RunPendingIn(runner.lanes);
        finished.Add(index);
    });
    return true;
}

// Keeps what is printed.
void Finish(Grade& grade, const TTooTestidel& set, const GradeOptions& o) {
    grade.passed = set.Passed();
    if (o.verbose && !o.json) {
        std::ostringstream lines;
        PrintTestLines(set, lines);
        grade.testLines = lines.str();
    }
    if (o.json) grade.testsJson = TestResultsJson(set);
}

void Print(const GradeOptions& o, const std::vector<Grade>& grades, int total, int allPassed, std::ostream& out) {
    if (o.json) {
        JsonArray machines;
        for (const Grade& g : grades) {
            JsonObject machine;
            machine.Text("path", g.path).Number("passed", g.passed);
            if (!g.refusal.empty()) machine.Text("error", g.refusal);
            machines.Raw(machine.Raw("tests", g.refusal.empty() ? g.testsJson : "[]").Json());
        }
        out << JsonObject()
                   .Text("tests", o.testsPath)
                   .Number("total", total)
                   .Raw("machines", machines.Json())
                   .Number("allPassed", allPassed)
                   .Json()
            << '\n';
        return;
    }
    for (const Grade& g : grades) {
        out << g.path << '\t';
        if (!g.refusal.empty()) out << g.refusal << '\t';
        out << g.passed << '/' << total << '\n';
        if (o.verbose) out << g.testLines;
    }
    out << "machines: " << grades.size() << " all passed: " << allPassed << '\n';
}

int GradeAll(GradeOptions& options, CliIo& io) {
    if (options.jobs == 0) options.jobs = static_cast<unsigned>(UsableCores());
    std::ostream& out = io.out;
    std::ostream& err = io.err;
    const KeepDefaultTimeLimit keepLimit;
    std::unique_ptr<TTooTestidel> master;
    {
        StreamMessages messages(err);
        master = LoadTestSetFile(options.testsPath, io.in, err);
    }
    if (!master) return kExitBadInput;
    // Every machine gets a copy of the tests as read once, so each sees the same time limits even
    // where the file left them to the default (which every run changes).
    const int total = master->Count();

    std::vector<Grade> grades(options.machines.size());
    for (std::size_t i = 0; i < grades.size(); ++i) grades[i].path = options.machines[i];
    std::vector<Runner> runners(std::min<std::size_t>(options.jobs, grades.size()));
    std::vector<Grade*> running(runners.size(), nullptr);  // the grade each runner is busy with
    Finished finished;
    std::size_t next = 0, busy = 0;
    while (next < grades.size() || busy > 0) {
        for (std::size_t i = 0; i < runners.size(); ++i) {
            while (!running[i] && next < grades.size()) {
                Grade& grade = grades[next++];
                if (Start(grade, *master, runners[i], i, finished, io.in)) {
                    running[i] = &grade;
                    ++busy;
                }
            }
        }
        if (busy == 0) continue;
        const std::size_t i = finished.Wait();
        runners[i].thread.join();
        Finish(*running[i], *runners[i].set, options);
        running[i] = nullptr;
        --busy;
    }

    int allPassed = 0;
    for (const Grade& g : grades) allPassed += (g.refusal.empty() && g.passed == total) ? 1 : 0;
    Print(options, grades, total, allPassed, out);
    return allPassed == static_cast<int>(grades.size()) ? kExitPassed : kExitFailed;
}

}  // namespace

CliAction SetupGradeCommand(CLI::App& command) {
    auto o = std::make_shared<GradeOptions>();
    command.footer(kFooter);
    command.add_option("TESTID", o->testsPath, "testihulga fail (.tes); - loeb standardsisendit")->required();
    command.add_option("MASINAD", o->machines, "masinafailid (.lnd)")->required();
    command.add_option("-j,--jobs", o->jobs, "mitu masinat korraga, 1 kuni 1024 (vaikimisi tuumade arv)")
        ->type_name("N")
        ->check(WholeNumber(1, 1024));
    AddFlag(command, "-v,--verbose", o->verbose, "lisab iga masina testide read");
    AddFlag(command, "--json", o->json, "näitab ühe JSON-dokumendi");
    return [o](CliIo& io) { return GradeAll(*o, io); };
}

}  // namespace lindar
