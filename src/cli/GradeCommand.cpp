// `lindar-run grade`: one test set, many machines, several runners at once.
#include "cli/GradeCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "cli/TestCommand.h"
#include "core/machine/Masin.h"
#include "core/platform/MainThread.h"
#include "core/testset/TooTestidel.h"

namespace lindar {
namespace {

constexpr const char* kFooter =
    "Käivitab iga masina testihulga igal testil, iga masina oma testihulga koopial ja oma töölõimes, kuni N\n"
    "masinat korraga (vaikimisi protsessorituumade arv). Näitab ühe rea masina kohta, antud järjekorras:\n"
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

// A test set with the machine it is bound to (which must outlive the binding). A runner goes from one
// machine to the next, keeping its worker thread and its situation.
struct Runner {
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TTooTestidel> set;
};

struct Grade {
    std::string path;
    std::string refusal;  // why the machine cannot be graded; empty when it was run
    int passed = 0;
    std::string testLines, testsJson;
};

// Loads the machine and binds the runner's set, made a fresh copy of the master, to it; starts its
// runs. False for a machine that cannot be graded, which leaves the runner's machine as it was.
bool Start(Grade& grade, const TTooTestidel& master, Runner& runner, std::istream& in) {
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
    runner.set->RunPending();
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
    auto done = [&](std::size_t i) { return running[i] && !runners[i].set->Running(); };
    std::size_t next = 0, busy = 0;
    while (next < grades.size() || busy > 0) {
        // The workers' hand-overs wait while this thread loads a machine or keeps a result, so between
        // any two such steps it serves those that have come in.
        for (std::size_t i = 0; i < runners.size(); ++i) {
            while (!running[i] && next < grades.size()) {
                Grade& grade = grades[next++];
                if (Start(grade, *master, runners[i], io.in)) {
                    running[i] = &grade;
                    ++busy;
                }
                MainThread().ServePending();
            }
        }
        if (busy == 0) continue;
        MainThread().ServeUntil([&] {
            for (std::size_t i = 0; i < runners.size(); ++i) {
                if (done(i)) return true;
            }
            return false;
        });
        for (std::size_t i = 0; i < runners.size(); ++i) {
            if (!done(i)) continue;
            Finish(*running[i], *runners[i].set, options);
            running[i] = nullptr;
            --busy;
            MainThread().ServePending();
        }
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
