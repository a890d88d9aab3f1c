// The busy-beaver standard text: the machine a text gives, normalised texts, refused texts and machines.
#include "core/exchange/BusyBeaverFormat.h"

#include <gtest/gtest.h>

#include "testsupport/TestDoubles.h"

namespace lindar {
namespace {

constexpr const char* kBusyBeaver4 = "1RB1LB_1LA0LC_1RZ1LD_1RD0RA";

// Checks the imported machine field by field, then writes it back to show that text and machine
// match in both directions.
TEST(BusyBeaverFormat, ReadsTheFourStateBusyBeaver) {
    TestPlatform platform;
    const ImportResult r = ReadBusyBeaverText(kBusyBeaver4);
    // The streamed message is evaluated only when the assertion fails, so indexing the list is
    // fine when it is empty. ASSERT also leaves the test before the null machine of a failed read
    // is dereferenced.
    ASSERT_TRUE(r.Problems.empty()) << r.Problems[0].Message;
    const TMasin& m = *r.Machine;
    EXPECT_EQ(m.TaskType, 4);
    EXPECT_EQ(m.BlankAlphabet, "01");
    EXPECT_EQ(m.Letters, "qLCR");
    EXPECT_EQ(m.Description, kBusyBeaver4);
    // Four states with two symbols each, and no cell is "---".
    EXPECT_EQ(m.CommandCount, 8);
    EXPECT_EQ(m.LastUsedRow, 4);
    // Cells are indexed by column, then row, and a Command lists next state, symbol, move. In
    // "1RB" digit 1 is symbol 2 and B is row 2, hence {2, 2, right}.
    EXPECT_EQ(m.Cells[1][1], (Command{2, 2, kMoveRight}));              // A reading 0: 1RB
    EXPECT_EQ(m.Cells[2][2], (Command{3, 1, kMoveLeft}));               // B reading 1: 0LC
    EXPECT_EQ(m.Cells[1][3], (Command{kPassiveState, 2, kMoveRight}));  // C reading 0: 1RZ
    EXPECT_EQ(m.Cells[2][4], (Command{1, 1, kMoveRight}));              // D reading 1: 0RA
    EXPECT_EQ(m.Comments[1], "A");
    EXPECT_EQ(m.Comments[4], "D");
    // BuildMachine fills the table through SetCellText, yet a freshly read machine must not count
    // as changed.
    EXPECT_FALSE(m.IsModified());
    EXPECT_TRUE(platform.messages.messages.empty());
    EXPECT_EQ(BusyBeaverText(m).Text, std::string(kBusyBeaver4) + "\n");
}

TEST(BusyBeaverFormat, WritesTheTextItReadsInItsPlainForm) {
    TestPlatform platform;
    // The byte order mark is a separate literal because a hex escape takes in all hex digits that
    // follow, and would swallow the "1" of "1RB". The last case has eight rows, so H (index 7) is
    // a state there, while in a two-row text it is passive and comes back as "Z".
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"\n  1RB1LB_1LA1RZ \t\r\n\n", "1RB1LB_1LA1RZ\n"},  // blanks and blank lines around it
        {"\xEF\xBB\xBF"
         "1RB1LB_1LA1RH",
         "1RB1LB_1LA1RZ\n"},                               // byte order mark; H past the last row
        {"1RB---_0LA1RC", "1RB---_0LA1RZ\n"},              // an empty cell; C past the last row
        {"1RB2LB1RZ_2LA2RB1LB", "1RB2LB1RZ_2LA2RB1LB\n"},  // three symbols
        {"0RB_0RC_0RD_0RE_0RF_0RG_0RH_0LH", "0RB_0RC_0RD_0RE_0RF_0RG_0RH_0LH\n"},  // H is a state here
    };
    for (const auto& c : cases) {
        // Names the text in the output of a failure, since all cases share the same assertions.
        SCOPED_TRACE(c.text);
        const ImportResult r = ReadBusyBeaverText(c.text);
        ASSERT_TRUE(r.Problems.empty()) << r.Problems[0].Message;
        EXPECT_EQ(BusyBeaverText(*r.Machine).Text, c.written);
    }
}

// The texts are made so that each yields exactly one problem, which lets the test compare its line
// and whole message. Eleven cells in row A, for instance, end the reading before the shorter row B
// is measured.
TEST(BusyBeaverFormat, RefusesFaultyTextsAtTheirLine) {
    TestPlatform platform;
    // The leading blank lines of the "1XD" case move the expected line to 3. In the last case the
    // literal is split after \x01 so that the next "1" stays a separate character, and the message
    // shows the control byte in its escaped form.
    const struct {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {" \n\t\n", 1, "masinat ei ole: tekst on tühi"},
        {"1RB1LB_1LA0LCX_1RZ1LD_1RD0RA", 1,
         "seisund B '1LA0LCX' on 7 märki pikk; see peab jagunema 3-märgilisteks lahtriteks"},
        {"\n\n1RB1LB_1LA0LC_1RZ1XD_1RD0RA", 3,
         "seisund C, lahter 2 '1XD': tundmatu liikumine 'X'; liikumine on L või R"},
        {"1RB1LB_1LA0LC_1RZ_1RD0RA", 1,
         "seisundil C on 1 lahter, seisundil A 2; igal seisundil on üks lahter sümboli kohta"},
        {"1RB1LB__1LA0LC", 1, "seisund B on tühi; vaja on lahtrit iga sümboli kohta"},
        {"1RB1LB1LB1LB1LB1LB1LB1LB1LB1LB1LB_1LA", 1,
         "11 sümbolit; standardtekstis võib olla kõige rohkem 10 (0 kuni 9)"},
        {"1RB2LB_1LA1RZ", 1, "seisund A, lahter 2 '2LB': sümbol 2 ei ole sümbolite 0 kuni 1 seas"},
        {"xRB1LB_1LA1RZ", 1, "seisund A, lahter 1 'xRB': kirjutatav sümbol peab olema number"},
        {"1RB1Lb_1LA1RZ", 1, "seisund A, lahter 2 '1Lb': järgmine seisund peab olema täht A kuni Z"},
        {"1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA_1RA", 1,
         "26 seisundit; standardtekstis võib olla kõige rohkem 25 (A kuni Y)"},
        {"1RB1LB_1LA1RZ\n\n1RB1LB_1LA1RZ\n", 3, "teine masin; failis võib olla ainult üks"},
        {"1R\x01"
         "1LB_1LA1RZ",
         1, "seisund A, lahter 1 '1R\\x01': järgmine seisund peab olema täht A kuni Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportResult r = ReadBusyBeaverText(c.text);
        // A refused text gives no machine at all, not a partly filled one.
        EXPECT_EQ(r.Machine, nullptr);
        ASSERT_EQ(r.Problems.size(), 1u);
        EXPECT_EQ(r.Problems[0].Line, c.line);
        EXPECT_EQ(r.Problems[0].Message, c.message);
    }
    // Every faulty cell of the line is reported.
    EXPECT_EQ(ReadBusyBeaverText("1XB1LB_1LA1YZ").Problems.size(), 2u);
}

TEST(BusyBeaverFormat, RefusesMachinesItCannotExpressAndNotesHalfFilledCells) {
    TestPlatform platform;
    // The blank "-" is digit 0, "a" is 1 and "b" is 2; the machine's own symbols do not appear in
    // the text.
    auto m = TMasin::CreateNew(4, "-ab", "qLCR", "");
    // SetCellText takes the column first, then the row, the reverse of the order in a
    // MachineProblem. This command becomes the "1RB" that opens the text.
    m->SetCellText(1, 1, kNewRecord, "a q2 R");
    m->SetCellText(2, 2, kNewRecord, "b q? L");  // half-filled
    m->SetCellText(3, 2, kNewRecord, "- q0 L");
    ExportResult r = BusyBeaverText(*m);
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r.Text, "1RB------_------0LZ\n");
    // The single note is for the half-filled cell; empty cells become "---" silently.
    ASSERT_EQ(r.Notes.size(), 1u);
    EXPECT_EQ(r.Notes[0].Row, 2);
    EXPECT_EQ(r.Notes[0].Column, 2);
    EXPECT_EQ(r.Notes[0].Message, "käsk (q2,'a') on pooleldi täidetud; see kirjutatakse kujul ---");

    m->SetCellText(3, 1, kNewRecord, "b q1 C");
    // Row 30 holds the command but its next state is 31, so 31 rows are counted. The problem about
    // size is added before the cells are visited, hence it comes first, at row 26, the first that
    // does not fit.
    m->SetCellText(1, 30, kNewRecord, "a q31 R");
    r = BusyBeaverText(*m);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Text, "");
    ASSERT_EQ(r.Problems.size(), 2u);
    EXPECT_EQ(r.Problems[0].Row, 26);
    EXPECT_EQ(r.Problems[0].Message, "masinal on 31 seisundit; standardtekstis võib olla kõige rohkem 25 (A kuni Y)");
    EXPECT_EQ(r.Problems[1].Row, 1);
    EXPECT_EQ(r.Problems[1].Column, 3);
    EXPECT_EQ(r.Problems[1].Message, "käsk (q1,'b') jätab pea paigale; standardtekstis liigub pea ainult L või R");

    // Twelve symbols: column 11 is the first without a digit. The command writes symbol 12, for
    // which there is no digit either, but the refused text is dropped.
    const auto wide = TMasin::CreateNew(4, "-0123456789a", "qLCR", "");
    wide->SetCellText(1, 1, kNewRecord, "a q0 R");
    r = BusyBeaverText(*wide);
    ASSERT_EQ(r.Problems.size(), 1u);
    EXPECT_EQ(r.Problems[0].Column, 11);
    EXPECT_EQ(r.Problems[0].Message, "masinal on 12 sümbolit; standardtekstis võib olla kõige rohkem 10");

    // Column 3 lies past the two symbols, so row 5 holds no command and does not count. Row 1
    // remains with two empty cells.
    const auto empty = TMasin::CreateNew(4, "-1", "qLCR", "");
    empty->SetCellText(3, 5, kNewRecord, "only a comment");
    EXPECT_EQ(BusyBeaverText(*empty).Text, "------\n");  // one state that stops at once
}

}  // namespace
}  // namespace lindar
