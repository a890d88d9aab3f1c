// The change history: a ring of ten change records and a spare slot; undo and redo apply a record.
//
// Applying a record reverses its change and leaves in the same slot the record that reverses it again,
// so undo and redo are one operation on different slots. Operations that need an intermediate record
// (a block cleared before the old contents are pasted back, rows inserted before the removed ones return)
// record it in the spare slot 10, which is then exchanged with the applied slot.
#include <cassert>
#include <utility>

#include "core/machine/Masin.h"

namespace lindar {

bool TMasin::CanUndo() const { return HistoryCount - UndoneCount > 0; }

bool TMasin::CanRedo() const { return UndoneCount >= 1 && UndoneCount <= kHistoryRingSize; }

bool TMasin::IsModified() const { return HistoryWrapped || UndoneCount != HistoryCount; }

int TMasin::TakeSlot() {
    if (UndoneCount > 0) {
        // A new change forgets the undone ones: they can no longer be redone.
        for (int k = HistoryCount - UndoneCount; k < HistoryCount; ++k) {
            HistorySlots[static_cast<std::size_t>((HistoryStart + k) % kHistoryRingSize)].reset();
        }
        HistoryCount -= UndoneCount;
        UndoneCount = 0;
    }
    if (HistoryCount < kHistoryRingSize) {
        ++HistoryCount;
    } else {
        // The oldest change is forgotten and its slot reused; the machine stays modified until saved.
        HistoryWrapped = true;
        HistoryStart = (HistoryStart + 1) % kHistoryRingSize;
    }
    return (HistoryStart + HistoryCount - 1) % kHistoryRingSize;
}

ChangeRecord& TMasin::PutRecord(int slot, std::uint8_t kind) {
    assert(slot >= 0 && slot < kHistorySlotCount);
    auto& held = HistorySlots[static_cast<std::size_t>(slot)];
    if (held) {
        *held = ChangeRecord{};
    } else {
        held = std::make_unique<ChangeRecord>();
    }
    held->Kind = kind;
    return *held;
}

void TMasin::ClearHistory() {
    HistoryWrapped = false;
    for (auto& slot : HistorySlots) slot.reset();
    HistoryStart = 0;
    UndoneCount = 0;
    HistoryCount = 0;
}

void TMasin::Undo() {
    if (!CanUndo()) return;
    ApplyRecord((HistoryStart + HistoryCount - UndoneCount - 1) % kHistoryRingSize);
    ++UndoneCount;
}

void TMasin::Redo() {
    if (!CanRedo()) return;
    ApplyRecord((HistoryStart + HistoryCount - UndoneCount) % kHistoryRingSize);
    --UndoneCount;
}

void TMasin::ApplyRecord(int slot) {
    auto& held = HistorySlots[static_cast<std::size_t>(slot)];
    auto& spare = HistorySlots[kHistorySpareSlot];
    // Everything the applying needs is taken out of the slot before the reverse change is recorded there.
    std::unique_ptr<ChangeRecord> saved = std::move(held);
    if (!saved) return;
    const ChangeRecord& rec = *saved;

    // Puts a block text that BlockText wrote back at its own rows: its row numbers are those rows, so no
    // reference is renumbered.
    const auto pasteBack = [&](int firstColumn, int row) {
        if (rec.Text.empty()) return;
        TextPos = 0;
        AppendText(rec.Text);
        PasteBlock(firstColumn, row, kNoRecord);
    };
    // References into rows that were inserted or removed kept their numbers then; set them back.
    const auto restoreKept = [&] {
        for (const PlacedCommand& p : rec.Commands) Cells[p.Column][p.Row].NextState = p.Cmd.NextState;
    };
    const auto takeSpare = [&] {
        std::swap(held, spare);
        spare.reset();
    };

    switch (rec.Kind) {
        case 0: ChangeProperties(rec.Text, rec.Letters, slot, rec.Description); break;
        case 1: SetCellText(rec.A, rec.B, slot, rec.Text); break;
        case 2:  // rows removed: insert empty rows and paste the removed ones into them
            InsertRows(rec.B, rec.D, kHistorySpareSlot);
            pasteBack(1, rec.B);
            restoreKept();
            takeSpare();
            break;
        case 3:  // rows inserted: remove them and bring back the rows pushed off the end
            RemoveRows(rec.B, rec.D, kHistorySpareSlot);
            pasteBack(1, kMaxRow + 1 - rec.D);
            restoreKept();
            takeSpare();
            break;
        case 4: MoveRow(rec.B, rec.D, slot); break;
        case 5: RemoveHalfFilled(slot); break;
        case 6:
            for (const PlacedCommand& p : rec.Commands) {
                CountRow(p.Row, -1);
                Cells[p.Column][p.Row] = p.Cmd;
                CountRow(p.Row, +1);
            }
            RaiseTableVersion();
            RecomputeLastUsedRow();
            PutRecord(slot, 5);
            break;
        case 7:  // a block pasted or cleared: clear it and paste the old contents back
            ClearBlock(rec.A, rec.B, kHistorySpareSlot, rec.D, rec.C);
            pasteBack(rec.A, rec.B);
            takeSpare();
            break;
        default: break;
    }
    // An applying that found nothing to change keeps its record, so the ring stays consistent.
    if (!held) held = std::move(saved);
    assert(InvariantsHold());
}

}  // namespace lindar
