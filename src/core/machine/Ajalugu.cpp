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

bool TMasin::CanUndo() const { return History.CanUndo(); }

bool TMasin::CanRedo() const { return History.CanRedo(); }

bool TMasin::IsModified() const { return History.IsModified(); }

int TMasin::TakeSlot() {
    return History.Take([this](int slot) { HistorySlots[static_cast<std::size_t>(slot)].reset(); });
}

ChangeRecord& TMasin::PutRecord(int slot, ChangeKind kind) {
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
    for (auto& slot : HistorySlots) slot.reset();
    History.Clear();
}

void TMasin::Undo() {
    if (!CanUndo()) return;
    ApplyRecord(History.UndoSlot());
    ++History.Undone;
}

void TMasin::Redo() {
    if (!CanRedo()) return;
    ApplyRecord(History.RedoSlot());
    --History.Undone;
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

    switch (rec.Kind) {  // ORDER CHANGE
        case kChangeProperties: ChangeProperties(rec.Text, rec.Letters, slot, rec.Description); break;
        case kChangeCell: SetCellText(rec.A, rec.B, slot, rec.Text); break;
        case kChangeRowsRemoved:  // rows removed: insert empty rows and paste the removed ones into them
            InsertRows(rec.B, rec.D, kHistorySpareSlot);
            pasteBack(1, rec.B);
            restoreKept();
            takeSpare();
            break;
        case kChangeRowsInserted:  // rows inserted: remove them and bring back the rows pushed off the end
            RemoveRows(rec.B, rec.D, kHistorySpareSlot);
            pasteBack(1, kMaxRow + 1 - rec.D);
            restoreKept();
            takeSpare();
            break;
        case kChangeRowMoved: MoveRow(rec.B, rec.D, slot); break;
        case kChangeReRemove: RemoveHalfFilled(slot); break;
        case kChangeHalfFilledGone:
            for (const PlacedCommand& p : rec.Commands) {
                CountRow(p.Row, -1);
                Cells[p.Column][p.Row] = p.Cmd;
                CountRow(p.Row, +1);
            }
            RaiseTableVersion();
            RecomputeLastUsedRow();
            PutRecord(slot, kChangeReRemove);
            break;
        case kChangeBlock:  // a block pasted or cleared: clear it and paste the old contents back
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
