// Table editing: renumbering of references, pasting and clearing blocks, the clipboard, half-filled commands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/machine/Masin.h"
#include "core/text/Cp1257.h"
#include "testsupport/TableSnapshot.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMasin.h"

namespace lindar {
namespace {

// A command in column 1 that goes to the given state ("?" for none).
std::string To(const std::string& state) { return "0 q" + state + " R"; }

// Each test starts with its own empty table. The platform is declared before the table, so it is
// constructed first and destroyed last.
class TableEditing : public ::testing::Test {
protected:
    TestPlatform platform;
    std::unique_ptr<TMasin> m = TMasin::CreateNew(4, "-,01", "qLCR", "");  // n = 4, comment column 5

    // Goes through the fake clipboard, so it overwrites whatever an earlier copy or cut left
    // there, and pastes as a new change record.
    void PasteText(int column, int row, const std::string& text) {
        platform.clipboard.text = text;
        m->PasteFromClipboard(column, row);
    }
};

// One row-editing scenario: a table filled through column 1 only, a single edit, and the next
// states expected afterwards.
struct RenumberCase {
    const char* name;
    std::vector<std::pair<int, std::string>> before;  // row -> next state of its column-1 command
    std::function<void(TMasin&)> edit;
    // Only the listed rows are checked. An expected 0 is the passive state and -1 a command
    // without a next state, neither of which may be renumbered.
    std::vector<std::pair<int, int>> after;  // row -> expected next state (-2: empty cell)
};

TEST_F(TableEditing, ReferencesFollowTheRows) {
    // Two of these show the boundaries. Inserting 5 rows at 997 is cut to 3, so rows 997 to 999
    // all drop off; the reference to 998 in row 996 points at a dropped row and keeps its number.
    // Moving row 2 to 5 turns references to 2 into 5 and lowers 3, 4 and 5 by one, so old row 3,
    // which referred to itself, ends as row 2 referring to 2.
    const std::vector<RenumberCase> cases = {
        {"insert one row at 1",
         {{1, "2"}, {2, "1"}, {999, "7"}},
         [](TMasin& t) { t.InsertRows(1, 1, kNewRecord); },
         {{1, -2}, {2, 3}, {3, 2}, {999, -2}}},
        {"insert past the end is cut at 999",
         {{996, "998"}, {997, "1"}, {998, "1"}, {999, "1"}},
         [](TMasin& t) { t.InsertRows(997, 5, kNewRecord); },
         {{996, 998}, {997, -2}, {998, -2}, {999, -2}}},
        {"references to rows pushed off keep their numbers",
         {{1, "999"}, {2, "500"}},
         [](TMasin& t) { t.InsertRows(1, 1, kNewRecord); },
         {{2, 999}, {3, 501}}},
        {"passive and missing next states stay",
         {{1, "0"}, {2, "?"}, {3, "1"}},
         [](TMasin& t) { t.InsertRows(1, 2, kNewRecord); },
         {{3, 0}, {4, -1}, {5, 3}}},
        {"remove row 3",
         {{1, "5"}, {2, "3"}, {4, "4"}},
         [](TMasin& t) { t.RemoveRows(3, 1, kNewRecord); },
         {{1, 4}, {2, 3}, {3, 3}, {4, -2}}},
        {"remove past the end is cut at 999",
         {{997, "999"}, {998, "1"}, {999, "1"}},
         [](TMasin& t) { t.RemoveRows(998, 50, kNewRecord); },
         {{997, 999}, {998, -2}, {999, -2}}},
        {"move row 2 down to 5",
         {{1, "2"}, {2, "1"}, {3, "3"}, {4, "4"}, {5, "5"}},
         [](TMasin& t) { t.MoveRow(2, 5, kNewRecord); },
         {{1, 5}, {2, 2}, {3, 3}, {4, 4}, {5, 1}}},
        {"move row 5 up to 2 restores the move down",
         {{1, "5"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "1"}},
         [](TMasin& t) { t.MoveRow(5, 2, kNewRecord); },
         {{1, 2}, {2, 1}, {3, 3}, {4, 4}, {5, 5}}},
        {"a pasted copy refers into itself, other references stay",
         {{10, "11"}, {11, "12"}, {12, "7"}},
         [](TMasin& t) {
             // The block covers rows 10 to 12 and lands at row 20, a shift of 10. References 11
             // and 12 lie inside the copied rows and become 21 and 22, while 7 lies outside and
             // stays.
             t.CopyBlock(1, 10, 12, 5);
             t.PasteFromClipboard(1, 20);
         },
         {{10, 11}, {20, 21}, {21, 22}, {22, 7}}},
    };
    for (const RenumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh table per case keeps rows and references of the previous case from leaking into
        // this one.
        m = TMasin::CreateNew(4, "-,01", "qLCR", "");
        for (const auto& [row, state] : c.before) Put(*m, 1, row, To(state));
        c.edit(*m);
        for (const auto& [row, state] : c.after) EXPECT_EQ(NextOf(*m, row), state) << "row " << row;
        ExpectCountersMatchTable(*m);
        EXPECT_TRUE(platform.messages.messages.empty());
    }
}

// Inserting two rows at 2 carries row 3 to row 5 and its own reference from 3 to 5; removing rows
// 1 to 4 then brings both down to 1.
TEST_F(TableEditing, RowsMoveWithTheirCellsAndComments) {
    Put(*m, 2, 3, "1 q3 L");
    Put(*m, 5, 3, "third");
    Put(*m, 5, 999, "last");
    m->InsertRows(2, 2, kNewRecord);
    EXPECT_EQ(m->CommandText(2, 5), " 1 q5  L");
    EXPECT_EQ(m->Comments[5], "third");
    EXPECT_EQ(m->Comments[3], "");
    EXPECT_EQ(m->LastUsedRow, 5);  // the comment of row 999 went off the end
    m->RemoveRows(1, 4, kNewRecord);
    EXPECT_EQ(m->CommandText(2, 1), " 1 q1  L");
    EXPECT_EQ(m->Comments[1], "third");
    EXPECT_EQ(m->LastUsedRow, 1);
}

TEST_F(TableEditing, PastedCommentsReplaceOnlyWhenTheBlockReachesTheCommentColumn) {
    Put(*m, 5, 1, "old one");
    Put(*m, 5, 2, "old two");
    auto source = TMasin::CreateNew(4, "-,01", "qLCR", "");
    Put(*source, 1, 1, To("1"));
    Put(*source, 5, 1, "new");
    Put(*source, 1, 2, To("2"));

    // Stopping at column 4 leaves the comment column out of the block, so the paste must not touch
    // the comments already there.
    source->CopyBlock(1, 1, 2, 4);
    m->PasteFromClipboard(1, 1);
    EXPECT_EQ(m->Comments[1], "old one");
    EXPECT_EQ(m->Comments[2], "old two");

    source->CopyBlock(1, 1, 2, 5);
    m->PasteFromClipboard(1, 1);
    EXPECT_EQ(m->Comments[1], "new");
    EXPECT_EQ(m->Comments[2], "");  // the line without a comment empties it
    // The longest comment is now 3 characters, but the stored maximum never drops below 10.
    EXPECT_EQ(m->MaxCommentLength, 10);
    EXPECT_EQ(m->CommandText(1, 2), " 0 q2  R");
}

// Starting at column 3 leaves room for two commands, so the third ends up as comment text. The
// block moves from row 1 to row 4: the reference to 1 becomes 4, 2 is outside the one-row block
// and stays, and the comment text is not renumbered.
TEST_F(TableEditing, CellsThatDoNotFitGoIntoTheComment) {
    PasteText(3, 4, "  q1  0 q1  R  1 q2  L  - q3  C");
    EXPECT_EQ(m->CommandText(3, 4), " 0 q4  R");
    EXPECT_EQ(m->CommandText(4, 4), " 1 q2  L");
    EXPECT_EQ(m->Comments[4], "- q3  C");
}

// With the start at column 5 there are no command columns to write, so even a line that reads like
// a command is stored as a comment. The table version still rises once for the whole paste.
TEST_F(TableEditing, PastingIntoTheCommentColumnChangesNoCommand) {
    Put(*m, 1, 2, To("5"));
    const int version = m->TableVersion;
    PasteText(5, 1, "  q1  hello\r\n  q2  0 q1  R");
    EXPECT_EQ(m->Comments[1], "hello");
    EXPECT_EQ(m->Comments[2], "0 q1  R");
    EXPECT_EQ(NextOf(*m, 2), 5);
    EXPECT_EQ(m->CommandCount, 1);
    EXPECT_EQ(m->TableVersion, version + 1);
}

// Row numbers must lie in 1 to 999, so q0 and q1000 are refused just like text with no row number.
TEST_F(TableEditing, TextWithoutARowNumberIsRefusedAndNothingIsRecorded) {
    Put(*m, 1, 1, To("1"));
    m->SetCellText(1, 2, kNewRecord, To("2"));
    const TableSnapshot before = Snapshot(*m);
    const int version = m->TableVersion;
    for (const char* text : {"", "hello", "  q0  0 q1  R", "  q1000  0 q1  R", "x"}) {
        SCOPED_TRACE(text);
        // Messages accumulate in the platform shared by all passes, and the check below expects
        // exactly one.
        platform.messages.messages.clear();
        PasteText(1, 1, text);
        EXPECT_EQ(platform.messages.TextsUtf8(), std::vector<std::string>{"Sisestatav osatabel on valel kujul!"});
        EXPECT_EQ(platform.messages.messages[0].kind, MessageKind::Error);
        EXPECT_EQ(Snapshot(*m), before);
        EXPECT_EQ(m->TableVersion, version);
        // A refused paste returns before it asks for a change record, so the count stays at the
        // one made by SetCellText.
        EXPECT_EQ(m->History.Count, 1);
    }
    m->Undo();  // undoes the edit before the refused pastes
    EXPECT_TRUE(m->Cells[1][2].IsEmpty());
}

// The block mixes full commands, a half-filled one and a comment, all of which must survive the
// trip through text. Pasting at the original row gives a shift of 0, so the references to rows 3
// and 4 come back unchanged.
TEST_F(TableEditing, CutAndPasteAtTheSamePlaceRestoreTheBlock) {
    Put(*m, 2, 3, "1 q4 L");
    Put(*m, 3, 4, "0 q3 C");
    Put(*m, 4, 5, "1 q");
    Put(*m, 5, 4, "note");
    const TableSnapshot before = Snapshot(*m);

    // The arguments run first column, first row, last row, last column: this is columns 2 to 5 of
    // rows 3 to 5.
    m->CutBlock(2, 3, 5, 5);
    EXPECT_EQ(platform.clipboard.text.substr(0, 17), "  q3    1 q4  L  ");
    EXPECT_EQ(m->CommandCount + m->HalfFilledCount, 0);
    EXPECT_EQ(m->LastUsedRow, 0);

    m->PasteFromClipboard(2, 3);
    EXPECT_EQ(Snapshot(*m), before);
    // The cut and the paste record one change each; the copying inside the cut records none.
    EXPECT_EQ(m->History.Count, 2);
}

TEST_F(TableEditing, DeleteEmptiesOnlyTheBlock) {
    for (int c = 1; c <= 4; ++c) Put(*m, c, 7, To("7"));
    Put(*m, 5, 7, "kept");
    // Columns 2 and 3 of row 7. The block ends before column 5, so the comment stays.
    m->DeleteBlock(2, 7, 7, 3);
    EXPECT_EQ(m->CommandCount, 2);
    EXPECT_FALSE(m->Cells[1][7].IsEmpty());
    EXPECT_TRUE(m->Cells[2][7].IsEmpty() && m->Cells[3][7].IsEmpty());
    EXPECT_EQ(m->Comments[7], "kept");
    EXPECT_EQ(m->History.Count, 1);
}

TEST_F(TableEditing, RemovesHalfFilledCommandsOnlyWhenThereAreAny) {
    Put(*m, 1, 1, To("1"));
    // With nothing to remove, the call returns before raising the version or taking a change
    // record.
    m->RemoveHalfFilled(kNewRecord);
    EXPECT_EQ(m->TableVersion, 1);  // only the fixture's edit
    EXPECT_EQ(m->History.Count, 0);

    Put(*m, 2, 1, "1");
    Put(*m, 3, 8, "q5R");
    EXPECT_EQ(m->HalfFilledCount, 2);
    m->RemoveHalfFilled(kNewRecord);
    EXPECT_EQ(m->HalfFilledCount, 0);
    EXPECT_EQ(m->CommandCount, 1);
    // Row 8 held nothing but a half-filled command, so the last used row falls back to 1.
    EXPECT_EQ(m->LastUsedRow, 1);
    // Three edits through Put and one removal; the earlier call that found nothing added none.
    EXPECT_EQ(m->TableVersion, 4);
    EXPECT_EQ(m->History.Count, 1);
}

// At row 999 with a count of 1 there is no row below to shift, so inserting and removing come to
// the same result. The reference from row 998 to 999 keeps its number although its target is now
// empty.
TEST_F(TableEditing, InsertingOrRemovingAtTheLastRowOnlyEmptiesIt) {
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert);
        auto t = TMasin::CreateNew(4, "-,01", "qLCR", "");
        Put(*t, 1, 998, To("999"));
        Put(*t, 1, 999, To("1"));
        Put(*t, 5, 999, "last");
        if (insert) {
            t->InsertRows(999, 1, kNewRecord);
        } else {
            t->RemoveRows(999, 1, kNewRecord);
        }
        EXPECT_TRUE(t->Cells[1][999].IsEmpty());
        EXPECT_EQ(t->Comments[999], "");
        EXPECT_EQ(NextOf(*t, 998), 999);
        EXPECT_EQ(t->LastUsedRow, 998);
    }
}

}  // namespace
}  // namespace lindar
