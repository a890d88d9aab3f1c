// Placeholder definitions of the table editing, history and properties operations, so that the machine
// library links until their real definitions arrive.
#include "machine/Masin.h"

namespace lindar {

// Answers the machine's editing calls without touching the table: the edits return at once and the
// queries say false, so a caller sees nothing to undo and no change to save. Only PutRecord and
// ClearHistory act on real state, the history slots and their counters.
bool TMasin::PasteBlock(int, int, int) { return false; }
void TMasin::ClearBlock(int, int, int, int, int) {}
void TMasin::InsertRows(int, int, int) {}
void TMasin::RemoveRows(int, int, int) {}
void TMasin::MoveRow(int, int, int) {}
void TMasin::RemoveHalfFilled(int) {}
void TMasin::CopyBlock(int, int, int, int) {}
void TMasin::CutBlock(int, int, int, int) {}
void TMasin::DeleteBlock(int, int, int, int) {}
void TMasin::PasteFromClipboard(int, int) {}

void TMasin::Undo() {}
void TMasin::Redo() {}
bool TMasin::CanUndo() const { return false; }
bool TMasin::CanRedo() const { return false; }
bool TMasin::IsModified() const { return false; }
int TMasin::TakeSlot() { return 0; }
ChangeRecord& TMasin::PutRecord(int slot, std::uint8_t kind) {
    // The new record replaces and frees whatever the slot held, so a reference returned earlier
    // for the same slot is dead from here on.
    HistorySlots[static_cast<std::size_t>(slot)] = std::make_unique<ChangeRecord>();
    HistorySlots[static_cast<std::size_t>(slot)]->Kind = kind;
    return *HistorySlots[static_cast<std::size_t>(slot)];
}
void TMasin::ClearHistory() {
    HistoryWrapped = false;
    for (auto& slot : HistorySlots) slot.reset();
    HistoryStart = HistoryCount = UndoneCount = 0;
}
void TMasin::ApplyRecord(int) {}

void TMasin::SetProperties(std::string_view, std::string_view, int, std::string_view) {}
void TMasin::SetDescription(std::string_view) {}
void ExportMessageTable(std::string_view) {}

}  // namespace lindar
