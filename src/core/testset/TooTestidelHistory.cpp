// The test set's history: a ring of ten records, each the operation that reverses one edit.
//
// Undo and redo are the same step: carrying a record out performs its operation with the record's
// slot given, and the operation leaves its own inverse in that slot for the next redo or undo.
#include "core/testset/TooTestidel.h"

namespace lindar {

int TTooTestidel::NewHistorySlot() {
    return FRing.Take([this](int slot) { FHistory[static_cast<std::size_t>(slot)].reset(); });
}

void TTooTestidel::StoreRecord(int slot, TestSetRecord record) {
    if (slot < 0 || slot >= kHistorySize) return;
    FHistory[static_cast<std::size_t>(slot)] = std::make_unique<TestSetRecord>(std::move(record));
}

void TTooTestidel::ClearHistory() {
    for (auto& record : FHistory) record.reset();
    FRing.Clear();
}

void TTooTestidel::Undo() {
    if (!CanUndo()) return;
    CarryOut(FRing.UndoSlot());
    ++FRing.Undone;
}

void TTooTestidel::Redo() {
    if (!CanRedo()) return;
    CarryOut(FRing.RedoSlot());
    --FRing.Undone;
}

void TTooTestidel::CarryOut(int slot) {
    auto& held = FHistory[static_cast<std::size_t>(slot)];
    if (!held) return;
    // The operation stores its inverse into the slot; it works from this copy of the record.
    const std::unique_ptr<TestSetRecord> record = std::move(held);
    switch (record->Kind) {  // ORDER TESTSETRECORD
        case kRecordDescription: SetDescription(record->Text, slot); break;
        case kRecordReplaced: ReplaceTest(record->First, record->Test, slot); break;
        case kRecordMoved: MoveTest(record->First, record->Second, slot); break;
        case kRecordInserted: RemoveTests(record->First, record->Second, slot); break;
        case kRecordRemoved:
            SetText(record->Text);
            AddTestsFromText(record->First, slot);
            break;
        default: break;
    }
    // An operation that found nothing to do leaves the record where it was.
    if (!held) held = std::make_unique<TestSetRecord>(*record);
}

}  // namespace lindar
