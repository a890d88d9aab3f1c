// The test set's history: undo and redo of every kind of edit, the ring of ten, the modified state.
#include <gtest/gtest.h>

#include "core/testset/TooTestidel.h"
#include "testsupport/TempDir.h"
#include "testsupport/TestDoubles.h"
#include "testsupport/TestSetFixtures.h"

namespace lindar {
namespace {

class TestSetHistory : public ::testing::Test {
protected:
    FreshTestSetValues values;
    TestPlatform platform;
    // Declared last, so the set is built after the two fixtures above and destroyed before them.
    // It is paused and unbound, so no edit here starts a run.
    std::unique_ptr<TTooTestidel> set = TTooTestidel::Create(4);
};

TEST_F(TestSetHistory, FreshAndOpenedSetsAreNotModified) {
    EXPECT_FALSE(set->IsModified());
    EXPECT_FALSE(set->CanUndo());
    EXPECT_FALSE(set->CanRedo());
    ReadTapeTests(*set, {"2", "3"});
    EXPECT_FALSE(set->IsModified());
}

TEST_F(TestSetHistory, ElevenEditsTenCanBeUndoneAndTheSetStaysModified) {
    // The eleventh edit takes the slot of the first, whose record held the empty description. Ten
    // undos therefore end at "d1", not at "".
    for (int i = 1; i <= 11; ++i) set->SetDescription(std::string("d").append(std::to_string(i)));
    EXPECT_TRUE(set->HistoryLost());
    int undone = 0;
    while (set->CanUndo()) set->Undo(), ++undone;
    EXPECT_EQ(undone, 10);
    EXPECT_EQ(set->Description(), "d1");
    // With a record lost, undoing all that is left cannot lead back to the starting state.
    EXPECT_TRUE(set->IsModified());
    while (set->CanRedo()) set->Redo();
    EXPECT_EQ(set->Description(), "d11");
}

TEST_F(TestSetHistory, RemovedTestsComeBackInTheirOrder) {
    ReadTapeTests(*set, {"2", "3", "4", "22", "23"});
    // The record keeps the three tests as text with First = 2. Undo reads them back in at 2 and
    // leaves "remove 2 .. 4" in the slot for the redo.
    set->RemoveTests(2, 4);
    EXPECT_EQ(Order(*set), "2 23");
    set->Undo();
    EXPECT_EQ(Order(*set), "2 3 4 22 23");
    set->Redo();
    EXPECT_EQ(Order(*set), "2 23");
    set->Undo();
    EXPECT_EQ(Order(*set), "2 3 4 22 23");
    EXPECT_FALSE(set->IsModified());
    // The undo goes through the text reader, which would report a malformed or duplicate test.
    EXPECT_TRUE(platform.messages.messages.empty());
}

TEST_F(TestSetHistory, MoveUndoRedo) {
    ReadTapeTests(*set, {"2", "3", "4"});
    // The record holds the reverse move, 3 to 1; carrying it out leaves 1 to 3 for the redo.
    set->MoveTest(1, 3);
    EXPECT_EQ(Order(*set), "3 4 2");
    set->Undo();
    EXPECT_EQ(Order(*set), "2 3 4");
    set->Redo();
    EXPECT_EQ(Order(*set), "3 4 2");
}

TEST_F(TestSetHistory, ReplaceUndoRedo) {
    ReadTapeTests(*set, {"2", "3"});
    set->ReplaceTest(2, TapeTest("2", 0, "44", 1, 7));
    set->Undo();
    EXPECT_EQ(Order(*set), "2 3");
    // Order shows only the initial tapes, so the time limit and head checks prove that the whole
    // test is exchanged.
    EXPECT_EQ(set->GetTest(2).TimeLimit, 100);
    set->Redo();
    EXPECT_EQ(Order(*set), "2 44");
    EXPECT_EQ(set->GetTest(2).InitialHead, 1);
}

TEST_F(TestSetHistory, DescriptionsUndoneInTurn) {
    set->SetDescription("first");
    set->SetDescription("second");
    set->SetDescription(" second ");  // the same after trimming: no record
    set->Undo();
    EXPECT_EQ(set->Description(), "first");
    set->Undo();
    EXPECT_EQ(set->Description(), "");
    EXPECT_FALSE(set->CanUndo());
    set->Redo();
    EXPECT_EQ(set->Description(), "first");
    set->Redo();
    EXPECT_EQ(set->Description(), "second");
    EXPECT_FALSE(set->CanRedo());
}

TEST_F(TestSetHistory, RejectedInsertionLeavesNoRecord) {
    ReadTapeTests(*set, {"2"});
    // A move onto itself still takes a record, which gives the last check an older one to find.
    set->MoveTest(1, 1);
    set->SetDescription("x");
    set->InsertTest(1, set->GetTest(1));  // a duplicate
    // Had the refused insertion taken a slot, this undo would use it up and the description would
    // stay "x".
    set->Undo();
    EXPECT_EQ(set->Description(), "");
    EXPECT_TRUE(set->CanUndo());  // the move
}

TEST_F(TestSetHistory, NewEditAfterUndoForgetsTheRedo) {
    ReadTapeTests(*set, {"2", "3"});
    set->MoveTest(1, 2);
    set->Undo();
    EXPECT_TRUE(set->CanRedo());
    set->SetDescription("new");
    EXPECT_FALSE(set->CanRedo());
    // Only the description's record is left; the undone move went when the new edit took its slot.
    set->Undo();
    EXPECT_FALSE(set->CanUndo());
    EXPECT_EQ(Order(*set), "2 3");
}

TEST_F(TestSetHistory, SingleInsertionKeepsTheSetModifiedUntilSaved) {
    set->InsertTest(1, TapeTest("2", 0, "3", 0, 10));
    set->Undo();
    EXPECT_EQ(set->Count(), 0);
    // Unlike the removal above, an undone insertion does not bring back the unmodified state.
    EXPECT_TRUE(set->IsModified());
    set->Redo();
    EXPECT_EQ(Order(*set), "3");

    TempDir dir;
    // The redone insertion could still be undone here, so the checks below show that saving clears
    // the history.
    ASSERT_TRUE(set->SaveToFile(dir.File("s.tes")));
    EXPECT_FALSE(set->IsModified());
    EXPECT_FALSE(set->CanUndo());
    EXPECT_FALSE(set->CanRedo());
}

}  // namespace
}  // namespace lindar
