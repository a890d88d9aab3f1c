// `lindar-run grade`: one test set, many machines, several runners at once.
#include "cli/GradeCommand.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <thread>

#include "cli/TestCommand.h"
#include "machine/Masin.h"
#include "platform/MainThread.h"
#include "tests/TooTestidel.h"
#include "text/Cp1257.h"

namespace lindar {
namespace {

constexpr const char* kUsage =
    "usage: lindar-run grade TESTS.tes MACHINE.lnd... [--jobs N] [--verbose] [--json]\n"
    "\n"
    "Runs every machine on every test of the test set, each machine on its own copy of the set with its\n"
    "own worker thread, up to N machines at once (default: the number of cores). Prints one line per\n"
    "machine, in the order given:\n"
    "  <path>\\t<passed>/<total>\n"
    "  <path>\\t<why it cannot be graded>\\t0/<total>      (an unreadable or unfitting machine)\n"
    "then\n"
    "  machines: M all passed: K\n"
    "  --verbose   adds each machine's test lines (<position>\\t<verdict>\\t<time used>\\t<verdict text>)\n"
    "  --json      prints one JSON document instead\n"
    "\n"
    "Exit status: 0 when every machine passed every test, 1 when any did not, 2 when the test set or the\n"
    "options cannot be used.\n";

struct GradeOptions {
    std::string testsPath;
    std::vector<std::string> machines;
    unsigned jobs = 0;
    bool verbose = false, json = false, help = false;
};

bool ParseOptions(const std::vector<std::string>& args, GradeOptions& o, std::ostream& err) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--json") {
            o.json = true;
        } else if (arg == "--jobs" || arg.rfind("--jobs=", 0) == 0) {
            std::string value = arg.size() > 6 ? arg.substr(7) : (i + 1 < args.size() ? args[++i] : "");
            const auto n = ParseInteger(value, 1, 1024);
            if (!n) {
                err << "lindar-run grade: --jobs takes a whole number from 1 to 1024, not '" << value << "'\n";
                return false;
            }
            o.jobs = static_cast<unsigned>(*n);
        } else if (arg.size() > 1 && arg[0] == '-') {
            err << "lindar-run grade: unknown option " << arg << '\n';
            return false;
        } else if (o.testsPath.empty()) {
            o.testsPath = arg;
        } else {
            o.machines.push_back(arg);
        }
    }
    if (o.help) return true;
    if (o.testsPath.empty() || o.machines.empty()) {
        err << "lindar-run grade: give a test-set file and at least one machine file\n\n" << kUsage;
        return false;
    }
    if (o.jobs == 0) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    return true;
}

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

struct Grade {
    std::string path;
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TTooTestidel> set;
    std::string refusal;  // why the machine cannot be graded; empty when it was run
    int passed = 0;
    std::string testLines, testsJson;
    bool finished = false;
};

// Loads the machine and binds a fresh copy of the test set to it; starts its runs.
void Start(Grade& grade, const TTooTestidel& master) {
    std::ostringstream captured;
    {
        StreamMessages messages(captured);
        grade.machine = LoadMachineFile(grade.path, messages, captured);
        if (grade.machine) {
            grade.set = master.Copy();
            grade.set->BindToMachine(*grade.machine);
        }
    }
    if (!grade.machine || !grade.set->Bound()) {
        grade.refusal = OneLine(captured.str());
        grade.set.reset();
        grade.finished = true;
        return;
    }
    grade.set->RunPending();
}

// Keeps what is printed and frees the runner, its situation and the machine.
void Finish(Grade& grade) {
    grade.passed = grade.set->Passed();
    std::ostringstream lines;
    PrintTestLines(*grade.set, lines);
    grade.testLines = lines.str();
    grade.testsJson = TestResultsJson(*grade.set);
    grade.set.reset();
    grade.machine.reset();
    grade.finished = true;
}

void Print(const GradeOptions& o, const std::vector<Grade>& grades, int total, int allPassed, std::ostream& out) {
    if (o.json) {
        out << "{\"tests\": " << JsonString(o.testsPath) << ", \"total\": " << total << ", \"machines\": [";
        for (std::size_t i = 0; i < grades.size(); ++i) {
            const Grade& g = grades[i];
            out << (i ? ", " : "") << "{\"path\": " << JsonString(g.path) << ", \"passed\": " << g.passed;
            if (!g.refusal.empty()) out << ", \"error\": " << JsonString(g.refusal);
            out << ", \"tests\": " << (g.refusal.empty() ? g.testsJson : "[]") << "}";
        }
        out << "], \"allPassed\": " << allPassed << "}\n";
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

}  // namespace

int GradeCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    GradeOptions options;
    if (!ParseOptions(args, options, err)) return kExitBadInput;
    if (options.help) {
        out << kUsage;
        return kExitPassed;
    }
    const std::int32_t savedLimit = DefaultTimeLimit();
    std::unique_ptr<TTooTestidel> master;
    {
        StreamMessages messages(err);
        master = LoadTestSetFile(options.testsPath);
    }
    if (!master) {
        err << "cannot use the test set " << options.testsPath << '\n';
        return kExitBadInput;
    }
    // Every machine gets a copy of the tests as read once, so each sees the same time limits even
    // where the file left them to the default (which every run changes).
    const int total = master->Count();

    std::vector<Grade> grades(options.machines.size());
    for (std::size_t i = 0; i < grades.size(); ++i) grades[i].path = options.machines[i];
    std::size_t next = 0;
    unsigned running = 0;
    auto idle = [&] {
        for (const Grade& g : grades) {
            if (g.set && !g.finished && !g.set->Running()) return true;
        }
        return false;
    };
    while (next < grades.size() || running > 0) {
        while (running < options.jobs && next < grades.size()) {
            Grade& grade = grades[next++];
            Start(grade, *master);
            if (!grade.finished) ++running;
        }
        if (running == 0) continue;
        MainThread().ServeUntil(idle);
        for (Grade& g : grades) {
            if (g.set && !g.finished && !g.set->Running()) {
                Finish(g);
                --running;
            }
        }
    }
    SetDefaultTimeLimit(savedLimit);

    int allPassed = 0;
    for (const Grade& g : grades) allPassed += (g.refusal.empty() && g.passed == total) ? 1 : 0;
    Print(options, grades, total, allPassed, out);
    return allPassed == static_cast<int>(grades.size()) ? kExitPassed : kExitFailed;
}

}  // namespace lindar
