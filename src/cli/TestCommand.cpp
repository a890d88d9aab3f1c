// `lindar-run test`: a machine on every test of a test set, several tests at once in lanes.
#include "cli/TestCommand.h"

#include <CLI/CLI.hpp>
#include <istream>
#include <memory>
#include <ostream>

#include "cli/CliSupport.h"
#include "core/machine/Masin.h"
#include "core/testset/LaneRunner.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

constexpr const char* kFooter =
    "Avab masina ja testihulga, käivitab masina hulga igal testil (mitu testi korraga ühes lõimes, samade\n"
    "tulemustega nagu redaktoris) ja näitab ühe rea testi kohta:\n"
    "  <number>\\t<otsus>\\t<kulunud aeg>\\t<otsuse tekst>\n"
    "otsus 1 läbis, 2 läbis pooleldi täidetud lahtris, 3 ei läbinud, 4 test on arusaamatu; siis\n"
    "  total: N passed: P failed: F\n"
    "\n"
    "Lõpetamise olek: 0, kui masin läbis kõik testid, 1, kui mõne testi mitte, 2, kui faili ei saa\n"
    "kasutada (loetamatu või testihulk teise ülesandetüübi või tähestiku pikkusega masina jaoks).\n";

struct TestOptions {
    std::string machinePath, testsPath;
};

std::string VerdictTextUtf8(const TTooTestidel& set, int position) {
    return Cp1257ToUtf8(TrimBlanks(set.GetVerdictText(position)));
}

}  // namespace

std::unique_ptr<TTooTestidel> LoadTestSetFile(const std::string& path, std::istream& in, std::ostream& err) {
    const std::optional<std::string> bytes = ReadInputFile(path, in, kTestSetFileLimit, err);
    if (!bytes) return nullptr;
    auto set = TTooTestidel::FromBytes(*bytes, path);
    // Only a file that was read in takes its name; every refusal of the file shows its message.
    if (set->FileName().empty()) {
        err << "lindar-run: " << ShownName(path) << ": ei ole kasutatav testihulk\n";
        return nullptr;
    }
    return set;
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

namespace {

int Test(const TestOptions& o, CliIo& io) {
    if (o.machinePath == "-" && o.testsPath == "-")
        throw CliUsageError("standardsisendist saab lugeda ainult ühe faili");
    StreamMessages messages(io.err);
    const KeepDefaultTimeLimit keepLimit;
    auto machine = LoadMachineFile(o.machinePath, io.in, messages, io.err);
    if (!machine) return kExitBadInput;
    auto set = LoadTestSetFile(o.testsPath, io.in, io.err);
    if (!set) return kExitBadInput;
    set->BindToMachine(*machine);
    if (!set->Bound()) {
        io.err << "lindar-run: testihulk " << ShownName(o.testsPath) << " ei ole masina " << ShownName(o.machinePath)
               << " jaoks\n";
        return kExitBadInput;
    }
    TLaneRunner lanes;
    lanes.BindToMachine(*machine);
    set->RunPendingIn(lanes);
    PrintTestLines(*set, io.out);
    io.out << "total: " << set->Count() << " passed: " << set->Passed() << " failed: " << set->Failed() << '\n';
    return set->Failed() == 0 ? kExitPassed : kExitFailed;
}

}  // namespace

CliAction SetupTestCommand(CLI::App& command) {
    auto o = std::make_shared<TestOptions>();
    command.footer(kFooter);
    command.add_option("MASIN", o->machinePath, "masinafail (.lnd); - loeb standardsisendit")->required();
    command.add_option("TESTID", o->testsPath, "testihulga fail (.tes); - loeb standardsisendit")->required();
    return [o](CliIo& io) { return Test(*o, io); };
}

}  // namespace lindar
