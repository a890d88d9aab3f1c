// Table editing: blocks through the text work area and the clipboard, rows inserted, removed and moved
// with their references renumbered, half-filled commands removed.
#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "core/machine/Masin.h"
#include "core/machine/Teated.h"
#include "core/platform/Platform.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

// Applies map to every next state that names a row (1 .. 999) in rows first .. last. The markers for an
// empty cell, a missing next state and the passive state are never renumbered.
template <typename Map>
void RenumberRows(TMasin& m, int first, int last, Map&& map) {
    for (int c = 1; c <= m.SymbolCount(); ++c) {
        for (int r = first; r <= last; ++r) {
            NextStateField& next = m.Cells[c][r].NextState;
            if (next >= 1) next = static_cast<std::int16_t>(map(next));
        }
    }
}

// The commands outside rows first .. last whose next state lies in lo .. hi. Inserting and removing rows
// leave such references unchanged, which makes them indistinguishable afterwards from shifted ones; the
// change record keeps them so that applying it restores them exactly.
std::vector<PlacedCommand> KeptReferences(const TMasin& m, int first, int last, int lo, int hi) {
    std::vector<PlacedCommand> kept;
    for (int r = 1; r <= kMaxRow; ++r) {
        if (r >= first && r <= last) continue;
        for (int c = 1; c <= m.SymbolCount(); ++c) {
            const Command& cmd = m.Cells[c][r];
            if (cmd.NextState >= lo && cmd.NextState <= hi) {
                kept.push_back({static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), cmd});
            }
        }
    }
    return kept;
}

void SetRowEmpty(TMasin& m, int r) {
    for (int c = 1; c <= m.SymbolCount(); ++c) m.Cells[c][r] = kEmptyCommand;
    m.Comments.Clear(r);
}

// Row `to` takes the cells and the comment of row `from`.
void CopyRow(TMasin& m, int to, int from) {
    for (int c = 1; c <= m.SymbolCount(); ++c) m.Cells[c][to] = m.Cells[c][from];
    m.Comments.Set(to, m.Comments[from]);
}

// std::rotate over rows first .. last of every column and of the comments: row `middle` becomes `first`.
void RotateRows(TMasin& m, int first, int middle, int last) {
    for (int c = 1; c <= m.SymbolCount(); ++c) {
        auto& column = m.Cells[c];
        std::rotate(column.begin() + first, column.begin() + middle, column.begin() + last + 1);
    }
    m.Comments.Rotate(first, middle, last);
}

bool IsRow(int r) { return r >= 1 && r <= kMaxRow; }

// Kind 7: the rectangle and the block text that BlockText just built of its contents.
void SetBlockRecord(ChangeRecord& rec, const TMasin& m, int firstColumn, int firstRow, int lastColumn, int lastRow) {
    rec.A = static_cast<std::int16_t>(firstColumn);
    rec.B = static_cast<std::int16_t>(firstRow);
    rec.C = static_cast<std::int16_t>(lastColumn);
    rec.D = static_cast<std::int16_t>(lastRow);
    rec.Text = m.WrittenText();
}

// Kinds 2 and 3: the first row and the count, and the block text that BlockText just built of the rows.
void SetRowsRecord(ChangeRecord& rec, const TMasin& m, int row, int count) {
    rec.B = static_cast<std::int16_t>(row);
    rec.D = static_cast<std::int16_t>(count);
    rec.Text = m.WrittenText();
}

}  // namespace

bool TMasin::InvariantsHold() const {
    int filled = 0, full = 0, half = 0, lastUsed = 0;
    std::size_t longest = 10;
    for (int r = 1; r <= kMaxRow; ++r) {
        bool rowHasFull = false, rowUsed = !Comments[r].empty();
        for (int c = 1; c <= SymbolCount(); ++c) {
            const Command& cmd = Cells[c][r];
            if (cmd.IsEmpty()) continue;
            rowUsed = true;
            if (cmd.IsFull()) {
                ++full;
                rowHasFull = true;
            } else {
                ++half;
            }
        }
        if (rowHasFull) ++filled;
        if (rowUsed) lastUsed = r;
        longest = std::max(longest, Comments[r].size());
    }
    return filled == FilledRowCount && full == CommandCount && half == HalfFilledCount && lastUsed == LastUsedRow &&
           static_cast<std::int32_t>(longest) == MaxCommentLength;
}

bool TMasin::PasteBlock(int firstColumn, int destRow, int slot) {
    const int n = SymbolCount();
    const int f = std::clamp(firstColumn, 1, n + 1);
    if (!IsRow(destRow) || !ReadBlock(f, destRow)) {
        ShowMessage(MessageKind::Error, Message(kMsgBadBlock));
        return false;
    }
    const int d = destRow;
    const int first = Scratch.FirstSourceRow, lines = Scratch.LineCount;
    const int e = d + lines - 1;
    int w = Scratch.WidestColumn;
    if (ChangeRecord* rec = RecordIn(slot, kChangeBlock)) {
        BlockText(f, d, e, w);
        SetBlockRecord(*rec, *this, f, d, w, e);
    }
    if (w > n) {
        // A line with a comment makes the block reach the comment column: every pasted row gets the
        // comment of its line, an empty one included.
        for (int r = d; r <= e; ++r) Comments.Set(r, CutTo(Scratch.Comments[r], kCommentCapacity));
        w = n;
        RecomputeMaxCommentLength();
    }
    const int shift = d - first;
    for (int r = d; r <= e; ++r) {
        CountRow(r, -1);
        for (int c = f; c <= w; ++c) {
            Command cmd = Scratch.Cells[c][r];
            // References into the pasted rows follow them to their new place.
            if (cmd.NextState >= first && cmd.NextState <= first + lines - 1) {
                cmd.NextState = static_cast<std::int16_t>(cmd.NextState + shift);
            }
            Cells[c][r] = cmd;
        }
        CountRow(r, +1);
    }
    RecomputeLastUsedRow();
    RaiseTableVersion();
    assert(InvariantsHold());
    return true;
}

void TMasin::ClearBlock(int firstColumn, int firstRow, int slot, int lastRow, int lastColumn) {
    const int n = SymbolCount();
    const int f = std::max(firstColumn, 1);
    const int lastCol = std::min(lastColumn, n + 1);
    const int top = std::max(firstRow, 1), bottom = std::min(lastRow, kMaxRow);
    // An inverted or empty rectangle is no block. Recording it would be harmful too: pasting its text back
    // would empty column f, which the clearing never touched.
    if (f > lastCol || top > bottom) return;
    if (ChangeRecord* rec = RecordIn(slot, kChangeBlock)) {
        BlockText(f, top, bottom, lastCol);
        SetBlockRecord(*rec, *this, f, top, lastCol, bottom);
    }
    for (int r = top; r <= bottom; ++r) {
        CountRow(r, -1);
        for (int c = f; c <= std::min(n, lastCol); ++c) Cells[c][r] = kEmptyCommand;
        CountRow(r, +1);
    }
    if (lastCol == n + 1) {
        for (int r = top; r <= bottom; ++r) Comments.Clear(r);
        RecomputeMaxCommentLength();
    }
    RecomputeLastUsedRow();
    RaiseTableVersion();
    assert(InvariantsHold());
}

void TMasin::InsertRows(int row, int count, int slot) {
    if (!IsRow(row) || count < 1) return;
    const int a = row;
    const int b = std::min(count, kMaxRow + 1 - a);  // the table never grows beyond row 999
    const int firstDropped = kMaxRow + 1 - b;
    if (ChangeRecord* rec = RecordIn(slot, kChangeRowsInserted)) {
        BlockText(1, firstDropped, kMaxRow, CommentColumn());
        SetRowsRecord(*rec, *this, a, b);
        rec->Commands = KeptReferences(*this, firstDropped, kMaxRow, firstDropped, kMaxRow);
    }

    RaiseTableVersion();
    for (int r = firstDropped; r <= kMaxRow; ++r) CountRow(r, -1);
    // References to the rows that are pushed off keep their numbers.
    RenumberRows(*this, 1, firstDropped - 1, [&](int s) { return s >= a && s < firstDropped ? s + b : s; });
    for (int r = kMaxRow; r >= a + b; --r) CopyRow(*this, r, r - b);
    for (int r = a; r < a + b; ++r) SetRowEmpty(*this, r);
    RecomputeMaxCommentLength();
    RecomputeLastUsedRow();
    assert(InvariantsHold());
}

void TMasin::RemoveRows(int row, int count, int slot) {
    if (!IsRow(row) || count < 1) return;
    const int a = row;
    const int b = std::min(count, kMaxRow + 1 - a);
    const int lastRemoved = a + b - 1;
    if (ChangeRecord* rec = RecordIn(slot, kChangeRowsRemoved)) {
        BlockText(1, a, lastRemoved, CommentColumn());
        SetRowsRecord(*rec, *this, a, b);
        rec->Commands = KeptReferences(*this, a, lastRemoved, a, lastRemoved);
    }

    RaiseTableVersion();
    for (int r = a; r <= lastRemoved; ++r) CountRow(r, -1);
    // References to the removed rows keep their numbers.
    const auto lower = [&](int s) { return s > lastRemoved ? s - b : s; };
    RenumberRows(*this, 1, a - 1, lower);
    RenumberRows(*this, lastRemoved + 1, kMaxRow, lower);
    for (int r = a; r <= kMaxRow - b; ++r) CopyRow(*this, r, r + b);
    for (int r = kMaxRow + 1 - b; r <= kMaxRow; ++r) SetRowEmpty(*this, r);
    RecomputeMaxCommentLength();
    RecomputeLastUsedRow();
    assert(InvariantsHold());
}

void TMasin::MoveRow(int from, int to, int slot) {
    if (from == to || !IsRow(from) || !IsRow(to)) return;
    if (ChangeRecord* rec = RecordIn(slot, kChangeRowMoved)) {
        rec->B = static_cast<std::int16_t>(to);
        rec->D = static_cast<std::int16_t>(from);
    }
    if (from < to) {
        RenumberRows(*this, 1, kMaxRow, [&](int s) { return s == from ? to : s > from && s <= to ? s - 1 : s; });
        RotateRows(*this, from, from + 1, to);
    } else {
        RenumberRows(*this, 1, kMaxRow, [&](int s) { return s == from ? to : s >= to && s < from ? s + 1 : s; });
        RotateRows(*this, to, from, from);
    }
    RecomputeLastUsedRow();
    RaiseTableVersion();
    assert(InvariantsHold());
}

void TMasin::RemoveHalfFilled(int slot) {
    std::vector<PlacedCommand> removed;
    for (int r = 1; r <= kMaxRow; ++r) {
        bool rowHasHalf = false;
        for (int c = 1; c <= SymbolCount() && !rowHasHalf; ++c) rowHasHalf = Cells[c][r].IsHalfFilled();
        if (!rowHasHalf) continue;
        CountRow(r, -1);
        for (int c = 1; c <= SymbolCount(); ++c) {
            if (!Cells[c][r].IsHalfFilled()) continue;
            removed.push_back({static_cast<std::int16_t>(c), static_cast<std::int16_t>(r), Cells[c][r]});
            Cells[c][r] = kEmptyCommand;
        }
        CountRow(r, +1);
    }
    if (removed.empty()) return;
    RaiseTableVersion();
    if (ChangeRecord* rec = RecordIn(slot, kChangeHalfFilledGone)) {
        rec->A = static_cast<std::int16_t>(removed.size());
        rec->Commands = std::move(removed);
    }
    RecomputeLastUsedRow();
    assert(InvariantsHold());
}

void TMasin::CopyBlock(int firstColumn, int firstRow, int lastRow, int lastColumn) {
    const int f = std::max(firstColumn, 1), lastCol = std::min(lastColumn, CommentColumn());
    const int top = std::max(firstRow, 1), bottom = std::min(lastRow, kMaxRow);
    if (f > lastCol || top > bottom) return;
    BlockText(f, top, bottom, lastCol);
    Platform().Clipboard->SetText(WrittenText());
}

void TMasin::CutBlock(int firstColumn, int firstRow, int lastRow, int lastColumn) {
    CopyBlock(firstColumn, firstRow, lastRow, lastColumn);
    DeleteBlock(firstColumn, firstRow, lastRow, lastColumn);
}

void TMasin::DeleteBlock(int firstColumn, int firstRow, int lastRow, int lastColumn) {
    ClearBlock(firstColumn, firstRow, kNewRecord, lastRow, lastColumn);
}

void TMasin::PasteFromClipboard(int column, int row) {
    const std::string text = Platform().Clipboard->GetText();
    TextPos = 0;
    AppendText(text);
    PasteBlock(column, row, kNewRecord);
}

}  // namespace lindar
