// lindar-run grade: the same grades whatever the jobs and however many workers start, and its outputs.
#include <gtest/gtest.h>

#include "cli/CliSupport.h"
#include "cli/CliTestSupport.h"
#include "core/platform/FileIO.h"
#include "core/platform/Thread.h"
#include "testsupport/TempDir.h"

namespace lindar {
namespace {

// Runs the grade command through its command-line entry points and checks exit status, both output
// streams and the JUnit file. The fixture appends options to one fixed command line, so two runs
// differ only in their options and their output can be compared whole. The remaining tests build
// their own arguments. Thread start failures come from StartHooks(), whose setting outlasts a
// call, so a test that changes it must put it back.
std::string Example(const std::string& name) { return TestData("../examples/" + name); }

// A test set whose second test kahend-pluss-yks fails, and four machines: one passing a test, one
// missing, one of another task type, the first again.
struct Class : ::testing::Test {
    const std::string tests = TestData("testsets/binary-plus-one-second-wrong.tes");
    // The first path is repeated on purpose: each mention gets its own row and is counted, so the
    // totals below speak of 4 machines.
    const std::vector<std::string> machines = {Example("kahend-pluss-yks.lnd"), TestData("machines/no-such.lnd"),
                                               Example("yhend-liitmine.lnd"), Example("kahend-pluss-yks.lnd")};
    // Options follow the machine paths, so the arguments read grade, test set, four machines,
    // options.
    CliOutcome Grade(const std::vector<std::string>& options) const {
        std::vector<std::string> args = {"grade", tests};
        args.insert(args.end(), machines.begin(), machines.end());
        args.insert(args.end(), options.begin(), options.end());
        return CallCli(args);
    }
};

TEST_F(Class, SameGradesWhateverTheNumberOfJobs) {
    // The long and the short spellings are mixed, so equal output also shows that -v and -j3 mean
    // --verbose and --jobs 3.
    const CliOutcome a = Grade({"--verbose", "--jobs", "1"}), b = Grade({"-v", "-j3"});
    EXPECT_EQ(a.status, kExitFailed);
    EXPECT_EQ(a.out, b.out);
    const std::string description = "Kahendsüsteemis arvule ühe liitmine: f(x) = x+1";
    // Passed 1 of 2, then the description, then an empty error, which leaves a tab just before the
    // line break. The verbose row of test 1 follows at once.
    EXPECT_TRUE(a.out.starts_with(machines[0] + "\t1\t2\t" + description + "\t\n" + machines[0] + "\t#1\t1\t"))
        << a.out;
    // The match ends after verdict 3, leaving the step count and the comment open.
    EXPECT_NE(a.out.find("\n" + machines[0] + "\t#2\t3\t"), std::string::npos);
    // A machine that could not be read has no description, hence two tabs in a row, but still
    // shows the set's total of 2.
    EXPECT_NE(a.out.find("\n" + machines[1] + "\t0\t2\t\tei saa lugeda: Faili või kausta pole olemas\n"),
              std::string::npos)
        << a.out;
    EXPECT_NE(a.out.find("\n" + machines[2] + "\t0\t2\t"), std::string::npos);
    EXPECT_NE(a.out.find("Testid on masinale mitte"), std::string::npos);
    // Not graded are the missing file and the machine of another task type. Both copies of the
    // first machine pass 1 test of 2, so none passed everything.
    EXPECT_EQ(a.err,
              "Hinnatud 4 masinat testihulgaga " + tests + " (2 testi): kõik testid läbis 0, hinnata ei saanud 2.\n");
}

TEST_F(Class, WorkersThatCannotStartLeaveTheWorkToTheOthers) {
    const CliOutcome expected = Grade({"--jobs", "1"});
    // One failed start exercises the notice alone; 100 exceeds the two jobs asked for, so the
    // grading must fall to the main thread.
    for (const int failing : {1, 100}) {
        SCOPED_TRACE(failing);
        StartHooks().FailStarts = failing;
        const CliOutcome r = Grade({"--jobs", "2"});
        // Reset straight after the call, or later tests would inherit the failing starts.
        StartHooks() = ThreadHooks{};
        EXPECT_EQ(r.out, expected.out);
        EXPECT_TRUE(
            r.err.starts_with("lindar-run: lõime ei õnnestunud käivitada (Ressurss pole ajutiselt saadaval); hindan "))
            << r.err;
        if (failing == 100) {
            EXPECT_NE(r.err.find("); hindan põhilõimes\n"), std::string::npos) << r.err;
        }
    }
}

TEST_F(Class, CsvJsonAndJunit) {
    TempDir dir;
    const CliOutcome csv = Grade({"--csv"});
    // Two tests give the columns test1 and test2, which hold verdicts 1 and 3; the empty error
    // leaves the closing comma.
    EXPECT_TRUE(csv.out.starts_with("file,description,passed,total,percent,test1,test2,error\r\n" + machines[0] +
                                    ",Kahendsüsteemis arvule ühe liitmine: f(x) = x+1,1,2,50.0,1,3,\r\n"))
        << csv.out;
    // The verdict cells of an ungraded machine stay empty, so its error still lands in the last
    // column.
    EXPECT_NE(csv.out.find("\r\n" + machines[1] + ",,0,2,0.0,,,ei saa lugeda: Faili või kausta pole olemas\r\n"),
              std::string::npos)
        << csv.out;
    const CliOutcome json = Grade({"--json", "--junit", dir.File("junit.xml")});
    EXPECT_TRUE(json.out.starts_with("{\"testSet\": {\"file\": \"" + tests +
                                     "\", \"description\": \"plus one\", "
                                     "\"total\": 2}, \"machines\": [{\"file\": \"" +
                                     machines[0]))
        << json.out;
    EXPECT_NE(json.out.find("\"graded\": true, \"error\": null, \"passed\": 1, \"total\": 2, \"percent\": 50.0, "
                            "\"allPassed\": false, \"tests\": [{\"number\": 1, \"verdict\": 1"),
              std::string::npos);
    EXPECT_NE(
        json.out.find("\"graded\": false, \"error\": \"ei saa lugeda: Faili või kausta pole olemas\", \"passed\": "
                      "0, \"total\": 2, \"percent\": 0.0, \"allPassed\": false, \"tests\": []"),
        std::string::npos);
    EXPECT_TRUE(json.out.ends_with("\"summary\": {\"machines\": 4, \"passedAll\": 0, \"notGraded\": 2}}\n"));
    const std::string junit = ReadWholeFile(dir.File("junit.xml")).value_or("");
    // 4 machines with 2 tests make 8; the two copies of the first machine fail one test each, and
    // two ungraded machines count 2 errors each.
    EXPECT_NE(junit.find("<testsuites name=\"lindar-run grade\" tests=\"8\" failures=\"2\" errors=\"4\">"),
              std::string::npos)
        << junit;
    const std::size_t failed = junit.find("<testcase classname=\"" + machines[0] + "\" name=\"test 2\" time=\"");
    ASSERT_NE(failed, std::string::npos) << junit;
    // The time varies, so positions are compared: the text sought starts with the quote before the
    // tag's closing bracket, one place before the first bracket found. A failure belonging to a
    // later test case would start further on.
    EXPECT_EQ(junit.find("\"><failure message=\"Vastus peaks olema 0, mitte 1 !\" type=\"verdict 3\"/>", failed),
              junit.find('>', failed) - 1)
        << junit;
}

TEST(GradeCommand, StatusesAndTheTestSetItRefuses) {
    TempDir dir;
    const std::string machine = Example("yhend-liitmine.lnd"), tests = Example("yhend-liitmine.tes");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string first;  // line of err
    } cases[] = {
        {{tests, machine},
         0,
         "Hinnatud 1 masinat testihulgaga " + tests +
             " (6 testi): kõik testid läbis 1, "
             "hinnata ei saanud 0."},
        {{TestData("testsets/no-such.tes"), machine},
         2,
         "lindar-run: " + TestData("testsets/no-such.tes") + ": ei saa lugeda: Faili või kausta pole olemas"},
        {{machine, tests},
         2,
         "lindar-run: " + machine +
             " on masinafail, mitte testihulk; anna enne testihulk, siis "
             "masinafailid"},
        {{TestData("testsets/keeps-arguments-four-symbols.tes"), machine},
         2,
         "lindar-run: " + TestData("testsets/keeps-arguments-four-symbols.tes") +
             ": testihulgas ei ole ühtegi kasutatavat testi"},
        {{"-", "-"}, 2, "lindar-run: standardsisendist saab lugeda ainult ühe faili"},
        {{tests, machine, "--junit", dir.File("no/such/folder.xml")},
         2,
         "lindar-run: " + dir.File("no/such/folder.xml") + ": ei saa kirjutada: Faili või kausta pole olemas"},
    };
    // Only the first line of err is compared; without a line break, find gives npos and substr
    // takes the whole text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        std::vector<std::string> args = {"grade"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliOutcome r = CallCli(args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.first);
    }
}

TEST(GradeCommand, ProgressOnlyOnATerminal) {
    const std::vector<std::string> args = {"grade", Example("yhend-liitmine.tes"), Example("yhend-liitmine.lnd"),
                                           Example("yhend-liitmine.lnd")};
    std::istringstream in;
    std::ostringstream out, err;
    // The last member, true, marks err as a terminal.
    EXPECT_EQ(RunLindarRun(args, {in, out, err, true}), 0);
    // The bar appears before any machine is done.
    EXPECT_NE(err.str().find("] 0/2 masinat, 0:00"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("\r[##############################] 2/2 masinat, "), std::string::npos) << err.str();
    // The bar is wiped before the summary is written, so the summary starts on a clean line.
    EXPECT_NE(err.str().find("\r\033[KHinnatud 2 masinat"), std::string::npos) << err.str();
    EXPECT_EQ(CallCli(args).err.find('\r'), std::string::npos);
}

}  // namespace
}  // namespace lindar
