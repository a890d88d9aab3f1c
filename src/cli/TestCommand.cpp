// `lindar-run test`: a machine on every test of a test set, through the test set's own runner.
#include "cli/TestCommand.h"

#include <ostream>

#include "core/machine/Masin.h"
#include "core/platform/MainThread.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

constexpr const char* kUsage =
    "usage: lindar-run test MACHINE.lnd TESTS.tes\n"
    "\n"
    "Opens the machine and the test set, runs the machine on every test of the set (on the test set's\n"
    "worker thread, in slices of 1000 steps, as the editor does) and prints one line per test:\n"
    "  <position>\\t<verdict>\\t<time used>\\t<verdict text>\n"
    "verdict 1 passed, 2 passed in a half-filled cell, 3 failed, 4 test unintelligible; then\n"
    "  total: N passed: P failed: F\n"
    "\n"
    "Exit status: 0 when every test passed, 1 when any failed, 2 when a file cannot be used (unreadable,\n"
    "or a test set for another task type or another alphabet length than the machine's).\n";

std::string VerdictTextUtf8(const TTooTestidel& set, int position) {
    return Cp1257ToUtf8(TrimBlanks(set.GetVerdictText(position)));
}

}  // namespace

std::unique_ptr<TTooTestidel> LoadTestSetFile(const std::string& path) {
    auto set = TTooTestidel::Open(path);
    // Only a file that was read in takes its name; every refusal of the file shows its message.
    if (set->FileName().empty()) return nullptr;
    return set;
}

void RunAllTests(TTooTestidel& set) {
    set.RunPending();
    MainThread().ServeUntil([&set] { return !set.Running(); });
}

void PrintTestLines(const TTooTestidel& set, std::ostream& out, std::string_view prefix) {
    for (int i = 1; i <= set.Count(); ++i) {
        out << prefix << i << '\t' << int(set.GetVerdictCode(i)) << '\t' << set.GetTimeUsed(i) << '\t'
            << VerdictTextUtf8(set, i) << '\n';
    }
}

std::string TestResultsJson(const TTooTestidel& set) {
    JsonArray tests;
    for (int i = 1; i <= set.Count(); ++i) {
        tests.Raw(JsonObject()
                      .Number("position", i)
                      .Number("verdict", set.GetVerdictCode(i))
                      .Number("time", set.GetTimeUsed(i))
                      .Text("text", VerdictTextUtf8(set, i))
                      .Json());
    }
    return tests.Json();
}

int TestCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return kExitPassed;
        }
        if (IsOptionWord(arg)) {
            err << "lindar-run test: unknown option " << arg << "\n\n" << kUsage;
            return kExitBadInput;
        }
        files.push_back(arg);
    }
    if (files.size() != 2) {
        err << "lindar-run test: give one machine file and one test-set file\n\n" << kUsage;
        return kExitBadInput;
    }
    StreamMessages messages(err);
    const KeepDefaultTimeLimit keepLimit;
    auto machine = LoadMachineFile(files[0], messages, err);
    if (!machine) return kExitBadInput;
    auto set = LoadTestSetFile(files[1]);
    if (!set) {
        err << "cannot use the test set " << files[1] << '\n';
        return kExitBadInput;
    }
    set->BindToMachine(*machine);
    if (!set->Bound()) {
        err << "the test set " << files[1] << " is not meant for the machine " << files[0] << '\n';
        return kExitBadInput;
    }
    RunAllTests(*set);
    PrintTestLines(*set, out);
    out << "total: " << set->Count() << " passed: " << set->Passed() << " failed: " << set->Failed() << '\n';
    return set->Failed() == 0 ? kExitPassed : kExitFailed;
}

}  // namespace lindar
