// The change history: every change undone and redone exactly, the ring of ten, the modified state.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/machine/Masin.h"
#include "testsupport/TableSnapshot.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestMasin.h"

namespace lindar {
namespace {

// A full command as typed text: To(3) gives "0 q3 R". A table row is a state, so the number also
// names the row the command refers to.
std::string To(int state) { return "0 q" + std::to_string(state) + " R"; }

// Commands, half-filled ones, comments and references that point across the rows the edits move:
// into rows 3-4, to 996-999 near the end, to the passive state.
std::unique_ptr<TMasin> RichMachine() {
    auto m = TMasin::CreateNew(4, "-,01", "qLCR", "a machine");
    // Each row refers to the one below and row 12 back to row 1, so moving rows within this range
    // cuts across references.
    for (int r = 1; r <= 12; ++r) Put(*m, 1, r, To(r % 12 + 1));
    for (int r : {1, 5, 20, 995}) Put(*m, 2, r, "1 q999 L");
    Put(*m, 3, 2, "- q0 C");
    Put(*m, 4, 1, "0 q4 L");
    // Half-filled in two ways: this one has a symbol but no state or move, the one in row 9 a
    // state and a move but no symbol.
    Put(*m, 4, 6, "1");
    Put(*m, 3, 9, "q7R");
    Put(*m, 1, 996, To(997));
    Put(*m, 1, 997, To(3));
    Put(*m, 4, 999, To(996));
    Put(*m, 5, 2, "second row");
    Put(*m, 5, 4, "a comment of more than ten characters");
    Put(*m, 5, 998, "near the end");
    return m;
}

// One edit to try. changesTable tells whether the edit must raise TableVersion; it is false for
// edits that touch only comments or properties and leave the commands alone.
struct Edit {
    const char* name;
    std::function<void(TMasin&)> apply;
    bool changesTable = true;
};

TEST(History, EveryEditIsUndoneAndRedoneExactly) {
    TestPlatform platform;
    // Some arguments overshoot on purpose: inserting 2000 rows at row 5 asks for more than the
    // table holds, and removing 10 from row 996 reaches past the last row, 999. Inserting 4 rows
    // at 990 pushes rows 996 to 999 off the end, among them rows that other commands refer to.
    const std::vector<Edit> edits = {
        {"type a command", [](TMasin& m) { m.SetCellText(2, 7, kNewRecord, "1 q3 L"); }},
        {"type blanks into a command", [](TMasin& m) { m.SetCellText(1, 1, kNewRecord, "  "); }},
        {"type a comment", [](TMasin& m) { m.SetCellText(5, 3, kNewRecord, "longer than ten characters"); }, false},
        {"paste a block with comments",
         [](TMasin& m) {
             // The order is left column, top row, bottom row, right column: columns 1 to 5 of rows
             // 1 to 4. The paste then takes a column and a row.
             m.CopyBlock(1, 1, 4, 5);
             m.PasteFromClipboard(2, 10);
         }},
        {"paste into the comment column",
         [&](TMasin& m) {
             // The text is put on the clipboard directly, so the paste gets two lines that no copy
             // from a table produced.
             platform.clipboard.text = "  q7  x\r\n  q8";
             m.PasteFromClipboard(5, 1);
         }},
        {"delete a block with comments", [](TMasin& m) { m.DeleteBlock(1, 2, 11, 5); }},
        {"cut a block", [](TMasin& m) { m.CutBlock(2, 1, 3, 3); }},
        {"insert rows", [](TMasin& m) { m.InsertRows(3, 2, kNewRecord); }},
        {"insert rows pushing referenced rows off", [](TMasin& m) { m.InsertRows(990, 4, kNewRecord); }},
        {"insert rows up to the end", [](TMasin& m) { m.InsertRows(5, 2000, kNewRecord); }},
        {"remove rows that are referenced", [](TMasin& m) { m.RemoveRows(3, 2, kNewRecord); }},
        {"remove rows at the end", [](TMasin& m) { m.RemoveRows(996, 10, kNewRecord); }},
        {"remove every row", [](TMasin& m) { m.RemoveRows(1, 999, kNewRecord); }},
        {"move a row down", [](TMasin& m) { m.MoveRow(2, 996, kNewRecord); }},
        {"move a row up", [](TMasin& m) { m.MoveRow(998, 1, kNewRecord); }},
        {"remove half-filled commands", [](TMasin& m) { m.RemoveHalfFilled(kNewRecord); }},
        {"change the properties", [](TMasin& m) { m.SetProperties("-,ab", "sXYZ", kNewRecord, "other"); }, false},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // A fresh machine for each edit keeps the history at exactly one record and makes the
        // cases independent.
        auto m = RichMachine();
        const TableSnapshot before = Snapshot(*m);
        const int version = m->TableVersion;
        edit.apply(*m);
        const TableSnapshot after = Snapshot(*m);
        // An edit without effect would let the comparisons below pass while testing nothing.
        ASSERT_NE(after, before);
        EXPECT_EQ(m->TableVersion > version, edit.changesTable);
        EXPECT_EQ(m->History.Count, 1);

        // Applying a record replaces it with its reverse. The first undo uses the record the edit
        // made, but the second round runs wholly on records made by undo and redo, so a loss in
        // those shows up there.
        for (int round = 0; round < 2; ++round) {
            m->Undo();
            EXPECT_EQ(Snapshot(*m), before);
            ExpectCountersMatchTable(*m);
            EXPECT_FALSE(m->IsModified());
            EXPECT_TRUE(m->CanRedo());
            m->Redo();
            EXPECT_EQ(Snapshot(*m), after);
            ExpectCountersMatchTable(*m);
            EXPECT_TRUE(m->IsModified());
            // Some kinds of change build their reverse in the spare slot and then exchange it with
            // the applied one; nothing may stay behind there.
            EXPECT_FALSE(m->HistorySlots[kHistorySpareSlot]);
        }
        EXPECT_TRUE(platform.messages.messages.empty());
    }
}

// Random edits interleaved with runs of undos and redos: every undo gives back the state before its
// change and every redo the state after it, also once the ring has wrapped.
TEST(History, RandomEditsUndoAndRedoThroughTheRing) {
    TestPlatform platform;
    auto m = RichMachine();
    // The fixed seed makes a failing step repeatable with the same standard library; the
    // distributions may give other numbers with another one.
    std::mt19937 random(20261222);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // One row in three lies near the end of the table and the others near its start, where the
    // rich machine has nearly all its contents, so random edits often meet commands and
    // references.
    const auto row = [&] { return pick(1, 3) == 1 ? pick(990, 999) : pick(1, 14); };
    const auto edit = [&] {
        const int a = row(), b = row(), top = std::min(a, b), bottom = std::max(a, b);
        // Both sides are taken against the same c, so left <= c <= right and the block is never
        // inverted: c = 3 with picks 5 and 1 gives column 3 alone.
        const int c = pick(1, 5), left = std::min(c, pick(1, 5)), right = std::max(c, pick(1, 5));
        switch (pick(0, 9)) {
            case 0: m->SetCellText(pick(1, 4), a, kNewRecord, To(pick(0, 999))); break;
            case 1: m->SetCellText(pick(1, 4), a, kNewRecord, pick(0, 1) ? "1 q" : ""); break;
            case 2: m->SetCellText(5, a, kNewRecord, "comment " + std::to_string(b)); break;
            case 3:
                m->CopyBlock(left, top, bottom, right);
                m->PasteFromClipboard(pick(1, 5), row());
                break;
            case 4: m->DeleteBlock(left, top, bottom, right); break;
            case 5: m->InsertRows(a, pick(1, 12), kNewRecord); break;
            case 6: m->RemoveRows(a, pick(1, 12), kNewRecord); break;
            case 7: m->MoveRow(a, b, kNewRecord); break;
            case 8: m->RemoveHalfFilled(kNewRecord); break;
            case 9: m->SetProperties(pick(0, 1) ? "-,01" : "-,ab", pick(0, 1) ? "qLCR" : "sLcR", kNewRecord, ""); break;
        }
    };
    // states.back() is the present; each earlier entry the state before one remembered change.
    std::deque<TableSnapshot> states{Snapshot(*m)};
    for (int step = 0; step < 300; ++step) {
        // Start and the number of changes in force identify the history's position. Nothing is
        // undone at this point, so a recorded edit raises the count or, once the ring is full,
        // moves Start; an equal pair means there is no new state to store.
        const auto mark = std::pair(m->History.Start, m->History.Count - m->History.Undone);
        edit();
        if (std::pair(m->History.Start, m->History.Count - m->History.Undone) == mark) continue;  // nothing recorded
        states.push_back(Snapshot(*m));
        // Ten remembered changes lie between eleven states, so the oldest state goes when its
        // change can no longer be undone.
        if (states.size() > kHistoryRingSize + 1) states.pop_front();

        // At most one undo per remembered change. With 11 states and back = 3, the undos must give
        // states 9, 8 and 7, and the redos below 8, 9 and 10.
        const int back = pick(0, static_cast<int>(states.size()) - 1);
        for (int i = 1; i <= back; ++i) {
            m->Undo();
            ASSERT_EQ(Snapshot(*m), states[states.size() - 1 - i]) << "step " << step << ", undo " << i;
        }
        // Redoing everything returns to the present, so the next edit forgets no undone change and
        // states stays in step with the ring.
        for (int i = back - 1; i >= 0; --i) {
            m->Redo();
            ASSERT_EQ(Snapshot(*m), states[states.size() - 1 - i]) << "step " << step << ", redo";
        }
        ExpectCountersMatchTable(*m);
    }
    EXPECT_TRUE(platform.messages.messages.empty());
}

TEST(History, TheRingRemembersTenChanges) {
    TestPlatform platform;
    auto m = TMasin::CreateNew(4, "-,01", "qLCR", "");
    // Eleven edits for ten places: the eleventh overwrites the record of the first.
    for (int r = 1; r <= 11; ++r) m->SetCellText(1, r, kNewRecord, To(r));
    EXPECT_EQ(m->History.Count, 10);
    EXPECT_TRUE(m->History.Wrapped);

    // One undo more than there are records; the last finds CanUndo false and must do nothing.
    for (int i = 0; i < 11; ++i) m->Undo();
    EXPECT_FALSE(m->CanUndo());
    EXPECT_EQ(m->History.Undone, 10);
    EXPECT_EQ(m->CommandCount, 1);  // the first edit was forgotten and stays
    EXPECT_EQ(NextOf(*m, 1), 1);
    // With every record undone the machine still differs from its starting state, because the
    // forgotten edit remains.
    EXPECT_TRUE(m->IsModified());

    for (int i = 0; i < 11; ++i) m->Redo();
    EXPECT_FALSE(m->CanRedo());
    EXPECT_EQ(m->CommandCount, 11);
    EXPECT_EQ(m->LastUsedRow, 11);
}

TEST(History, ANewChangeForgetsTheUndoneOnes) {
    TestPlatform platform;
    auto m = TMasin::CreateNew(4, "-,01", "qLCR", "");
    m->SetCellText(1, 1, kNewRecord, To(1));
    m->SetCellText(1, 2, kNewRecord, To(2));
    m->Undo();
    m->Undo();
    m->SetCellText(1, 3, kNewRecord, To(3));
    EXPECT_FALSE(m->CanRedo());
    EXPECT_EQ(m->History.Count, 1);
    // The third edit takes slot 0 again. Slot 1 held the undone second change, whose record must
    // be released and not just passed over.
    EXPECT_FALSE(m->HistorySlots[1]);
    m->Undo();
    // The one undo removes the third edit, and the first two were undone before it, so the table
    // is empty.
    EXPECT_EQ(m->LastUsedRow, 0);
}

TEST(History, ModifiedFollowsUndoRedoAndSaving) {
    TestPlatform platform;
    TempDir dir;
    auto m = TMasin::CreateNew(4, "-,01", "qLCR", "");
    EXPECT_FALSE(m->IsModified() || m->CanUndo() || m->CanRedo());

    m->SetCellText(1, 1, kNewRecord, To(1));
    m->SetCellText(5, 1, kNewRecord, "note");
    EXPECT_TRUE(m->IsModified());
    m->Undo();
    m->Undo();
    EXPECT_FALSE(m->IsModified());
    EXPECT_FALSE(m->CanUndo());
    m->Redo();
    EXPECT_TRUE(m->IsModified());

    ASSERT_TRUE(m->SaveToFile(dir.File("m.lnd")));  // a save forgets the undone change as well
    EXPECT_FALSE(m->IsModified() || m->CanUndo() || m->CanRedo());
    // The undone change was the comment in row 1. After the save this redo has nothing to apply,
    // so the comment stays empty.
    m->Redo();
    EXPECT_EQ(m->Comments[1], "");

    // Row 1 already holds To(1), so typing To(r) would change nothing there and record only ten
    // changes; r + 1 makes all eleven count and wraps the ring before the save.
    for (int r = 1; r <= 11; ++r) m->SetCellText(1, r, kNewRecord, To(r + 1));
    ASSERT_TRUE(m->SaveToFile(dir.File("m.lnd")));
    EXPECT_FALSE(m->IsModified() || m->History.Wrapped);
}

TEST(History, ChangesThatChangeNothingAreNotRecorded) {
    TestPlatform platform;
    auto m = RichMachine();
    // Row 1 already refers to state 2, and the comment below differs from the stored one only in
    // its outer blanks.
    m->SetCellText(1, 1, kNewRecord, To(2));
    m->SetCellText(5, 2, kNewRecord, "  second row ");
    m->MoveRow(4, 4, kNewRecord);
    m->SetDescription("a machine");
    EXPECT_EQ(m->History.Count, 0);
    m->ClearBlock(3, 1, kNewRecord, 5, 2);  // an inverted rectangle is no block
    // Here the rows are inverted, top 5 and bottom 4, and the clipboard must stay as it was.
    m->CopyBlock(1, 5, 4, 5);
    EXPECT_EQ(platform.clipboard.text, "");
    EXPECT_EQ(m->History.Count, 0);
    m->ClearBlock(1, 500, kNewRecord, 501, 5);  // an empty block is still a deletion
    m->InsertRows(999, 1, kNewRecord);
    EXPECT_EQ(m->History.Count, 2);
}

}  // namespace
}  // namespace lindar
