// lindar-run test: lines, totals, JSON and CSV, exit statuses and the files it refuses.
#include <gtest/gtest.h>

#include "cli/CliSupport.h"
#include "cli/CliTestSupport.h"
#include "testsupport/TempDir.h"

namespace lindar {
namespace {

// The examples folder lies beside the test data folder, hence the step up.
std::string Example(const std::string& name) { return TestData("../examples/" + name); }

using Result = CliOutcome;

TEST(TestCommand, PrintsOneLinePerTestAndTheTotals) {
    const Result r = CallCli({"test", Example("yhend-liitmine.lnd"), Example("yhend-liitmine.tes")});
    EXPECT_EQ(r.status, kExitPassed);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "1\t1\t40\tVivuriz orado läbis testi edukalt!");
    // The leading line break ties the match to the start of a line, so the 6 cannot be the last
    // digit of a longer number.
    EXPECT_NE(r.out.find("\n6\t1\t416\t"), std::string::npos);
    EXPECT_TRUE(r.out.ends_with("total: 6 passed: 6 failed: 0\n"));
    EXPECT_EQ(r.err, "");
}

// A failed test is a result, not an error: the verdict 3 and its reason go to standard output, and
// the status differs from that of an unusable file.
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
    // Each case stops at a different step: reading the tests, their task type, the binding to the
    // machine, a set left with no usable test, and reading the machine.
    const Case cases[] = {
        {Example("kahend-pluss-yks.lnd"), TestData("testsets/no-such.tes"), "no-such.tes: ei saa lugeda"},
        {Example("kahend-pluss-yks.lnd"), TestData("testsets/unknown-task-type.tes"),
         "Testid on tundmatu ülesandetüübi jaoks!"},
        {Example("kahend-pluss-yks.lnd"), Example("yhend-liitmine.tes"), "Testid on masinale mitte\nvastava"},
        {Example("sona-kopeerimine.lnd"), TestData("testsets/keeps-arguments-four-symbols.tes"),
         "testihulgas ei ole ühtegi kasutatavat testi"},
        {TestData("machines/no-such.lnd"), Example("yhend-liitmine.tes"), "ei saa lugeda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tests);
        const Result r = CallCli({"test", c.machine, c.tests});
        EXPECT_EQ(r.status, kExitBadInput);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Nothing may reach standard output before all inputs are accepted.
        EXPECT_EQ(r.out, "");
    }
    // With TESTID left out the parser itself refuses the call, with the same status as a bad file.
    EXPECT_EQ(CallCli({"test", Example("yhend-liitmine.lnd")}).status, kExitBadInput);
}

TEST(TestCommand, JsonAndCsv) {
    const std::vector<std::string> files = {Example("kahend-pluss-yks.lnd"),
                                            TestData("testsets/binary-plus-one-second-wrong.tes")};
    Result r = CallCli({"test", files[0], files[1], "--json"});
    EXPECT_EQ(r.status, kExitFailed);
    // The expected text stops before the value of time, so the test does not depend on the step
    // count.
    EXPECT_TRUE(
        r.out.starts_with("{\"total\": 2, \"passed\": 1, \"failed\": 1, \"tests\": [{\"number\": 1, "
                          "\"verdict\": 1, \"time\": "))
        << r.out;
    // The closing brace checks that stop is the last field of a test's object.
    EXPECT_NE(
        r.out.find("\"comment\": \"Vastus peaks olema 0, mitte 1 !\", \"stop\": \"Jõuti passiivsesse seisundisse\"}"),
        std::string::npos)
        << r.out;
    r = CallCli({"test", files[0], files[1], "--csv"});
    // Rows end in CR LF, also after the header, and the first row follows it directly.
    EXPECT_TRUE(r.out.starts_with("number,verdict,time,comment,stop\r\n1,1,")) << r.out;
    EXPECT_NE(r.out.find("\r\n2,3,"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace lindar
