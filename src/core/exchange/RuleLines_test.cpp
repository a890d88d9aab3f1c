// Rule lines: wildcards expanded, states and symbols numbered, refused lines, and the text written.
#include "core/exchange/RuleLines.h"

#include <gtest/gtest.h>

#include "core/text/Cp1257.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

TEST(RuleLines, ExpandsWildcardsMostSpecificRuleFirst) {
    TestPlatform platform;
    const ImportResult r = ReadRuleLines(
        "; every level of wildcard\n"
        "; $START: a\n"
        "* * _ r halt   ; any state, any symbol\n"
        "* 1 y * a      ; any state, symbol 1\n"
        "a * * l *      ; state a, any symbol\n"
        "a 1 x r b      ; state a, symbol 1\n");
    ASSERT_TRUE(r.Problems.empty()) << r.Problems[0].Message;
    const TMasin& m = *r.Machine;
    EXPECT_EQ(m.TaskType, 4);
    EXPECT_EQ(m.BlankAlphabet, "_1yx");
    EXPECT_EQ(m.Description, "every level of wildcard");
    EXPECT_EQ(m.Comments[1], "a");
    EXPECT_EQ(m.Comments[2], "b");
    EXPECT_EQ(m.LastUsedRow, 2);
    // Columns: _ 1 y x.
    EXPECT_EQ(m.Cells[1][1], (Command{1, 1, kMoveLeft}));               // a _: a * * l *
    EXPECT_EQ(m.Cells[2][1], (Command{2, 4, kMoveRight}));              // a 1: a 1 x r b
    EXPECT_EQ(m.Cells[3][1], (Command{1, 3, kMoveLeft}));               // a y: a * * l *
    EXPECT_EQ(m.Cells[1][2], (Command{kPassiveState, 1, kMoveRight}));  // b _: * * _ r halt
    EXPECT_EQ(m.Cells[2][2], (Command{1, 3, kMoveStay}));               // b 1: * 1 y * a
    EXPECT_EQ(m.Cells[4][2], (Command{kPassiveState, 1, kMoveRight}));  // b x: * * _ r halt
    EXPECT_EQ(r.Lines.Cells.at({2, 2}), 4);
    EXPECT_TRUE(platform.messages.messages.empty());
}

TEST(RuleLines, NumbersTheStartStateFirstAndHaltsOnHaltNames) {
    TestPlatform platform;
    const ImportResult r = ReadRuleLines(
        "one 1 1 R two\r\n"
        "\t0 _ _ r one\r\n"
        "halt-accept 1 1 r never   ; a halting state's rule never runs\r\n"
        "two _ ä * halt-reject\r\n");
    ASSERT_TRUE(r.Problems.empty()) << r.Problems[0].Message;
    const TMasin& m = *r.Machine;
    EXPECT_EQ(m.Description, "");
    EXPECT_EQ(m.BlankAlphabet, "_1" + Cp("ä"));
    EXPECT_EQ(m.LastUsedRow, 3);
    EXPECT_EQ(m.Comments[1], "0");
    EXPECT_EQ(m.Comments[2], "one");
    EXPECT_EQ(m.Comments[3], "two");
    EXPECT_EQ(m.Cells[1][1], (Command{2, 1, kMoveRight}));
    EXPECT_EQ(m.Cells[2][2], (Command{3, 2, kMoveRight}));
    EXPECT_EQ(m.Cells[1][3], (Command{kPassiveState, 3, kMoveStay}));
    EXPECT_EQ(m.CommandCount, 3);
}

TEST(RuleLines, RefusesFaultyLinesAtTheirLine) {
    TestPlatform platform;
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"0 _ _ r 1\n0 1 1 r 1 x\n", 2, "a rule has 5 fields (state read write move next); this line has 6"},
        {"; nothing\n\n0 _ _ r\n", 3, "a rule has 5 fields (state read write move next); this line has 4"},
        {"0 _ _ x 1", 1, "unknown move 'x'; a move is l, r or *"},
        {"0 ab 1 r 1", 1, "a symbol is one character, not 'ab'"},
        {"0 _ ? r 1", 1, "'?' cannot be a tape symbol (letters, digits and printable ASCII except ?)"},
        {"0 _ Ω r 1", 1, "'Ω' cannot be a tape symbol (letters, digits and printable ASCII except ?)"},
        {"0 _ 1 r 1\n0 _ 0 l 1\n", 2, "a second rule for state '0' reading '_'; the first is on line 1"},
        {"* * 1 r 1\n* * 0 l 1\n", 2, "a second rule for state '*' reading '*'; the first is on line 1"},
        {"; $START: a\n; $START: b\n", 2, "the start state is already 'a' (line 1)"},
        {"; $START: halt\n", 1, "the start state cannot be 'halt'"},
        {"; $START:\n", 1, "'; $START:' names one state"},
        {"0 _ a r 0\n0 a b r 0\n0 b c r 0\n0 c d r 0\n0 d e r 0\n0 e f r 0\n0 f g r 0\n0 g h r 0\n0 h i r 0\n"
         "0 i j r 0\n0 j k r 0\n0 k l r 0\n0 l m r 0\n0 m n r 0\n0 n o r 0\n",
         15, "symbol 'o' is one too many; a machine has 14 besides the blank"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportResult r = ReadRuleLines(c.text);
        EXPECT_EQ(r.Machine, nullptr);
        ASSERT_EQ(r.Problems.size(), 1u);
        EXPECT_EQ(r.Problems[0].Line, c.line);
        EXPECT_EQ(r.Problems[0].Message, c.message);
    }
    // Every faulty line is reported, up to a limit.
    EXPECT_EQ(ReadRuleLines("0 _ _ x 1\n0 1 1 r 1\n0 _\n").Problems.size(), 2u);
    std::string many;
    for (int i = 0; i < 30; ++i) many += "bad\n";
    const ImportResult r = ReadRuleLines(many);
    ASSERT_EQ(r.Problems.size(), kMaxReportedProblems);
    EXPECT_EQ(r.Problems.back().Message, "too many problems; the rest are not shown");
}

TEST(RuleLines, WritesNamesFromUniqueCommentsAndRulesForFullCommands) {
    TestPlatform platform;
    auto m = TMasin::CreateNew(4, "-ab", "qLCR", "  described  ");
    const auto set = [&](int column, int row, const char* text) { m->SetCellText(column, row, kNewRecord, text); };
    set(4, 1, "begin");
    set(1, 1, "a q2 R");
    set(2, 1, "a q0 C");
    set(1, 2, "- q3 L");
    set(3, 2, "b q? R");  // half-filled: left out
    set(4, 3, "two words");
    set(2, 3, "b q1 R");
    set(4, 4, "q2");
    set(3, 4, "a q4 L");
    set(4, 5, "halting");  // comment only: not a state
    const ExportResult r = RuleLinesText(*m);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Text,
              "; described\n"
              "; $START: begin\n"
              "begin _ a r q2_2\n"
              "begin a a * halt\n"
              "\n"
              "q2_2 _ _ l q3\n"
              "\n"
              "q3 a b r begin\n"
              "\n"
              "q2 b a l q2\n");
    ASSERT_EQ(r.Notes.size(), 1u);
    EXPECT_EQ(r.Notes[0].Message, "q2 reading 'b': a half-filled command is left out");

    // What was written reads back as the same table, the names in the comments.
    const ImportResult back = ReadRuleLines(r.Text);
    ASSERT_TRUE(back.Problems.empty());
    EXPECT_EQ(back.Machine->BlankAlphabet, "_ab");
    EXPECT_EQ(back.Machine->Comments[2], "q2_2");
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 3; ++column) {
            const Command& cmd = m->Cells[column][row];
            EXPECT_EQ(back.Machine->Cells[column][row], cmd.IsFull() ? cmd : kEmptyCommand) << row << ' ' << column;
        }
    }
}

TEST(RuleLines, RefusesSymbolsThatMeanSomethingElseAndNotesTheTapesEnd) {
    TestPlatform platform;
    for (const char* alphabet : {"-_1", "-1*", "-;"}) {
        SCOPED_TRACE(alphabet);
        const auto m = TMasin::CreateNew(4, alphabet, "qLCR", "");
        const ExportResult r = RuleLinesText(*m);
        ASSERT_EQ(r.Problems.size(), 1u);
        EXPECT_EQ(r.Problems[0].Column, m->BlankAlphabet.find_first_of("_*;") + 1);
        EXPECT_EQ(r.Text, "");
    }
    // The blank is written "_" whatever its character.
    const auto m = TMasin::CreateNew(4, "*1", "qLCR", "");
    m->SetCellText(1, 1, kNewRecord, "1 q0 R");
    EXPECT_EQ(RuleLinesText(*m).Text, "; $START: q1\nq1 _ 1 r halt\n");
    // A machine whose tape ends at cell 0 runs on a tape without that end.
    const auto unary = TMasin::CreateNew(0, "-01", "qLCR", "");
    const ExportResult written = RuleLinesText(*unary);
    ASSERT_EQ(written.Notes.size(), 1u);
    EXPECT_EQ(written.Notes[0].Message.rfind("the machine's tape is infinite to the right only", 0), 0u);
}

}  // namespace
}  // namespace lindar
