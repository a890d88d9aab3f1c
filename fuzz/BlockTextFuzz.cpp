// Fuzz target: any bytes as a pasted block text. Reading keeps every field in range, pasting keeps the
// counters true, and undoing the paste gives back the table as it was.
//
// Input: byte 0 picks the machine, byte 1 the first column, bytes 2-3 the destination row; the rest is
// the block text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/machine/Masin.h"
#include "testsupport/TableSnapshot.h"

namespace {

// A machine with something in it, so that pastes overwrite commands, comments and references.
std::unique_ptr<lindar::TMasin> MakeMachine(std::uint8_t pick) {
    using namespace lindar;
    const int type = pick % kTaskTypeCount;
    auto m =
        TMasin::CreateNew(type, type == 4 && pick & 8 ? "-0123456789abcd" : DefaultBlankAlphabets[type], "qLCR", "");
    for (int r = 1; r <= 40; r += 3) {
        Put(*m, 1, r, "0q" + std::to_string(r + 1) + "R");
        Put(*m, 2, r + 1, "-q?L");
        Put(*m, m->CommentColumn(), r, "rida " + std::to_string(r));
    }
    Put(*m, 1, kMaxRow, "-q999C");
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lindar;
    static SilentMessages silent;
    static ScopedServices services({&silent, nullptr, nullptr, nullptr});
    if (size < 4) return 0;

    auto m = MakeMachine(data[0]);
    const int n = m->SymbolCount();
    const int column = 1 + data[1] % (n + 1);
    const int row = 1 + (data[2] | data[3] << 8) % kMaxRow;
    const std::string_view text(reinterpret_cast<const char*>(data) + 4, size - 4);

    m->TextPos = 0;
    m->AppendText(text);
    if (m->ReadBlock(column, row)) {
        const ScratchBlock& s = m->Scratch;
        const int last = row + s.LineCount - 1;
        Require(s.LineCount >= 1 && last <= kMaxRow && s.FirstSourceRow + s.LineCount - 1 <= kMaxRow &&
                s.WidestColumn >= column && s.WidestColumn <= n + 1);
        for (int r = row; r <= last; ++r) {
            Require(s.Comments[r].size() <= kCommentCapacity);
            for (int c = column; c <= n; ++c) {
                const Command& cmd = s.Cells[c][r];
                Require(cmd.NextState >= kEmptyCell && cmd.NextState <= kMaxRow && cmd.Symbol <= n && cmd.Move <= 3);
                Require(!cmd.IsEmpty() || cmd == kEmptyCommand);
            }
        }
    }

    const TableSnapshot before = Snapshot(*m);
    m->TextPos = 0;
    m->AppendText(text);
    const bool pasted = m->PasteBlock(column, row, kNewRecord);
    Require(m->InvariantsHold() && pasted == m->CanUndo());
    if (pasted) {
        m->Undo();
        Require(Snapshot(*m) == before && m->InvariantsHold());
    }
    return 0;
}
