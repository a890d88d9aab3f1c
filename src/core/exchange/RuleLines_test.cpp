// Rule lines: wildcards expanded, states and symbols numbered, refused lines, and the text written.
#include "core/exchange/RuleLines.h"

#include <gtest/gtest.h>

#include "core/text/Cp1257.h"
#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

// Pins the reader and the writer of rule lines to results worked out by hand. Accepted texts are
// compared cell by cell, refused ones by the line and wording of the problem, and written text
// both as a whole and by reading it back. An expected Command lists the next state, the symbol's
// column and the move, and Cells is indexed by column, then row. The TestPlatform made first in
// each test collects the messages shown.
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
    // No rule names b as its state, so the choice is between "* 1" and "* *", and the one with the
    // symbol wins.
    EXPECT_EQ(m.Cells[2][2], (Command{1, 3, kMoveStay}));               // b 1: * 1 y * a
    EXPECT_EQ(m.Cells[4][2], (Command{kPassiveState, 1, kMoveRight}));  // b x: * * _ r halt
    EXPECT_EQ(r.Lines.Cells.at({2, 2}), 4);
    EXPECT_TRUE(platform.messages.messages.empty());
}

TEST(RuleLines, NumbersTheStartStateFirstAndHaltsOnHaltNames) {
    TestPlatform platform;
    // Without a start comment the start state is "0", so it takes row 1 though "one" is read
    // before it. The text also brings in CR LF line ends, a leading tab and a capital R.
    const ImportResult r = ReadRuleLines(
        "one 1 1 R two\r\n"
        "\t0 _ _ r one\r\n"
        "halt-accept 1 1 r never   ; a halting state's rule never runs\r\n"
        "two _ ä * halt-reject\r\n");
    ASSERT_TRUE(r.Problems.empty()) << r.Problems[0].Message;
    const TMasin& m = *r.Machine;
    EXPECT_EQ(m.Description, "");
    EXPECT_EQ(m.BlankAlphabet, "_1" + Cp("ä"));
    // Only 0, one and two count; halt-accept, halt-reject and never get no row.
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
        {"0 _ _ r 1\n0 1 1 r 1 x\n", 2,
         "reeglis on 5 välja (seisund loetav kirjutatav liikumine järgmine); sellel real on 6"},
        {"; nothing\n\n0 _ _ r\n", 3,
         "reeglis on 5 välja (seisund loetav kirjutatav liikumine järgmine); sellel real on 4"},
        {"0 _ _ x 1", 1, "tundmatu liikumine 'x'; liikumine on l, r või *"},
        {"0 ab 1 r 1", 1, "sümbol on üks märk, mitte 'ab'"},
        {"0 _ ? r 1", 1, "'?' ei saa olla lindi sümbol (lubatud on tähed, numbrid ja ASCII trükimärgid peale ?)"},
        {"0 _ Ω r 1", 1, "'Ω' ei saa olla lindi sümbol (lubatud on tähed, numbrid ja ASCII trükimärgid peale ?)"},
        {"0 _ 1 r 1\n0 _ 0 l 1\n", 2, "teine reegel seisundi '0' ja sümboli '_' jaoks; esimene on real 1"},
        {"* * 1 r 1\n* * 0 l 1\n", 2, "teine reegel seisundi '*' ja sümboli '*' jaoks; esimene on real 1"},
        {"; $START: a\n; $START: b\n", 2, "algseisund on juba 'a' (rida 1)"},
        {"; $START: halt\n", 1, "algseisund ei saa olla 'halt'"},
        {"; $START:\n", 1, "'; $START:' järel peab olema üks seisund"},
        {"0 _ a r 0\n0 a b r 0\n0 b c r 0\n0 c d r 0\n0 d e r 0\n0 e f r 0\n0 f g r 0\n0 g h r 0\n0 h i r 0\n"
         "0 i j r 0\n0 j k r 0\n0 k l r 0\n0 l m r 0\n0 m n r 0\n0 n o r 0\n",
         15, "sümbol 'o' on üleliigne; masinal võib olla lisaks tühikule kõige rohkem 14 sümbolit"},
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
    EXPECT_EQ(r.Problems.back().Message, "liiga palju vigu; ülejäänuid ei näidata");
}

TEST(RuleLines, WritesNamesFromUniqueCommentsAndRulesForFullCommands) {
    TestPlatform platform;
    // Three symbols take columns 1 to 3, so column 4 holds the row comments; in a command q0 is
    // the passive state and C is a stay.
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
    // Row 2 has no comment and would be q2, but row 4 claims that name, so it becomes q2_2. The
    // comment of row 3 is two tokens, so that row falls back to q3.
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
    // The note uses the machine's own cell name, so it says q2 where the text says q2_2.
    EXPECT_EQ(r.Notes[0].Message, "käsk (q2,'b') on pooleldi täidetud ja jäetakse välja");

    // What was written reads back as the same table, the names in the comments.
    const ImportResult back = ReadRuleLines(r.Text);
    ASSERT_TRUE(back.Problems.empty());
    EXPECT_EQ(back.Machine->BlankAlphabet, "_ab");
    EXPECT_EQ(back.Machine->Comments[2], "q2_2");
    // Rows and columns can be compared one to one because names and symbols first appear in the
    // text in table order: begin, q2_2, q3, q2 and _, a, b.
    for (int row = 1; row <= 4; ++row) {
        for (int column = 1; column <= 3; ++column) {
            const Command& cmd = m->Cells[column][row];
            // The half-filled command was not written, so that cell must come back empty.
            EXPECT_EQ(back.Machine->Cells[column][row], cmd.IsFull() ? cmd : kEmptyCommand) << row << ' ' << column;
        }
    }
}

TEST(RuleLines, RefusesSymbolsThatMeanSomethingElseAndNotesTheTapesEnd) {
    TestPlatform platform;
    const struct {
        const char* alphabet;
        const char* message;
    } refused[] = {
        {"-_1", "sümbolit '_' ei saa reeglite ridadesse kirjutada, seal tähendab see tühikut"},
        {"-1*",
         "sümbolit '*' ei saa reeglite ridadesse kirjutada, seal tähendab see ükskõik mis sümbolit või "
         "muutuseta jätmist"},
        {"-;", "sümbolit ';' ei saa reeglite ridadesse kirjutada, seal tähendab see kommentaari algust"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.alphabet);
        const auto m = TMasin::CreateNew(4, c.alphabet, "qLCR", "");
        const ExportResult r = RuleLinesText(*m);
        ASSERT_EQ(r.Problems.size(), 1u);
        // Columns count from 1: in "-_1" the "_" is at index 1 and the problem names column 2.
        EXPECT_EQ(r.Problems[0].Column, m->BlankAlphabet.find_first_of("_*;") + 1);
        EXPECT_EQ(r.Problems[0].Message, c.message);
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
    // rfind with position 0 tests only for a prefix, so the rest of the note is left open.
    EXPECT_EQ(written.Notes[0].Message.rfind("masina lint on lõpmatu ainult paremale", 0), 0u);
}

}  // namespace
}  // namespace lindar
