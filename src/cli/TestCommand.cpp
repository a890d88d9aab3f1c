// `lindar-run test`: a machine on every test of a test set, several tests at once in lanes.
#include "cli/TestCommand.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "cli/InputCheck.h"
#include "cli/ResultWriters.h"
#include "core/machine/Masin.h"
#include "core/testset/LaneRunner.h"
#include "core/testset/TooTestidel.h"

namespace lindar {
namespace {

// The doubled backslash makes the help show a backslash and a t where the output has a real tab.
// The field names and exit statuses listed here are those of the writers and of Test, so a change
// there needs one here.
constexpr const char* kTestFooter =
    "Avab masina ja testihulga, käivitab masina hulga igal testil (mitu testi korraga ühes lõimes, samade\n"
    "tulemustega nagu redaktoris) ja näitab ühe rea testi kohta:\n"
    "  <number>\\t<otsus>\\t<aeg>\\t<otsuse tekst>\n"
    "siis\n"
    "  total: N passed: P failed: F\n"
    "Otsus 1 läbis, 2 läbis pooleldi täidetud lahtris, 3 ei läbinud, 4 test on arusaamatu; aeg on sammud.\n"
    "--json annab {\"total\", \"passed\", \"failed\", \"tests\": [{\"number\", \"verdict\", \"time\",\n"
    "\"comment\", \"stop\"}]}, --csv päise number,verdict,time,comment,stop ja rea testi kohta (UTF-8).\n"
    "Koodilehe 1257 baidid, millele see märki ei anna, on neis nagu 'lindar-run grade --help' seletab.\n"
    "\n"
    "Lõpetamise olek: 0, kui masin läbis kõik testid, 1, kui mõne testi mitte, 2, kui faili ei saa\n"
    "kasutada (loetamatu, ei ole masin või testihulk, failid vales järjekorras või testihulk teise\n"
    "ülesandetüübi või tähestiku pikkusega masina jaoks) või väljundit ei saa kirjutada.\n";

struct TestOptions {
    std::string machinePath, testsPath;
    bool json = false, csv = false;
};

// Each return of kExitBadInput comes before the writers are called, so an unusable file leaves
// io.out empty.
int Test(const TestOptions& o, CliIo& io) {
    // Standard input can be read to its end only once, so the second file would come out empty;
    // this is checked before either read.
    if (o.machinePath == "-" && o.testsPath == "-") {
        throw CliUsageError("standardsisendist saab lugeda ainult ühe faili");
    }
    const auto machineBytes = ReadInputFile(o.machinePath, io.in, kMachineFileLimit, io.err);
    if (!machineBytes) return kExitBadInput;
    const auto testBytes = ReadInputFile(o.testsPath, io.in, kTestSetFileLimit, io.err);
    if (!testBytes) return kExitBadInput;
    // Only when both guesses point the other way are the files called swapped. One odd guess goes
    // on to the parsing below, which gives its own reason.
    if (GuessKind(*machineBytes) == InputKind::TestSet && GuessKind(*testBytes) == InputKind::Machine) {
        throw CliUsageError("failid on vales järjekorras: " + ShownName(o.machinePath) + " on testihulk ja " +
                            ShownName(o.testsPath) + " masinafail; anna enne masinafail, siis testihulk");
    }
    StreamMessages messages(io.err);
    // Needs its name: a temporary would be destroyed at the end of this line, whereas this lives
    // through the loading and the run.
    const KeepDefaultTimeLimit keepLimit;
    auto machine = MachineFromBytes(*machineBytes, o.machinePath, messages, io.err);
    if (!machine) return kExitBadInput;
    auto set = TestSetFromBytes(*testBytes, o.testsPath, io.err);
    if (!set) return kExitBadInput;
    set->BindToMachine(*machine);
    // The binding shows its outcome only through Bound(), so this test must stand before the run.
    if (!set->Bound()) {
        io.err << "lindar-run: testihulk " << ShownName(o.testsPath) << " ei ole masina " << ShownName(o.machinePath)
               << " jaoks\n";
        return kExitBadInput;
    }
    TLaneRunner lanes;
    lanes.BindToMachine(*machine);
    set->RunPendingIn(lanes);
    MachineResult result{o.machinePath, machine->Description, {}, {}, 0};
    // Copies the verdicts out of the set; the writers and the exit status below read only result,
    // so this comes first.
    TakeResults(*set, result);
    if (o.json) {
        WriteTestJson(result, io.out);
    } else if (o.csv) {
        WriteTestCsv(result, io.out);
    } else {
        WriteTestText(result, io.out);
    }
    return result.passed == set->Count() ? kExitPassed : kExitFailed;
}

}  // namespace

CliAction SetupTestCommand(CLI::App& command) {
    // The parser fills the options after this function has returned, so they cannot be locals. The
    // returned action shares their ownership and must be kept until the command line is parsed.
    auto o = std::make_shared<TestOptions>();
    command.footer(kTestFooter);
    command.add_option("MASIN", o->machinePath, "masinafail (.lnd); - loeb standardsisendit")->required();
    command.add_option("TESTID", o->testsPath, "testihulga fail (.tes); - loeb standardsisendit")->required();
    auto* json = AddFlag(command, "--json", o->json, "näitab tulemused JSON-objektina");
    // One call is enough: CLI11 makes the exclusion hold in both directions, so Test never sees
    // both flags set.
    AddFlag(command, "--csv", o->csv, "näitab tulemused CSV-tabelina")->excludes(json);
    return [o](CliIo& io) { return Test(*o, io); };
}

}  // namespace lindar
