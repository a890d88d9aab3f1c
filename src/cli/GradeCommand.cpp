// `lindar-run grade`: one test set, many machines, several runners at once.
#include "cli/GradeCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "cli/CliOptions.h"
#include "cli/CliSupport.h"
#include "cli/InputCheck.h"
#include "cli/Progress.h"
#include "cli/ResultWriters.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/platform/MainThread.h"
#include "core/platform/Thread.h"
#include "core/testset/LaneRunner.h"
#include "core/testset/TooTestidel.h"

namespace lindar {
namespace {

struct GradeOptions {
    std::string testsPath;
    std::vector<std::string> machines;
    unsigned jobs = 0;
    bool verbose = false, json = false, csv = false;
    std::string junit;  // the JUnit file to write, or empty
};

std::string Footer() {
    return std::string(
               "Käivitab iga masina testihulga igal testil, iga masina oma testihulga koopial ja oma lõimes (mitu\n"
               "testi korraga), kuni N masinat korraga (vaikimisi ja kõige rohkem protsessorituumade arv).\n"
               "Näitab ühe rea masina kohta, antud järjekorras, väljad tabeldusmärgiga eraldatud:\n"
               "  <fail>\\t<läbitud>\\t<kokku>\\t<kirjeldus>\\t<miks masinat ei saa hinnata>\n"
               "--verbose lisab iga masina testide read:\n"
               "  <fail>\\t#<number>\\t<otsus>\\t<aeg>\\t<otsuse tekst>\n"
               "Kokkuvõte läheb standardveaväljundisse, terminali puhul ka edenemisriba.\n"
               "\n"
               "--csv annab tabeli (RFC 4180, UTF-8) päisega file,description,passed,total,percent,test1..testN,\n"
               "error; testi veerus on otsus 1 kuni 4, hindamata masina puhul tühi. --json annab ühe dokumendi:\n") +
           kGradeJsonSchema +
           "Otsus 1 läbis, 2 läbis pooleldi täidetud lahtris, 3 ei läbinud, 4 test on arusaamatu; time on\n"
           "sammud, stop see, miks masin peatus. --junit FAIL kirjutab lisaks JUnit XML-i CI süsteemidele: testide\n"
           "komplekt masina kohta, testjuhtum testi kohta. Komplekti time on masina testide mõõdetud aeg\n"
           "sekundites. Masina testid käivad ühes lõimes vaheldumisi, nii et ühe testi aega ei saa eraldi\n"
           "mõõta: testjuhtumi time on masina ajast see osa, mis vastab testi sammude arvule.\n"
           "\n"
           "Lõpetamise olek: 0, kui iga masin läbis kõik testid, 1, kui mõni mitte või mõnda ei saanud hinnata,\n"
           "2, kui testihulka või valikuid ei saa kasutada või väljundit ei saa kirjutada.\n";
}

// Messages shown while a machine is loaded and bound, kept on one line for its row.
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
    MachineResult* grading = nullptr;  // the machine its thread is busy with
};

// The runners whose thread has finished, told to the thread that waits for them (which sleeps meanwhile,
// leaving every core to the runners).
class Finished {
public:
    void Add(Runner* runner) {
        {
            std::lock_guard guard(FMutex);
            FRunners.push_back(runner);
        }
        FChanged.notify_one();
    }
    Runner* Wait() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return !FRunners.empty(); });
        Runner* const runner = FRunners.front();
        FRunners.pop_front();
        return runner;
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<Runner*> FRunners;
};

// Loads the machine and binds the runner's set, made a fresh copy of the master, and its lanes to it
// (here, since binding shows messages and sets the default time limit). False for a machine that
// cannot be graded: its error is set and the runner's machine stays as it was.
bool Bind(MachineResult& grade, const TTooTestidel& master, Runner& runner, std::istream& in) {
    std::ostringstream shown, refusal;
    std::unique_ptr<TMasin> machine;
    {
        StreamMessages messages(shown);
        const auto bytes = ReadInputFile(grade.path, in, kMachineFileLimit, refusal);
        if (bytes) machine = MachineFromBytes(*bytes, grade.path, messages, refusal);
        if (machine) {
            grade.description = machine->Description;
            if (runner.set) {
                runner.set->CopyFrom(master);
            } else {
                runner.set = master.Copy();
            }
            runner.set->BindToMachine(*machine);
        }
    }
    if (!machine || !runner.set->Bound()) {
        // "lindar-run: <file>: " leads every refusal; the row names the file already.
        std::string reason = OneLine(refusal.str());
        const std::string lead = "lindar-run: " + ShownName(grade.path) + ": ";
        if (reason.starts_with(lead)) reason.erase(0, lead.size());
        const std::string messages = OneLine(shown.str());
        grade.error = reason.empty() ? messages : messages.empty() ? reason : reason + " (" + messages + ")";
        if (grade.error.empty()) grade.error = "masin ei sobi testihulgaga";
        return false;
    }
    // The set's situation now reads the new machine; the one it read before may go.
    runner.machine = std::move(machine);
    runner.lanes.BindToMachine(*runner.machine);
    return true;
}

// Runs the bound runner's tests and keeps the wall time they took in the machine's result.
void RunTests(Runner& runner, MachineResult& grade) {
    const auto start = std::chrono::steady_clock::now();
    runner.set->RunPendingIn(runner.lanes);
    grade.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Grades every machine of the report on up to `jobs` threads; this thread loads the machines, and
// grades them itself when no thread can be started.
class Grader {
public:
    Grader(const TTooTestidel& master, GradeReport& report, CliIo& io, unsigned jobs)
        : FMaster(master), FReport(report), FIo(io), FProgress(io.err, io.errIsTerminal, report.machines.size()) {
        for (std::size_t i = std::min<std::size_t>(jobs, report.machines.size()); i > 0; --i) {
            FRunners.push_back(std::make_unique<Runner>());
        }
    }

    void Run() {
        while (FNext < FReport.machines.size() || FBusy > 0) {
            if (FRunners.empty()) return GradeTheRestHere();
            for (std::size_t i = 0; i < FRunners.size(); ++i) {
                while (i < FRunners.size() && !FRunners[i]->grading && FNext < FReport.machines.size()) StartOn(i);
            }
            if (FBusy == 0) continue;
            Runner& runner = *FFinished.Wait();
            runner.thread.join();
            TakeResults(*runner.set, *runner.grading);
            runner.grading = nullptr;
            --FBusy;
            FProgress.Step();
        }
    }

private:
    // Starts the next machine on runner i. A runner whose thread cannot be started grades that machine
    // on this thread and is given up.
    void StartOn(std::size_t i) {
        MachineResult& grade = FReport.machines[FNext++];
        Runner& runner = *FRunners[i];
        if (!Bind(grade, FMaster, runner, FIo.in)) return FProgress.Step();
        try {
            runner.thread = StartThread([this, &runner, &grade] {
                RunTests(runner, grade);
                FFinished.Add(&runner);
            });
            runner.grading = &grade;
            ++FBusy;
        } catch (const std::system_error& error) {
            FIo.err << "lindar-run: lõime ei õnnestunud käivitada (" << FileErrorReason(error.code().value())
                    << "); hindan "
                    << (FRunners.size() > 1 ? std::to_string(FRunners.size() - 1) + " lõimega" : "põhilõimes") << '\n';
            GradeHere(runner, grade);
            FRunners.erase(FRunners.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    // Runs the bound runner's tests on this thread.
    void GradeHere(Runner& runner, MachineResult& grade) {
        RunTests(runner, grade);
        TakeResults(*runner.set, grade);
        FProgress.Step();
    }

    void GradeTheRestHere() {
        Runner runner;
        while (FNext < FReport.machines.size()) {
            MachineResult& grade = FReport.machines[FNext++];
            if (Bind(grade, FMaster, runner, FIo.in)) {
                GradeHere(runner, grade);
            } else {
                FProgress.Step();
            }
        }
    }

    const TTooTestidel& FMaster;
    GradeReport& FReport;
    CliIo& FIo;
    std::vector<std::unique_ptr<Runner>> FRunners;
    Finished FFinished;
    ProgressBar FProgress;
    std::size_t FNext = 0, FBusy = 0;
};

int GradeAll(const GradeOptions& options, CliIo& io) {
    if (std::count(options.machines.begin(), options.machines.end(), "-") + (options.testsPath == "-") > 1) {
        throw CliUsageError("standardsisendist saab lugeda ainult ühe faili");
    }
    const auto testBytes = ReadInputFile(options.testsPath, io.in, kTestSetFileLimit, io.err);
    if (!testBytes) return kExitBadInput;
    if (GuessKind(*testBytes) == InputKind::Machine) {
        throw CliUsageError(ShownName(options.testsPath) +
                            " on masinafail, mitte testihulk; anna enne testihulk, siis masinafailid");
    }
    const KeepDefaultTimeLimit keepLimit;
    std::unique_ptr<TTooTestidel> master;
    {
        StreamMessages messages(io.err);
        master = TestSetFromBytes(*testBytes, options.testsPath, io.err);
    }
    if (!master) return kExitBadInput;

    // Every machine gets a copy of the tests as read once, so each sees the same time limits even
    // where the file left them to the default (which every run changes).
    GradeReport report{options.testsPath, master->Description(), master->Count(), {}};
    for (const std::string& path : options.machines) report.machines.push_back({path, {}, {}, {}, 0});
    const unsigned cores = static_cast<unsigned>(std::max(1, UsableCores()));
    Grader(*master, report, io, options.jobs == 0 ? cores : std::min(options.jobs, cores)).Run();

    if (options.json) {
        WriteGradeJson(report, io.out);
    } else if (options.csv) {
        WriteGradeCsv(report, io.out);
    } else {
        WriteGradeText(report, options.verbose, io.out);
    }
    if (!options.junit.empty() && !WriteFileAtomically(options.junit, GradeJunit(report))) {
        io.err << "lindar-run: " << options.junit << ": ei saa kirjutada: " << ErrnoReason("kirjutamise viga") << '\n';
        return kExitBadInput;
    }
    WriteGradeSummary(report, io.err);
    return report.PassedAll() == static_cast<int>(report.machines.size()) ? kExitPassed : kExitFailed;
}

}  // namespace

CliAction SetupGradeCommand(CLI::App& command) {
    auto o = std::make_shared<GradeOptions>();
    command.footer(Footer());
    command.add_option("TESTID", o->testsPath, "testihulga fail (.tes); - loeb standardsisendit")->required();
    command.add_option("MASINAD", o->machines, "masinafailid (.lnd); üks neist võib olla -")->required();
    command.add_option("-j,--jobs", o->jobs, "mitu masinat korraga, 1 kuni 1024 (vaikimisi tuumade arv)")
        ->type_name("N")
        ->check(WholeNumber(1, 1024));
    AddFlag(command, "-v,--verbose", o->verbose, "lisab iga masina testide read");
    auto* json = AddFlag(command, "--json", o->json, "näitab tulemused ühe JSON-dokumendina");
    AddFlag(command, "--csv", o->csv, "näitab tulemused CSV-tabelina")->excludes(json);
    command.add_option("--junit", o->junit, "kirjutab tulemused ka JUnit XML-failina")->type_name("FAIL");
    return [o](CliIo& io) { return GradeAll(*o, io); };
}

}  // namespace lindar
