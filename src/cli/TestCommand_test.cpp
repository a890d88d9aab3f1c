// lindar-run test and grade: lines, totals and exit statuses, and the same grades whatever the jobs.
#include <gtest/gtest.h>

#include "cli/CliSupport.h"
#include "cli/CliTestSupport.h"
#include "testsupport/TempDir.h"

namespace lindar {
namespace {

std::string Example(const std::string& name) { return TestData("../examples/" + name); }

using Result = CliOutcome;

TEST(TestCommand, PrintsOneLinePerTestAndTheTotals) {
    const Result r = CallCli({"test", Example("yhend-liitmine.lnd"), Example("yhend-liitmine.tes")});
    EXPECT_EQ(r.status, kExitPassed);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "1\t1\t40\tVivuriz orado läbis testi edukalt!");
    EXPECT_NE(r.out.find("\n6\t1\t416\t"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("total: 6 passed: 6 failed: 0\n"));
    EXPECT_EQ(r.err, "");
}

TEST(TestCommand, FailedTestGivesStatusOne) {
    const Result r =
        CallCli({"test", Example("kahend-pluss-yks.lnd"), TestData("testsets/binary-plus-one-second-wrong.tes")});
    EXPECT_EQ(r.status, kExitFailed);
    EXPECT_NE(r.out.find("2\t3\t"), std::string::npos);
    EXPECT_NE(r.out.find("Vastus peaks olema 0, mitte 1 !"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("total: 2 passed: 1 failed: 1\n"));
}

TEST(TestCommand, FilesThatCannotBeUsed) {
    struct Case {
        std::string machine, tests, message;
    };
    const Case cases[] = {
        {Example("kahend-pluss-yks.lnd"), TestData("testsets/no-such.tes"), "no-such.tes: ei saa lugeda"},
        {Example("kahend-pluss-yks.lnd"), TestData("testsets/unknown-task-type.tes"),
         "Testid on tundmatu ülesandetüübi jaoks!"},
        {Example("kahend-pluss-yks.lnd"), Example("yhend-liitmine.tes"), "Testid on masinale mitte\nvastava"},
        {Example("sona-kopeerimine.lnd"), TestData("testsets/keeps-arguments-four-symbols.tes"),
         "Testid on mõeldud testsuguse\ntähestiku pikkusega"},
        {TestData("machines/no-such.lnd"), Example("yhend-liitmine.tes"), "ei saa lugeda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tests);
        const Result r = CallCli({"test", c.machine, c.tests});
        EXPECT_EQ(r.status, kExitBadInput);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    EXPECT_EQ(CallCli({"test", Example("yhend-liitmine.lnd")}).status, kExitBadInput);
}

TEST(GradeCommand, SameGradesWhateverTheNumberOfJobs) {
    const std::vector<std::string> machines = {Example("kahend-pluss-yks.lnd"), TestData("machines/no-such.lnd"),
                                               Example("yhend-liitmine.lnd"), Example("kahend-pluss-yks.lnd")};
    std::vector<std::string> args = {"grade", TestData("testsets/binary-plus-one-second-wrong.tes")};
    args.insert(args.end(), machines.begin(), machines.end());
    args.push_back("--verbose");

    std::vector<std::string> one = args, many = args;
    one.insert(one.end(), {"--jobs", "1"});
    many.push_back("--jobs=3");
    const Result a = CallCli(one), b = CallCli(many);
    EXPECT_EQ(a.status, kExitFailed);
    EXPECT_EQ(a.out, b.out);
    std::istringstream lines(a.out);
    std::string first, test1, test2, unreadable;
    std::getline(lines, first);
    std::getline(lines, test1);
    std::getline(lines, test2);
    std::getline(lines, unreadable);
    EXPECT_EQ(first, machines[0] + "\t1/2");
    EXPECT_EQ(test2.substr(0, 4), "2\t3\t");
    EXPECT_TRUE(unreadable.starts_with(machines[1] + "\tlindar-run: " + machines[1] + ": ei saa lugeda")) << unreadable;
    EXPECT_TRUE(unreadable.ends_with("\t0/2"));
    EXPECT_NE(a.out.find(machines[2] + "\tViga: Testid on masinale mitte"), std::string::npos);
    EXPECT_TRUE(a.out.ends_with("machines: 4 all passed: 0\n"));
}

TEST(GradeCommand, JsonAndStatuses) {
    const Result all = CallCli({"grade", Example("yhend-liitmine.tes"), Example("yhend-liitmine.lnd"), "--json"});
    EXPECT_EQ(all.status, kExitPassed);
    EXPECT_TRUE(all.out.starts_with("{\"tests\": "));
    EXPECT_NE(all.out.find("\"passed\": 6, \"tests\": [{\"position\": 1, \"verdict\": 1, \"time\": 40,"),
              std::string::npos);
    EXPECT_TRUE(all.out.ends_with("\"allPassed\": 1}\n"));

    EXPECT_EQ(CallCli({"grade", TestData("testsets/no-such.tes"), Example("yhend-liitmine.lnd")}).status,
              kExitBadInput);
    EXPECT_EQ(CallCli({"grade", Example("yhend-liitmine.tes")}).status, kExitBadInput);
    EXPECT_EQ(CallCli({"grade", Example("yhend-liitmine.tes"), Example("yhend-liitmine.lnd"), "--jobs", "0"}).status,
              kExitBadInput);
}

}  // namespace
}  // namespace lindar
