// lindar-run's frame: every fault in the arguments ends in status 2 with one message style, help and
// the version in status 0.
#include "cli/Cli.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <sstream>
#include <streambuf>

#include "Version.h"
#include "cli/CliSupport.h"
#include "cli/CliTestSupport.h"
#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"
#include "testsupport/TempDir.h"

namespace lindar {
namespace {

// Drives lindar-run from its argument list to its exit status and checks what lands on the output
// and error streams. Tables of calls cover faults in the arguments and unusable input files;
// CallCli runs each call on fresh string streams, while the test of failing output calls
// RunLindarRun with a stream of its own. Messages are compared by their first line, which is the
// whole text when there is no line end. The last test leaves the commands aside and checks the
// text conversions behind their output.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The names x.tes and a.bb need no file behind them: the expected message is about the arguments,
// so it has to come before any complaint about a file that cannot be read. An empty hint stands
// for a fault found before a sub-command was known.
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
        {{"run", machine, "--", "--json"}, "lindar-run: liigne argument '--json'", "run "},
        {{"run", machine, "--limit", "5", "--limit"}, "lindar-run: --limit vajab väärtust", "run "},
        {{"run", machine, "--value", "1"}, "lindar-run: --value vajab valikut --args", "run "},
        {{"run", machine, "--tape", "1", "--args", "1"}, "lindar-run: --tape ei käi koos valikuga --args", "run "},
        {{"test", machine}, "lindar-run: puudub TESTID", "test "},
        {{"test", "-", "-"}, "lindar-run: standardsisendist saab lugeda ainult ühe faili", "test "},
        {{"test", machine, "x.tes", "--json=1"}, "lindar-run: --json ei võta väärtust", "test "},
        {{"test", machine, "x.tes", "--json", "--csv"}, "lindar-run: --json ei käi koos valikuga --csv", "test "},
        {{"grade", "x.tes"}, "lindar-run: puudub MASINAD", "grade "},
        {{"grade", "x.tes", machine, "-j", "0"},
         "lindar-run: --jobs: on lubatud täisarv 1 kuni 1024, mitte '0'",
         "grade "},
        {{"grade", "x.tes", machine, "-v", "--verbose"}, "lindar-run: --verbose on antud mitu korda", "grade "},
        {{"grade", "x.tes", machine, "-j", "1", "-j", "2"}, "lindar-run: --jobs on antud mitu korda", "grade "},
        {{"convert", "a.bb"}, "lindar-run: puudub VÄLJUND", "convert "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const CliOutcome r = CallCli(c.args);
        EXPECT_EQ(r.status, 2);
        // A refused call must leave standard output empty, so that a script reading it never gets
        // half a result.
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(FirstLine(r.err), c.first);
        // The hint carries its own trailing blank: "run " gives "Try 'lindar-run run --help'" and
        // an empty one "Try 'lindar-run --help'".
        EXPECT_TRUE(r.err.ends_with("\nTry 'lindar-run " + c.hint + "--help'\n")) << r.err;
    }
}

// Each file is unusable for a single reason, so the message shows which check caught it. x.lnd,
// for instance, is one byte over the machine limit, 300001 against 300000, and the directory is
// given with --from because its name may not tell a format.
TEST(Cli, InputThatCannotBeAMachineOrATestSetIsRefusedWithItsReason) {
    TempDir dir;
    const std::string machine = TestData("../examples/yhend-liitmine.lnd"),
                      tests = TestData("../examples/yhend-liitmine.tes");
    const std::string fifo = dir.File("fifo.lnd"), big = dir.File("big.tes");
    // Nothing ever writes to this FIFO, so an open that waited for a writer would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::truncate(dir.Write("big.tes", "").c_str(), 1L << 30), 0);  // sparse: takes no disk
    const std::string testText = ReadWholeFile(tests).value();
    // Keeps a real set's opening lines and cuts at the first bracket, so the reader has a proper
    // heading and the refusal is due to the lack of tests alone.
    const std::string header = testText.substr(0, testText.find('('));  // the lines before the first test
    // A good machine file with nothing but its encoding changed.
    const std::string utf8 = dir.Write("utf8.lnd", Cp1257ToUtf8(ReadWholeFile(machine).value()));
    const struct {
        std::vector<std::string> args;
        std::string file, reason;  // the first line of err is "lindar-run: <file>: <reason>"
    } cases[] = {
        {{"run", dir.Write("empty.lnd", " \r\n")}, "empty.lnd", "fail on tühi"},
        {{"run", dir.Write("one-line.lnd", "see pole masin\r\n")},
         "one-line.lnd",
         "failis on ainult üks rida; see ei ole masinafail"},
        {{"run", dir.Write("nul.lnd", std::string(5000, '\0'))}, "nul.lnd", "ei ole tekstifail (selles on NUL-baite)"},
        {{"run", dir.Write("x.lnd", std::string(kMachineFileLimit + 1, 'x'))},
         "x.lnd",
         "fail on liiga suur; suurim loetav fail on 300000 baiti"},
        {{"run", utf8},
         "utf8.lnd",
         "fail on UTF-8 kodeeringus; masinafail peab olema koodilehel 1257 (Windows-1257), nagu Lindar selle "
         "salvestab"},
        {{"run", tests}, "yhend-liitmine.tes", "see on testihulk, mitte masinafail"},
        {{"test", machine, machine}, "yhend-liitmine.lnd", "see on masinafail, mitte testihulk"},
        {{"test", machine, dir.Write("no-tests.tes", header)},
         "no-tests.tes",
         "testihulgas ei ole ühtegi kasutatavat testi"},
        {{"run", fifo}, "fifo.lnd", "on nimega toru (FIFO), mitte tavaline fail"},
        {{"test", machine, "/dev/zero"}, "/dev/zero", "on seade, mitte tavaline fail"},
        {{"grade", big, machine}, "big.tes", "fail on liiga suur; suurim loetav fail on 299999 baiti"},
        {{"convert", dir.Path(), dir.File("out.lnd"), "--from", "lnd"}, dir.Path(), "on kataloog, mitte fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const CliOutcome r = CallCli(c.args);
        EXPECT_EQ(r.status, 2);
        const std::string first = FirstLine(r.err);
        // The files made here lie in a temporary directory whose path differs from run to run, so
        // the line's start and end are checked and the directory between them is left open.
        EXPECT_TRUE(first.starts_with("lindar-run: ") && first.ends_with(c.file + ": " + c.reason)) << r.err;
    }
    // Both files are good, only exchanged. The complaint is then about their order and names both,
    // where a single wrong file gets the message about its kind from the table above.
    const CliOutcome swapped = CallCli({"test", tests, machine});
    EXPECT_EQ(swapped.status, 2);
    EXPECT_EQ(FirstLine(swapped.err), "lindar-run: failid on vales järjekorras: " + tests + " on testihulk ja " +
                                          machine + " masinafail; anna enne masinafail, siis testihulk");
}

TEST(Cli, OutputThatCannotBeWrittenIsAnError) {
    // A stream that takes nothing, as a full disk does.
    struct Full : std::streambuf {
        // The buffer has no room of its own, so the first character written already ends up here.
        // Returning eof makes the stream set badbit, and errno carries the reason that the message
        // must show in words.
        int overflow(int) override {
            errno = ENOSPC;
            return traits_type::eof();
        }
    } full;
    std::ostream out(&full);
    std::istringstream in;
    std::ostringstream err;
    const std::string machine = TestData("../examples/yhend-liitmine.lnd"),
                      tests = TestData("../examples/yhend-liitmine.tes");
    // Covers the version text, which comes from the frame, as well as plain and JSON results of
    // commands; the status must be 2 whatever the command itself would have returned.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"test", machine, tests}, {"grade", tests, machine, "--json"}, {"run", machine}}) {
        SCOPED_TRACE(args[0]);
        err.str("");
        // Drops the badbit left by the call before. With it still set, the stream would refuse
        // output without reaching overflow, and errno would not be set anew.
        out.clear();
        EXPECT_EQ(RunLindarRun(args, {in, out, err}), 2);
        // Searches instead of comparing the whole text, so other lines a command writes to err do
        // not matter.
        EXPECT_NE(err.str().find("lindar-run: väljundit ei õnnestunud kirjutada: Kettal pole ruumi\n"),
                  std::string::npos)
            << err.str();
    }
}

TEST(Cli, HelpAndVersion) {
    CliOutcome r = CallCli({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, std::string("lindar-run ") + LINDAR_VERSION + "\n");
    r = CallCli({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* command : {"run", "test", "grade", "convert"}) {
        // The line start, two blanks and the blank after the name tie the match to an entry in the
        // list of commands; the bare word "test" could turn up anywhere in the text.
        EXPECT_NE(r.out.find(std::string("\n  ") + command + " "), std::string::npos) << command;
        const CliOutcome help = CallCli({command, "-h"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.find(std::string("Kasutus: lindar-run ") + command) != std::string::npos) << help.out;
        // The heading of the part on exit statuses, which a command's footer has to contain.
        EXPECT_NE(help.out.find("Lõpetamise olek"), std::string::npos) << command;
    }
}

TEST(Cli, DashReadsTheStandardInputAndDoubleDashEndsTheOptions) {
    const std::string machine = ReadWholeFile(TestData("machines/BusyBeaver2.lnd")).value();
    CliOutcome r = CallCli({"run", "-"}, machine);
    // Status 1 comes from a machine that was read and run, as the time on the output confirms;
    // input that could not be used would end in 2.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.out.find("time: 6\n"), std::string::npos) << r.out;
    // After "--" the word --json is the name of the machine file, so the expected complaint is
    // about a missing file and not about an option or a missing MASIN.
    r = CallCli({"run", "--", "--json"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lindar-run: --json: ei saa lugeda: Faili või kausta pole olemas\n");
}

TEST(Cli, ModelTextInTheUtf8OutputsKeepsEveryByte) {
    std::set<std::string> texts;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        const std::string text = ModelTextUtf8(std::string(1, static_cast<char>(b)));
        EXPECT_TRUE(IsValidUtf8(text)) << b;
        // Two bytes giving the same text would leave the set with fewer than 256 entries, and the
        // original byte could no longer be told from the text.
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 256u);  // no two bytes look the same
    EXPECT_EQ(ModelTextUtf8("M\xe4rt\x81"), "Märt\u0081");
    // Shows the three treatments side by side: E4 is defined and becomes ä, 81 and A5 are
    // undefined and become escapes, and the control character and the quote are escaped as JSON
    // demands.
    EXPECT_EQ(JsonModelString("M\xe4rt\x81\xa5\x01\""), "\"Märt\\u0081\\u00a5\\u0001\\\"\"");
    EXPECT_EQ(JsonPathString("M\xc3\xa4rt"), "\"Märt\"");  // UTF-8 as it stands
    EXPECT_EQ(JsonPathString("M\xe4rt\x8a"), "\"Märt\\u008a\"");
}

}  // namespace
}  // namespace lindar
