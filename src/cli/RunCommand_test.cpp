// `lindar-run run`: known machines, the test options, JSON output, exit statuses and refused input.
#include <gtest/gtest.h>

#include "cli/CliTestSupport.h"
#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

using Outcome = CliOutcome;

// Calls the whole command line with `run` in front, so the parser and the exit statuses are tested
// along with the run itself.
Outcome Invoke(std::vector<std::string> args) {
    args.insert(args.begin(), "run");
    return CallCli(args);
}

// Unary: walks right from the head over the arguments, appends a separator and `marks` (at least one)
// marks, and stops on that separator.
std::string UnaryAppender(const TempDir& dir, int marks) {
    TestPlatform platform;
    auto m = TMasin::CreateNew(0, "-01", "qLCR", "appends a number");
    // The row is the state and the column the symbol read, in the order of "-01": 1 for the blank,
    // 2 for '0', 3 for '1'. The helper takes the row first, while SetCellText wants the column
    // first.
    const auto cell = [&](int row, int column, const char* text) { m->SetCellText(column, row, kNewRecord, text); };
    cell(1, 2, "0 q1 R");
    cell(1, 3, "1 q1 R");
    cell(1, 1, "0 q2 R");
    // Mark k is written in state k + 1. With three marks the states run q2, q3, q4 and then q90,
    // which walks back left over the marks; with one mark q2 goes straight to q90.
    for (int k = 1; k <= marks; ++k) {
        const std::string next = k == marks ? "90 L" : std::to_string(k + 2) + " R";
        cell(k + 1, 1, ("1 q" + next).c_str());
    }
    cell(90, 3, "1 q90 L");
    cell(90, 2, "0 q0 C");
    const std::string path = dir.File("append" + std::to_string(marks) + ".lnd");
    // EXPECT and not ASSERT, because ASSERT_TRUE returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_TRUE(m->SaveToFile(path));
    return path;
}

TEST(RunCommand, BusyBeaversGiveTheirKnownResults) {
    // The machine halts after 6 steps with marks in cells -2 to 1. The verdict is still 3 and the
    // status 1: halting alone does not pass a test.
    const Outcome two = Invoke({TestData("machines/BusyBeaver2.lnd")});
    EXPECT_EQ(two.out,
              "stop: Jõuti passiivsesse seisundisse pimesi töötamise järel.\n"
              "comment: Test ei tohi olla tühi!\n"
              "verdict: 3\n"
              "time: 6\n"
              "head: 0\n"
              "state: 0\n"
              "tape: -2 1111\n");
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(two.err, "");
    // `run MACHINE` skips the parser; naming the defaults goes through it to the same result.
    const Outcome named = Invoke({TestData("machines/BusyBeaver2.lnd"), "--limit", "500000", "--head", "0"});
    EXPECT_EQ(named.out, two.out);
    EXPECT_EQ(named.status, two.status);
    const Outcome four = Invoke({TestData("machines/BusyBeaver4.lnd"), "--limit", "1000"});
    // The head at -9 stands on the blank next to the leftmost mark, so this also shows that a
    // blank inside the marks is printed and not trimmed.
    EXPECT_NE(four.out.find("time: 107\nhead: -9\nstate: 0\ntape: -10 1-111111111111\n"), std::string::npos)
        << four.out;
}

TEST(RunCommand, NumericTestsFromArguments) {
    TempDir dir;
    // This machine always appends 3, whatever the arguments are, so a test passes only when the
    // expected value is 3.
    const std::string adder = UnaryAppender(dir, 3);
    // The default test of task type 0 is 1, 2 giving 3.
    Outcome r = Invoke({adder});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("comment: Vivuriz orado läbis testi edukalt!\nverdict: 1\n"), std::string::npos) << r.out;
    r = Invoke({adder, "--args", "4,0", "--value", "3"});
    EXPECT_EQ(r.status, 0) << r.out;
    // The number 0 is a separator with no marks after it: 4,0,3 is written as 01111, then 0, then
    // 0111.
    EXPECT_NE(r.out.find("tape: 0 0111100111\n"), std::string::npos) << r.out;
    // Options may stand before the machine file and take their value after '='. The machine gives
    // 3 where 4 is expected, a failed test with status 1 and not a usage error.
    r = Invoke({"--args=2", "--value=4", adder});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("comment: Vastus peaks olema 4, mitte 3 !\n"), std::string::npos) << r.out;
    // Without --value the run takes place, but the test has no value to compare with, hence
    // verdict 4.
    r = Invoke({adder, "--args", "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("comment: Puudu on arvutatava funktsiooni väärtus!\nverdict: 4\n"), std::string::npos);
}

TEST(RunCommand, TapeTestsAndJson) {
    TempDir dir;
    const std::string adder = UnaryAppender(dir, 1);
    // Three steps cross 011, the fourth writes the separator in cell 3, the fifth writes the mark
    // in cell 4 and turns left, and the sixth stops on cell 3. That gives time 6, head 3 and tape
    // 01101.
    const Outcome r =
        Invoke({adder, "--tape", "011", "--head", "0", "--answer", "01101", "--answer-head", "3", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"stop\": \"Jõuti passiivsesse seisundisse pimesi töötamise järel.\", \"comment\": \"Vivuriz orado "
              "läbis testi edukalt!\", \"verdict\": 1, \"time\": 6, \"head\": 3, \"state\": 0, \"tape\": {\"first\": "
              "0, \"cells\": \"01101\"}}\n");
    // The time limit ends a run that could go on.
    const Outcome off = Invoke({adder, "--tape", "1", "--head", "0", "--limit", "3"});
    // The fourth step would have stopped this machine: one step crosses the mark, two write the
    // separator and the new mark, and the limit of 3 falls just before the halt.
    EXPECT_EQ(off.status, 1);
    EXPECT_NE(off.out.find("time: 3\n"), std::string::npos) << off.out;
    EXPECT_NE(off.out.find("stop: Saavutas ajapiiri 3 pimesi töötamise järel.\n"), std::string::npos) << off.out;
}

TEST(RunCommand, HeadLeavingTheTape) {
    TempDir dir;
    TestPlatform platform;
    // Task type 3 is not numeric, so the test has to come from --tape and --answer. Its tape has
    // an edge to the left of cell 0, unlike that of the busy beavers above, which reach negative
    // cells.
    auto m = TMasin::CreateNew(3, "-1", "qLCR", "");
    m->SetCellText(2, 1, kNewRecord, "1 q1 L");
    ASSERT_TRUE(m->SaveToFile(dir.File("left.lnd")));
    const Outcome r = Invoke({dir.File("left.lnd"), "--tape", "1", "--answer", "1"});
    EXPECT_EQ(r.status, 1);
    // The step that leaves the tape is counted, and the head is reported at -1. In the last line
    // the first -1 is the index of the cell and the second is its text, a blank and then the mark.
    EXPECT_EQ(r.out,
              "stop: Pea liikus lindilt välja pimesi töötamise järel.\n"
              "comment: Pea liikus Lindilt välja!\n"
              "verdict: 3\n"
              "time: 1\n"
              "head: -1\n"
              "state: 1\n"
              "tape: -1 -1\n");
}

TEST(RunCommand, RefusesInputItCannotUse) {
    TempDir dir;
    const std::string adder = UnaryAppender(dir, 1);
    const std::string beaver = TestData("machines/BusyBeaver2.lnd");
    const std::string empty = dir.Write("empty.lnd", " \r\n\r\n");
    const std::string noise =
        dir.Write("noise.lnd", std::string("\x01\xff\x7f garbage\r\n\x80\x81 more\r\nq1 x y z\n"));
    // `says` is only a part of the expected message, enough to tell which check refused the input.
    // Some cases are stopped by the parser, others by loading the file or building the test, and
    // all must end alike.
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{}, "puudub MASIN"},
        {{dir.File("missing.lnd")}, "ei saa lugeda"},
        {{dir.Path()}, "on kataloog"},
        {{empty}, "fail on tühi"},
        {{noise}, "ei ole kasutatav masinafail"},
        {{adder, "--tape", "0x1"}, "'x' (lahter 1) ei ole masina tühiku ja tähestiku \"-01\" märk"},
        {{adder, "--answer", "0ä"}, "'ä' (lahter 1)"},
        {{adder, "--tape", std::string(1001, '1')}, "1000"},
        {{adder, "--head", "1000"}, "--head: on lubatud täisarv 0 kuni 999, mitte '1000'"},
        {{adder, "--answer-head", "-1"}, "--answer-head: on lubatud täisarv"},
        {{adder, "--head", "x"}, "--head: on lubatud"},
        {{adder, "--head"}, "--head vajab väärtust"},
        {{adder, "--limit", "0"}, "--limit: on lubatud täisarv 1 kuni 999999"},
        {{adder, "--limit", "1000000"}, "--limit: on lubatud"},
        {{adder, "--limit", "99999999999999999999999"}, "--limit: on lubatud"},
        {{adder, "--args", "1,2,3,4,5"}, "üks kuni neli argumenti"},
        {{adder, "--args", ""}, "üks kuni neli argumenti"},
        {{adder, "--args", "1,"}, "üks kuni neli argumenti"},
        {{adder, "--args", "1,,2"}, "--args: on lubatud täisarvud 0 kuni 999999999, mitte ''"},
        {{adder, "--args", "1000000000"}, "--args: on lubatud täisarvud"},
        {{adder, "--args", "+1"}, "--args: on lubatud täisarvud"},
        {{adder, "--args", "1", "--value", "-1"}, "--value: on lubatud täisarvud"},
        {{adder, "--args", "500", "--value", "499"}, "vajavad need arvud 1001 lahtrit"},
        {{beaver, "--args", "1", "--value", "2"},
         "arvulise ülesandetüübi (1 kuni 3) masinat; see masin on ülesandetüübiga 5"},
        {{adder, "--value", "2"}, "--value vajab valikut --args"},
        {{adder, "--args", "1", "--tape", "0"}, "ei käi koos valikuga"},
        {{adder, "--frobnicate"}, "tundmatu valik --frobnicate"},
        {{adder, adder}, "liigne argument"},
        {{adder, "--json=yes"}, "--json ei võta väärtust"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, as all cases share the same assertions.
        SCOPED_TRACE(c.says);
        const Outcome r = Invoke(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Refused input must leave standard output empty, so that a script never reads half a
        // result.
        EXPECT_EQ(r.out, "");
    }
    // Runs above used limits such as 1000 and 3. When the tests share a process, a limit that was
    // not put back would show here.
    EXPECT_EQ(DefaultTimeLimit(), 500000);
}

TEST(RunCommand, HelpExplainsTheOptions) {
    // Help needs no machine file, although MASIN is required otherwise. The last word in the list
    // comes from the footer, which shows that it is printed with the options.
    const Outcome r = Invoke({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"--tape", "--head", "--answer", "--answer-head", "--args", "--value", "--limit", "--json",
                             "Lõpetamise olek"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace lindar
