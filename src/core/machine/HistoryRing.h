// The index arithmetic of an undo ring, shared by the machine's change history and the test set's history.
#pragma once

#include <cstdint>

namespace lindar {

// Size slots hold the records of the last Count changes, the oldest in slot Start, in the order they were
// made; the newest Undone of them are undone and can be redone. The slots themselves belong to the owner:
// the ring only says which one a step uses.
struct THistoryRing {
    explicit constexpr THistoryRing(int size) : Size(size) {}

    int Size;
    std::int32_t Start = 0;   // 0 .. Size - 1, the oldest change's slot
    std::int32_t Count = 0;   // 0 .. Size, done and undone
    std::int32_t Undone = 0;  // 0 .. Count
    bool Wrapped = false;     // a change was forgotten to make room: the owner stays modified until saved

    bool CanUndo() const { return Count - Undone > 0; }
    bool CanRedo() const { return Undone >= 1 && Undone <= Size; }
    bool IsModified() const { return Wrapped || Undone != Count; }
    // The slot the k-th oldest change is recorded in.
    int Slot(int k) const { return (Start + k) % Size; }
    // The slot of the record that the next undo applies (the newest done change), and that of the next redo
    // (the oldest undone one).
    int UndoSlot() const { return Slot(Count - Undone - 1); }
    int RedoSlot() const { return Slot(Count - Undone); }

    // A new change: forgets the undone changes, which can no longer be redone, and, when the ring is full,
    // the oldest change, calling forget(slot) for each; returns the slot for the new change's record.
    template <class Forget>
    int Take(Forget&& forget) {
        for (; Undone > 0; --Undone, --Count) forget(Slot(Count - 1));
        if (Count < Size) {
            ++Count;
        } else {
            forget(Start);
            Start = (Start + 1) % Size;
            Wrapped = true;
        }
        return Slot(Count - 1);
    }
    // Empty again: no change recorded, none forgotten.
    void Clear() { *this = THistoryRing(Size); }
};

}  // namespace lindar
