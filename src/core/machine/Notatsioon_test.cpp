// The command notation: cell texts, typed commands, block texts and reading them back.
#include <gtest/gtest.h>

#include <string>

#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMasin.h"

namespace lindar {
namespace {

// Checks that the command notation survives the trip out and back: commands are printed by
// CommandText and BlockText, then read by SetCellText and ReadBlock. Text passes through the
// machine's TextArea, where TextPos is both the append and the read position, so PutText rewinds
// it before filling the area. ReadBlock rewinds it again and leaves its result in Scratch, not in
// the table. UnaryMachine gives three symbol columns here, which makes column 4 the comment
// column. Commands are written as next state, symbol index, move index, with -1 for a missing
// state and 0 for a symbol or move that is not known.
class NotatsioonTest : public ::testing::Test {
protected:
    FreshAppValues values;
    TestPlatform platform;
    std::unique_ptr<TMasin> m = UnaryMachine();

    // Reads up to the first zero character, so it relies on the terminator that AppendText and
    // BlockText write after the text.
    std::string Text() const { return std::string(m->TextArea.data()); }
    // TextPos ends up behind the text, not at its start; ReadBlock sets it back to 0 itself.
    void PutText(const std::string& text) {
        m->TextPos = 0;
        m->AppendText(text);
    }
};

TEST_F(NotatsioonTest, PrintsCellsAndHeaders) {
    m->Cells[2][1] = {5, 2, 3};
    m->Cells[3][1] = {-1, 3, 1};
    m->Cells[1][1] = {0, 1, 3};
    m->Cells[1][2] = {123, 0, 0};
    m->Comments.Set(2, "kaks");
    EXPECT_EQ(m->CommandText(2, 1), " 0 q5  R");
    EXPECT_EQ(m->CommandText(3, 1), " 1 q?  L");
    EXPECT_EQ(m->CommandText(1, 1), " - q0  R");
    // Three digits fill the state field, so the move character follows without a blank; a
    // one-digit state gets two blanks of padding.
    EXPECT_EQ(m->CommandText(1, 2), " ? q123?");
    EXPECT_EQ(m->CommandText(2, 2), "");
    EXPECT_EQ(m->CommandText(0, 0), "Seisund");
    EXPECT_EQ(m->CommandText(0, 12), "  q12");
    EXPECT_EQ(m->CommandText(3, 0), "    1");
    EXPECT_EQ(m->CommandText(4, 0), "Kommentaar");
    EXPECT_EQ(m->CommandText(4, 2), "kaks");
    // A column past the comment column also gives the comment.
    EXPECT_EQ(m->CommandText(9, 2), "kaks");
}

TEST_F(NotatsioonTest, ReadsTypedCommands) {
    struct Case {
        const char* typed;
        Command read;
    };
    // For "0 q 5R" the number reader steps over q, finds a blank where a digit should be, steps
    // over that too and returns -1. The 5 is then read as the move, which it is not, giving move
    // 0. In "05r" no state letter stands before the digit, so nothing is stepped over.
    const Case cases[] = {
        {"0q5R", {5, 2, 3}},
        {"  0  q5   R ", {5, 2, 3}},
        {"0 q 5R", {-1, 2, 0}},  // the number follows the
                                 // state letter directly
        {"05r", {5, 2, 3}},
        {" 0 q5  R", {5, 2, 3}},
        {"0q999C", {999, 2, 2}},
        {"-q0L", {0, 1, 1}},
        {"0", {-1, 2, 0}},
        {"q5R", {5, 0, 3}},  // the state letter is taken for a symbol and is none
        {"x", {-1, 0, 0}},
        {"1q?L", {-1, 3, 1}},
        {"0q1000R", {-1, 2, 3}},
        {"0q123456R", {-1, 2, 3}},
        {"0q123456789", {-1, 2, 0}},  // eight digits read, the ninth is the move character
        {"0qR", {-1, 2, 0}},          // "R" stands where the number's "?" would
        {"0q5X", {5, 2, 0}},
        {"0q5Rjunk", {5, 2, 3}},
        {"0 q5\tR", {5, 2, 3}},
    };
    // The same cell is overwritten case after case, so an expected value must not depend on the
    // cell having been empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m->SetCellText(2, 1, kNoRecord, c.typed);
        EXPECT_EQ(m->Cells[2][1], c.read);
    }
}

TEST_F(NotatsioonTest, SymbolsAreCaseSensitiveMovesAreNot) {
    auto letters = TMasin::CreateNew(4, "-aB", "sVPE", "");
    letters->SetCellText(1, 1, kNoRecord, "As3e");
    // "A" is not in "-aB", so the symbol is 0, while "e" is raised to "E", the third move letter,
    // and gives move 3.
    EXPECT_EQ(letters->Cells[1][1], (Command{3, 0, 3}));
    letters->SetCellText(1, 1, kNoRecord, "bs3v");
    EXPECT_EQ(letters->Cells[1][1], (Command{3, 0, 1}));
    letters->SetCellText(1, 1, kNoRecord, "Bs3p");
    EXPECT_EQ(letters->Cells[1][1], (Command{3, 3, 2}));
}

// A "?" reads back as -1 in the state field and as 0 for symbol or move, because it is neither a
// digit nor found among the symbols or move letters. The states cover one, two and three digits,
// as the padding after the number differs with its length.
TEST_F(NotatsioonTest, EveryPrintedCommandReadsBack) {
    const auto printer = UnaryMachine();
    for (std::int16_t state : {-1, 0, 1, 9, 10, 99, 100, 999}) {
        for (std::uint8_t symbol = 0; symbol <= 3; ++symbol) {
            for (std::uint8_t move = 0; move <= 3; ++move) {
                const Command command{state, symbol, move};
                printer->Cells[1][1] = command;
                const std::string text = printer->CommandText(1, 1);
                m->SetCellText(2, 1, kNoRecord, text);
                ASSERT_EQ(m->Cells[2][1], command) << text;
            }
        }
    }
}

TEST_F(NotatsioonTest, CellChangesAreRecordedOnlyWhenSomethingChanges) {
    // Blanks read as an empty command, which equals the cell, so SetCellText returns before it
    // touches the history or the version.
    m->SetCellText(1, 1, kNoRecord, "   ");
    EXPECT_EQ(m->TableVersion, 0);
    EXPECT_FALSE(m->HistorySlots[0]);

    m->SetCellText(1, 1, kNewRecord, "0q5R");
    ASSERT_TRUE(m->HistorySlots[0]);
    EXPECT_EQ(m->HistorySlots[0]->Kind, 1);
    // A record holds the text from before the change, here that of an empty cell.
    EXPECT_EQ(m->HistorySlots[0]->Text, "");
    EXPECT_EQ(m->TableVersion, 1);

    m->SetCellText(1, 1, 3, " 0 q5  R");  // the same command: nothing
    EXPECT_FALSE(m->HistorySlots[3]);
    EXPECT_EQ(m->TableVersion, 1);

    m->SetCellText(1, 1, 3, " \t ");  // blanks empty a full cell
    ASSERT_TRUE(m->HistorySlots[3]);
    EXPECT_EQ(m->HistorySlots[3]->A, 1);
    EXPECT_EQ(m->HistorySlots[3]->B, 1);
    EXPECT_EQ(m->HistorySlots[3]->Text, " 0 q5  R");
    EXPECT_TRUE(m->Cells[1][1].IsEmpty());
    EXPECT_EQ(m->TableVersion, 2);
    // SetCellText takes the old command out of the row's count and adds the new one after storing
    // it; clearing a full cell must leave the counts right as well.
    ExpectCountersMatchTable(*m);
}

TEST_F(NotatsioonTest, TableVersionStopsRisingWhenNegative) {
    m->TableVersion = -5;
    m->SetCellText(1, 1, kNoRecord, "0q5R");
    EXPECT_EQ(m->TableVersion, -5);
}

TEST_F(NotatsioonTest, CommentsAreTrimmedCutAndLeaveTheTableVersion) {
    m->SetCellText(4, 3, 2, "  tere  ");
    EXPECT_EQ(m->Comments[3], "tere");
    // A comment takes the branch that returns before RaiseTableVersion, so only commands move the
    // version.
    EXPECT_EQ(m->TableVersion, 0);
    ASSERT_TRUE(m->HistorySlots[2]);
    EXPECT_EQ(m->HistorySlots[2]->A, 4);
    EXPECT_EQ(m->HistorySlots[2]->Text, "");
    EXPECT_EQ(m->LastUsedRow, 3);

    // Column 7 is brought back to comment column 4, and the 150 characters are cut to 100.
    m->SetCellText(7, 3, kNoRecord, std::string(150, 'k'));
    EXPECT_EQ(m->Comments[3], std::string(100, 'k'));
    EXPECT_EQ(m->MaxCommentLength, 100);
    m->SetCellText(4, 3, 5, std::string(120, 'k'));  // equal once cut: nothing
    EXPECT_FALSE(m->HistorySlots[5]);
    m->SetCellText(4, 3, kNoRecord, std::string(99, 'k') + " z");  // a blank left at the end by the cut goes
    EXPECT_EQ(m->Comments[3], std::string(99, 'k'));
    m->SetCellText(4, 3, kNoRecord, "");
    // The row held the longest comment, so clearing it forces a recount; with no comments left the
    // recount gives 10, not 0.
    EXPECT_EQ(m->MaxCommentLength, 10);
    EXPECT_EQ(m->LastUsedRow, 0);
}

TEST_F(NotatsioonTest, BuildsBlockTexts) {
    m->Cells[3][1] = {5, 2, 3};
    m->Cells[1][2] = {0, 1, 2};
    m->Cells[2][2] = {12, 3, 1};
    m->Comments.Set(2, "teine");

    m->BlockText(2, 1, 1, 3);  // column 2 empty, column 3 full
    // A cell starts at (column - first column) * 9 + 7. Column 3 in a block from column 2 starts
    // at 16, so 12 blanks follow the four characters of the row header.
    EXPECT_EQ(Text(), "  q1" + std::string(12, ' ') + " 0 q5  R");
    EXPECT_EQ(m->TextPos, static_cast<int>(Text().size()));

    // The comment starts at 3 * 9 + 7 = 34. Empty symbol cells are skipped without padding, but
    // the comment column is padded even when empty, so row 3 is 4 + 30 characters long.
    m->BlockText(1, 1, 3, 4);  // up to the comment column, which is always filled to its place
    EXPECT_EQ(Text(), "  q1" + std::string(21, ' ') + " 0 q5  R" + " " + "\r\n" + "  q2   " + " - q0  C" + " " +
                          " 1 q12 L" + std::string(10, ' ') + "teine" + "\r\n" + "  q3" + std::string(30, ' '));

    // The first row lies after the last, so no line is written and there is no line end to take
    // off.
    m->BlockText(1, 5, 4, 4);
    EXPECT_EQ(Text(), "");
}

TEST_F(NotatsioonTest, LongestLinesOfAFullTableFitTheTextArea) {
    auto wide = TMasin::CreateNew(4, "-0123456789abcd", "qLCR", "");
    for (int r = 1; r <= kMaxRow; ++r) {
        for (int c = 1; c <= 15; ++c) wide->Cells[c][r] = {999, 15, 3};
        wide->Comments.Set(r, std::string(100, 'c'));
    }
    wide->BlockText(1, 1, kMaxRow, 16);
    const std::string line = std::string(wide->TextArea.data(), 242);
    // The comment starts at 15 * 9 + 7 = 142 and ends at 242; the line end makes 244 per row. The
    // last row loses its line end, hence the 2. A smaller text area would cut the text and stop
    // TextPos short of this.
    EXPECT_EQ(wide->TextPos, 999 * 244 - 2);
    EXPECT_EQ(wide->TextArea[242], '\r');
    EXPECT_EQ(line.substr(233 - 91, 100), std::string(100, 'c'));
}

TEST_F(NotatsioonTest, ReadsBlockTextsBack) {
    m->Cells[1][10] = {11, 2, 3};
    m->Cells[3][10] = {12, 3, 1};
    m->Cells[2][11] = {-1, 0, 2};
    m->Comments.Set(11, "keskmine");
    m->Cells[3][12] = {10, 1, 1};
    m->BlockText(1, 10, 12, 4);
    ASSERT_TRUE(m->ReadBlock(1, 20));
    EXPECT_EQ(m->Scratch.FirstSourceRow, 10);
    EXPECT_EQ(m->Scratch.LineCount, 3);
    EXPECT_EQ(m->Scratch.WidestColumn, 4);
    for (int r = 0; r < 3; ++r) {
        // The empty cells are compared too: a gap read with the wrong width would shift the
        // commands after it into another column.
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(m->Scratch.Cells[c][20 + r], m->Cells[c][10 + r]) << c << " " << r;
        EXPECT_EQ(m->Scratch.Comments[20 + r], m->Comments[10 + r]);
    }

    m->BlockText(2, 10, 11, 3);  // no comment column: W stays within the symbols
    // The text does not say which column it came from; the caller's first column decides where the
    // cells go.
    ASSERT_TRUE(m->ReadBlock(2, 1));
    EXPECT_EQ(m->Scratch.WidestColumn, 3);
    EXPECT_EQ(m->Scratch.Cells[3][1], m->Cells[3][10]);
    EXPECT_EQ(m->Scratch.Cells[2][2], m->Cells[2][11]);
}

TEST_F(NotatsioonTest, AnEmptyLastRowStillCountsAsALine) {
    m->Cells[1][1] = {2, 2, 3};
    m->BlockText(1, 1, 3, 3);
    ASSERT_EQ(Text(),
              "  q1   "
              " 0 q2  R"
              "\r\n  q2\r\n  q3");
    // Row 7 receives the third line of a block read to row 5. That line has no cells, so only the
    // clearing before a row is read can remove this command.
    m->Scratch.Cells[1][7] = {1, 1, 1};  // left over from an earlier read
    ASSERT_TRUE(m->ReadBlock(1, 5));
    EXPECT_EQ(m->Scratch.LineCount, 3);
    EXPECT_TRUE(m->Scratch.Cells[1][7].IsEmpty());

    PutText(
        "  q1   "
        " 0 q2  R\r\n \r\n\t");  // trailing line ends and blanks are no line
    ASSERT_TRUE(m->ReadBlock(1, 5));
    EXPECT_EQ(m->Scratch.LineCount, 1);
}

TEST_F(NotatsioonTest, CellsPastTheLastColumnEndInTheComment) {
    PutText(
        "  q4   "
        " 0 q5  R"
        " "
        " 1 q6  L"
        "\r\n  q5   "
        " - q0  C"
        " "
        " 0 q1  R");
    // Only one symbol column is left from column 3 on, so the second command of each line is taken
    // as comment text, without its leading blank.
    ASSERT_TRUE(m->ReadBlock(3, 7));  // column 3 is the last one
    EXPECT_EQ(m->Scratch.Cells[3][7], (Command{5, 2, 3}));
    EXPECT_EQ(m->Scratch.Comments[7], "1 q6  L");
    EXPECT_EQ(m->Scratch.Cells[3][8], (Command{0, 1, 2}));
    EXPECT_EQ(m->Scratch.Comments[8], "0 q1  R");
    EXPECT_EQ(m->Scratch.WidestColumn, 4);
}

TEST_F(NotatsioonTest, ReadingABlockFromTheCommentColumnGivesComments) {
    PutText("  q1   uus kommentaar  \n  q2");
    // Column 4 lies past the last symbol, so no cell is parsed and the text after the row number
    // is the comment. The second line has none but still counts.
    ASSERT_TRUE(m->ReadBlock(4, 1));
    EXPECT_EQ(m->Scratch.Comments[1], "uus kommentaar");
    EXPECT_EQ(m->Scratch.Comments[2], "");
    EXPECT_EQ(m->Scratch.WidestColumn, 4);
    EXPECT_EQ(m->Scratch.LineCount, 2);
}

TEST_F(NotatsioonTest, RefusesTextsWithoutARowNumber) {
    // The number must come first and lie within 1 to 999: 0 and 1000 are refused, and a line end
    // before "q1" stops the search instead of being skipped.
    for (const char* text : {"", "hello", "  q0   0q5R", "q1000", "??", "\r\n  q1"}) {
        SCOPED_TRACE(text);
        PutText(text);
        EXPECT_FALSE(m->ReadBlock(1, 1));
    }
    PutText("x17");  // any single character may stand before the number
    EXPECT_TRUE(m->ReadBlock(1, 1));
    EXPECT_EQ(m->Scratch.FirstSourceRow, 17);
}

TEST_F(NotatsioonTest, BlocksStopAtRow999) {
    std::string text;
    for (int r = 1; r <= 20; ++r) text += "  q" + std::to_string(r) + "    0 q1  R\r\n";
    PutText(text);
    ASSERT_TRUE(m->ReadBlock(1, 990));
    EXPECT_EQ(m->Scratch.LineCount, 10);  // destination rows 990 .. 999
    // The same text can be read again because ReadBlock does not alter TextArea and starts from
    // its beginning.
    ASSERT_TRUE(m->ReadBlock(1, 1));
    EXPECT_EQ(m->Scratch.LineCount, 20);

    // Only the first row number matters. The source row counts up from 995 whatever the later
    // lines say, so the sixth line would be row 1000 and is left out.
    PutText("  q995\r\n  q1\r\n  q1\r\n  q1\r\n  q1\r\n  q1\r\n  q1");
    ASSERT_TRUE(m->ReadBlock(1, 1));
    EXPECT_EQ(m->Scratch.LineCount, 5);  // source rows 995 .. 999
}

TEST_F(NotatsioonTest, LongCommentsKeepTheirEnd) {
    PutText("  q1   " + std::string(200, 'a') + std::string(200, 'b') + "   ");
    ASSERT_TRUE(m->ReadBlock(4, 1));
    // Of 400 characters the last 255 are kept, 55 a and 200 b; the first 100 of those are 55 a and
    // 45 b.
    EXPECT_EQ(m->Scratch.Comments[1], std::string(55, 'a') + std::string(45, 'b'));
    // The last 255 characters, then the first 100 of them, without the blanks that the cut left at the end.
    PutText("  q1   " + std::string(10, 'c') + std::string(98, 'a') + "  " + std::string(155, 'b'));
    ASSERT_TRUE(m->ReadBlock(4, 1));
    EXPECT_EQ(m->Scratch.Comments[1], std::string(98, 'a'));
}

TEST_F(NotatsioonTest, TheTextAreaKeepsItsCapacity) {
    const std::string huge(kTextAreaCapacity + 1000, '7');
    m->SetCellText(1, 1, kNoRecord, "0q5R" + huge);
    EXPECT_EQ(m->Cells[1][1], (Command{5, 2, 3}));
    PutText(huge);
    // The terminator has a place of its own behind the capacity, so a full area is still ended
    // properly and a further append copies nothing.
    EXPECT_EQ(m->TextPos, static_cast<int>(kTextAreaCapacity));
    EXPECT_EQ(m->TextArea[kTextAreaCapacity], '\0');
    m->AppendText("more");
    EXPECT_EQ(m->TextPos, static_cast<int>(kTextAreaCapacity));
    EXPECT_FALSE(m->ReadBlock(1, 1));  // 8 digits read, then a number past 999
}

}  // namespace
}  // namespace lindar
