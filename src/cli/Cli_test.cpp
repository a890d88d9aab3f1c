// lindar-run's frame: every fault in the arguments ends in status 2 with one message style, help and
// the version in status 0.
#include "cli/Cli.h"

#include <gtest/gtest.h>

#include "Version.h"
#include "cli/CliTestSupport.h"
#include "core/platform/FileIO.h"
#include "testsupport/TempDir.h"

namespace lindar {
namespace {

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

TEST(Cli, FaultsInTheArgumentsShareOneStyle) {
    const std::string machine = TestData("machines/BusyBeaver2.lnd");
    const struct {
        std::vector<std::string> args;
        std::string first, hint;  // the first line of err, and the command the second line names
    } cases[] = {
        {{}, "lindar-run: käsk on puudu", ""},
        {{"frobnicate"}, "lindar-run: tundmatu käsk 'frobnicate'", ""},
        {{"--frobnicate"}, "lindar-run: tundmatu valik --frobnicate", ""},
        {{"run"}, "lindar-run: puudub MASIN", "run "},
        {{"run", machine, "--limit", "5", "--limit", "7"}, "lindar-run: --limit on antud mitu korda", "run "},
        {{"run", machine, "--json", "--json"}, "lindar-run: --json on antud mitu korda", "run "},
        {{"run", machine, "-l", "0"}, "lindar-run: --limit: on lubatud täisarv 1 kuni 999999, mitte '0'", "run "},
        {{"run", machine, "--limit"}, "lindar-run: --limit vajab väärtust", "run "},
        {{"run", machine, machine}, "lindar-run: liigne argument '" + machine + "'", "run "},
        {{"test", machine}, "lindar-run: puudub TESTID", "test "},
        {{"test", "-", "-"}, "lindar-run: standardsisendist saab lugeda ainult ühe faili", "test "},
        {{"test", machine, "x.tes", "--json=1"}, "lindar-run: --json ei võta väärtust", "test "},
        {{"test", machine, "x.tes", "--json", "--csv"}, "lindar-run: --json ei käi koos valikuga --csv", "test "},
        {{"grade", "x.tes"}, "lindar-run: puudub MASINAD", "grade "},
        {{"grade", "x.tes", machine, "-j", "0"},
         "lindar-run: --jobs: on lubatud täisarv 1 kuni 1024, mitte '0'",
         "grade "},
        {{"grade", "x.tes", machine, "-v", "--verbose"}, "lindar-run: --verbose on antud mitu korda", "grade "},
        {{"convert", "a.bb"}, "lindar-run: puudub VÄLJUND", "convert "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const CliOutcome r = CallCli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(FirstLine(r.err), c.first);
        EXPECT_TRUE(r.err.ends_with("\nTry 'lindar-run " + c.hint + "--help'\n")) << r.err;
    }
}

TEST(Cli, HelpAndVersion) {
    CliOutcome r = CallCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("lindar-run ") + LINDAR_VERSION + "\n");
    r = CallCli({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* command : {"run", "test", "grade", "convert"}) {
        EXPECT_NE(r.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
        const CliOutcome help = CallCli({command, "-h"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.find(std::string("Kasutus: lindar-run ") + command) != std::string::npos) << help.out;
        EXPECT_NE(help.out.find("Lõpetamise olek"), std::string::npos) << command;
    }
}

TEST(Cli, DashReadsTheStandardInputAndDoubleDashEndsTheOptions) {
    const std::string machine = ReadWholeFile(TestData("machines/BusyBeaver2.lnd")).value();
    CliOutcome r = CallCli({"run", "-"}, machine);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("time: 6\n"), std::string::npos) << r.out;
    r = CallCli({"run", "--", "--json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lindar-run: --json: ei saa lugeda: No such file or directory\n");
}

}  // namespace
}  // namespace lindar
