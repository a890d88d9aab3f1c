// `lindar-run grade`: one test set, many machines, several runners at once.
#include "cli/GradeCommand.h"

#include <malloc.h>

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

// A machine and the copy of the test set bound to it (which the machine must outlive), loaded and bound
// on the thread that reads the machines and graded on a worker. A job goes from one machine to the
// next, keeping its set.
struct Job {
    std::unique_ptr<TMasin> machine;
    std::unique_ptr<TTooTestidel> set;
    MachineResult* grading = nullptr;  // the machine it is bound to
};

// Jobs handed from one thread to another; a thread that waits for one sleeps meanwhile, leaving its
// core to the workers.
class JobQueue {
public:
    void Push(Job* job) {
        {
            std::lock_guard guard(FMutex);
            FJobs.push_back(job);
        }
        FChanged.notify_one();
    }
    Job* Pop() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [this] { return !FJobs.empty(); });
        Job* const job = FJobs.front();
        FJobs.pop_front();
        return job;
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<Job*> FJobs;
};

// Loads the machine and binds the job's set, made a fresh copy of the master, to it (here, since
// binding shows messages and sets the default time limit). False for a machine that cannot be graded:
// its error is set and the job's machine stays as it was.
bool Bind(MachineResult& grade, const TTooTestidel& master, Job& job, std::istream& in) {
    std::ostringstream shown, refusal;
    std::unique_ptr<TMasin> machine;
    {
        StreamMessages messages(shown);
        const auto bytes = ReadInputFile(grade.path, in, kMachineFileLimit, refusal);
        if (bytes) machine = MachineFromBytes(*bytes, grade.path, messages, refusal);
        if (machine) {
            grade.description = machine->Description;
            if (job.set) {
                job.set->CopyFrom(master);
            } else {
                job.set = master.Copy();
            }
            job.set->BindToMachine(*machine);
        }
    }
    if (!machine || !job.set->Bound()) {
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
    job.machine = std::move(machine);
    job.grading = &grade;
    return true;
}

// Runs the bound job's tests in the lanes and keeps the wall time they took in the machine's result.
void RunTests(Job& job, TLaneRunner& lanes) {
    const auto start = std::chrono::steady_clock::now();
    lanes.BindToMachine(*job.machine);
    job.set->RunPendingIn(lanes);
    job.grading->seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Grades every machine of the report on up to `jobs` worker threads, each with its own lanes, which
// live as long as the grading. This thread loads the machines and binds the next one ahead into a
// spare job, so that a worker that is done takes the next machine at once; it grades them itself when
// no thread can be started.
class Grader {
public:
    Grader(const TTooTestidel& master, GradeReport& report, CliIo& io, unsigned jobs)
        : FMaster(master),
          FReport(report),
          FIo(io),
          FProgress(io.err, io.errIsTerminal, report.machines.size()),
          FWanted(std::min<std::size_t>(jobs, report.machines.size())) {}

    ~Grader() {
        for (std::size_t i = 0; i < FWorkers.size(); ++i) FReady.Push(nullptr);
        for (std::thread& worker : FWorkers) worker.join();
    }

    void Run() {
        StartWorkers();
        if (FWorkers.empty()) return GradeAllHere();
        // A job beyond the workers' keeps the next machine bound while every worker is busy.
        FJobs.resize(FWorkers.size() + 1);
        std::vector<Job*> spare;
        for (Job& job : FJobs) spare.push_back(&job);
        std::size_t busy = 0;
        for (;;) {
            while (!spare.empty() && FNext < FReport.machines.size()) {
                Job& job = *spare.back();
                if (Bind(FReport.machines[FNext++], FMaster, job, FIo.in)) {
                    spare.pop_back();
                    FReady.Push(&job);
                    ++busy;
                } else {
                    FProgress.Step();
                }
            }
            if (busy == 0) return;
            Job* const done = FDone.Pop();
            TakeResults(*done->set, *done->grading);
            FProgress.Step();
            --busy;
            spare.push_back(done);
        }
    }

private:
    // A worker that cannot be started leaves its share to the others, or to this thread.
    void StartWorkers() {
        for (std::size_t i = 0; i < FWanted; ++i) {
            try {
                FWorkers.push_back(StartThread([this] { Work(); }));
            } catch (const std::system_error& error) {
                const std::size_t left = FWanted - (i + 1 - FWorkers.size());
                FIo.err << "lindar-run: lõime ei õnnestunud käivitada (" << FileErrorReason(error.code().value())
                        << "); hindan " << (left > 0 ? std::to_string(left) + " lõimega" : "põhilõimes") << '\n';
            }
        }
    }

    void Work() {
        TLaneRunner lanes;
        while (Job* const job = FReady.Pop()) {
            RunTests(*job, lanes);
            FDone.Push(job);
        }
    }

    void GradeAllHere() {
        Job job;
        TLaneRunner lanes;
        while (FNext < FReport.machines.size()) {
            MachineResult& grade = FReport.machines[FNext++];
            if (Bind(grade, FMaster, job, FIo.in)) {
                RunTests(job, lanes);
                TakeResults(*job.set, grade);
            }
            FProgress.Step();
        }
    }

    const TTooTestidel& FMaster;
    GradeReport& FReport;
    CliIo& FIo;
    ProgressBar FProgress;
    const std::size_t FWanted;
    std::vector<Job> FJobs;  // outlive the workers, which the destructor ends first
    std::vector<std::thread> FWorkers;
    JobQueue FReady, FDone;  // bound jobs for the workers; graded jobs for this thread
    std::size_t FNext = 0;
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

    // Machine after machine is loaded, each a block of some 430 KB, while the workers run. The C library
    // would map each such block and unmap it when it is freed, and every unmapping stops all threads to
    // flush their address translations; kept in the heap instead, a freed block serves the next machine.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);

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
