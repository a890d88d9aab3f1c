// `lindar-run convert`: round trips through machine files, imported machines run, refused input.
#include <gtest/gtest.h>

#include <algorithm>

#include "cli/CliTestSupport.h"
#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

using Outcome = CliOutcome;

// Convert with the given text as its standard input.
Outcome Convert(std::vector<std::string> args, const std::string& input = "") {
    args.insert(args.begin(), "convert");
    return CallCli(args, input);
}

Outcome RunMachine(std::vector<std::string> args) {
    args.insert(args.begin(), "run");
    return CallCli(args);
}

std::string Read(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }

// The value of one "name: value" line of the run's output.
std::string Field(const std::string& out, const std::string& name) {
    // The newline in the pattern ties the name to the start of a line, so a field on the very
    // first line of the output is not found. The pattern is the name plus 3 characters: in
    // "\ntime: 6\n" the match is at 0 and the value starts at 0 + 4 + 3 = 7.
    const std::size_t at = out.find("\n" + name + ": ");
    if (at == std::string::npos) return "<none>";
    const std::size_t start = at + name.size() + 3;
    return out.substr(start, out.find('\n', start) - start);
}

// Each source must come back from the machine file byte for byte. Where steps is given the machine
// file is also run, so a mistake that cancels out over both directions still shows in the counts.
TEST(ConvertCommand, BusyBeaversComeBackFromMachineFilesAsTheSameTextAndRunAsKnown) {
    TempDir dir;
    const struct {
        const char* file;
        int steps;  // 0: too long to run here
        int marks;
    } cases[] = {
        {"bb2.bb", 6, 4}, {"bb3.bb", 21, 5}, {"bb4.bb", 107, 13}, {"bb5.txt", 0, 0}, {"bb2x3.bb", 38, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string source = TestData(std::string("exchange/") + c.file);
        const std::string machine = dir.File("machine.lnd"), back = dir.File("back.bb");
        Outcome r = Convert({source, machine});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out + r.err, "");
        r = Convert({machine, back});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(Read(back), Read(source));
        if (c.steps == 0) continue;
        r = RunMachine({machine, "--limit", "1000"});
        EXPECT_EQ(Field(r.out, "time"), std::to_string(c.steps)) << r.out;
        EXPECT_EQ(Field(r.out, "state"), "0");
        const std::string tape = Field(r.out, "tape");
        // The field holds a position, a space and the cells, so counting starts after the space
        // and leaves out the position's digits. Comparing with '0' instead of '1' also counts the
        // symbol 2 of the three-symbol machine.
        EXPECT_EQ(std::count_if(tape.begin() + tape.find(' ') + 1, tape.end(), [](char ch) { return ch != '0'; }),
                  c.marks)
            << tape;
    }
}

// The number before the cells is the position of the first one shown. Incrementing 1011 gives 1100
// in place, from 0; 111 becomes 1000, whose carry needs a new cell on the left, so it starts at
// -1. In xyxxyx the first and third x, at 0 and 3, are erased, which leaves yx_yx_ from 1.
TEST(ConvertCommand, RuleFilesRunAsTheirRulesSay) {
    TempDir dir;
    const struct {
        const char* file;
        std::vector<std::string> test;
        const char* time;
        const char* tape;
    } cases[] = {
        {"bb4.tm", {}, "107", "-10 1_111111111111"},
        {"binary-increment.tm", {"--tape", "1011"}, "8", "0 1100"},
        {"binary-increment.tm", {"--tape", "111"}, "8", "-1 1000"},
        {"erase-every-other.tm", {"--tape", "xyxxyx"}, "7", "1 yx_yx_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string machine = dir.File("rules.lnd");
        const Outcome converted = Convert({TestData(std::string("exchange/") + c.file), machine});
        ASSERT_EQ(converted.status, 0) << converted.err;
        std::vector<std::string> args{machine, "--limit", "1000"};
        args.insert(args.end(), c.test.begin(), c.test.end());
        const Outcome r = RunMachine(args);
        EXPECT_EQ(Field(r.out, "time"), c.time) << r.out << r.err;
        EXPECT_EQ(Field(r.out, "state"), "0");
        EXPECT_EQ(Field(r.out, "tape"), c.tape);
    }
}

TEST(ConvertCommand, BadInputNamesTheLineAndWritesNothing) {
    TempDir dir;
    // The extension of `to` picks the output format. The text with eleven symbols goes to .tm and
    // still fails, so that limit belongs to reading the standard text. '1LA0LCX' fails because its
    // 7 characters do not divide into cells of 3.
    const struct {
        const char* file;
        const char* to;
        const char* error;  // after "<path>:"
    } cases[] = {
        {"cell-of-four-characters.bb", "out.lnd",
         "1: seisund B '1LA0LCX' on 7 märki pikk; see peab jagunema 3-märgilisteks lahtriteks\n"},
        {"unknown-move.bb", "out.lnd", "1: seisund C, lahter 2 '1XD': tundmatu liikumine 'X'; liikumine on L või R\n"},
        {"rows-of-different-lengths.bb", "out.lnd",
         "1: seisundil C on 1 lahter, seisundil A 2; igal seisundil on üks lahter sümboli kohta\n"},
        {"eleven-symbols.bb", "out.tm", "1: 11 sümbolit; standardtekstis võib olla kõige rohkem 10 (0 kuni 9)\n"},
        {"six-tokens.tm", "out.lnd",
         "3: reeglis on 5 välja (seisund loetav kirjutatav liikumine järgmine); sellel real on 6\n"},
        // Through a machine: a stay cannot be written in the standard text; the rule's line is named.
        {"binary-increment.tm", "out.bb",
         "6: käsk (q2,'_') jätab pea paigale; standardtekstis liigub pea ainult L või R\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string source = TestData(std::string("exchange/") + c.file);
        const std::string out = dir.Write(c.to, "old");
        const Outcome r = Convert({source, out});
        EXPECT_EQ(r.status, 2);
        // Only the first line of err is compared, newline included. Were there no newline, npos +
        // 1 would wrap to 0 and the empty substring would fail the comparison.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), source + ":" + c.error);
        EXPECT_EQ(Read(out), "old");
    }
}

TEST(ConvertCommand, MachineFileFaultsPointAtTheRowLine) {
    TestPlatform platform;
    TempDir dir;
    auto m = TMasin::CreateNew(4, "-1", "qLCR", "");
    // The arguments are column, then row: (2, 2) is the command of q2 on '1', left half-filled by
    // its '?', and (1, 3) is that of q3 on '-', which stays in place with C.
    m->SetCellText(1, 1, kNewRecord, "1 q2 R");
    m->SetCellText(2, 2, kNewRecord, "1 q? R");
    m->SetCellText(1, 3, kNewRecord, "- q1 C");
    std::string text = m->FileText();
    text.insert(text.find("  q3"), "\r\n\r\n");  // blank lines are skipped by the reader
    const std::string path = dir.Write("m.lnd", text);
    Outcome r = Convert({path, dir.File("m.bb")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, path + ":9: käsk (q3,'-') jätab pea paigale; standardtekstis liigub pea ainult L või R\n");
    EXPECT_EQ(Read(dir.File("m.bb")), "<missing>");
    // Rule lines can express a stay, as '*', so the same machine now converts. The half-filled
    // command is dropped with a note, which leaves the status at 0, and the blank '-' is written
    // as '_'.
    r = Convert({path, dir.File("m.tm")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, path + ":6: märkus: käsk (q2,'1') on pooleldi täidetud ja jäetakse välja\n");
    EXPECT_EQ(Read(dir.File("m.tm")), "; $START: q1\nq1 _ 1 r q2\n\nq3 _ _ * q1\n");
}

TEST(ConvertCommand, FormatsFromOptionsAndTheStandardStreams) {
    TempDir dir;
    Outcome r = Convert({"-", "-", "--from", "bb", "--to=tm"}, "1RB1LB_1LA1RZ\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "; 1RB1LB_1LA1RZ\n; $START: A\n"
              "A _ 1 r B\nA 1 1 l B\n\n"
              "B _ 1 l A\nB 1 1 r halt\n");
    r = Convert({"-", "-", "--from", "tm", "--to", "bb"}, r.out);
    EXPECT_EQ(r.out, "1RB1LB_1LA1RZ\n");
    r = Convert({"--from", "bb", "-", dir.File("x.lnd")}, "1RB1XB");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "<standardsisend>:1: seisund A, lahter 2 '1XB': tundmatu liikumine 'X'; liikumine on L või R\n");

    // These are refused from the arguments alone: in.bb is not created here, yet no message speaks
    // of a missing file. Usage errors end with the line pointing to --help, unlike the unreadable
    // input further down.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } refused[] = {
        {{"-", "out.lnd"}, "faili '-' kuju ei selgu nimest; anna --from lnd, bb või tm"},
        {{"in.bb", "out.json"}, "faili 'out.json' kuju ei selgu nimest; anna --to lnd, bb või tm"},
        {{"in.bb", "out.lnd", "--to", "xml"}, "--to: on lubatud lnd, bb või tm, mitte 'xml'"},
        {{"in.bb"}, "puudub VÄLJUND"},
        {{"in.bb", "out.lnd", "--fast"}, "tundmatu valik --fast"},
    };
    for (const auto& c : refused) {
        r = Convert(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("lindar-run: ") + c.error + "\nTry 'lindar-run convert --help'\n");
    }
    r = Convert({dir.File("missing.bb"), dir.File("out.lnd")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "lindar-run: " + dir.File("missing.bb") + ": ei saa lugeda: Faili või kausta pole olemas\n");
    r = Convert({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("Kasutus: lindar-run convert [VALIKUD] SISEND VÄLJUND"), std::string::npos) << r.out;
    // The texts beside the arguments start in one column, also after the two-byte Ä.
    EXPECT_NE(r.out.find("\n  SISEND                  loetav fail"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n  VÄLJUND                 kirjutatav fail"), std::string::npos) << r.out;
}

TEST(ConvertCommand, AFailedWriteLeavesTheOldFile) {
    TempDir dir;
    const std::string out = dir.Write("out.lnd", "old");
    // The hook makes the rename of the temporary file over OUT fail. By then the conversion itself
    // has succeeded, hence status 1 and not 2.
    WriteHooks().FailRename = true;
    const Outcome r = Convert({TestData("exchange/bb2.bb"), out});
    // Reset before the checks, because the hooks outlive this test and would make later writes in
    // the process fail.
    WriteHooks() = FileWriteHooks{};
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("lindar-run: " + out + ": ei saa kirjutada: ", 0), 0u) << r.err;
    EXPECT_EQ(Read(out), "old");
}

}  // namespace
}  // namespace lindar
