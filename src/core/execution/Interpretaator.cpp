// The interpreter: the compiled command table and RunTo, the step loop every run mode is built on.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "core/execution/Situatsioon.h"

namespace lindar {

void TSituatsioon::Rebuild() {
    // The pad and row 0 (the passive state) stay zero: looking them up always stops the machine.
    // All-zero bytes are CompiledEntry{}; one memset is several times faster than fill() here, and a
    // test-set runner rebuilds once per test.
    std::memset(static_cast<void*>(FCompiledTable.data()), 0, sizeof FCompiledTable);
    const TMasin& m = *FMachine;
    const int rows = std::clamp(m.LastUsedRow, 0, kMaxRow);
    const int symbols = std::min(m.SymbolCount(), kMaxSymbols);
    for (int r = 1; r <= rows; ++r) {
        for (int s = 1; s <= symbols; ++s) {
            const Command& c = m.Cells[s][r];
            if (!c.IsFull()) continue;
            CompiledEntry& e = FCompiledTable[r * 16 + s];
            e.next = static_cast<std::int16_t>(c.NextState * 16);
            e.write = c.Symbol;
            e.move = static_cast<std::int8_t>(c.Move == kMoveLeft ? -1 : c.Move == kMoveRight ? 1 : 0);
        }
    }
}

void TSituatsioon::Restart() {
    // Only the cells the runs since the last restart could have reached can differ from blank.
    if (FDirtyFirst <= FDirtyLast) std::memset(FTapeZero + FDirtyFirst, kBlank, FDirtyLast - FDirtyFirst + 1);
    std::memcpy(FTapeZero, FTest.InitialTape.data(), kTestTapeCells);
    ForgetUsedExtent();
    // On a one-way tape the cell left of 0 holds "no cell", which has no command: a left move from
    // cell 0 is carried out and the run then stops with the head on -1.
    if (OneWayTape[FMachine->TaskType]) FTapeZero[-1] = kNoCell;
    FDirtyFirst = -1;
    FDirtyLast = kTestTapeCells - 1;
    FHeadPlace = FTest.InitialHead;
    FTimeMoment = 0;
    FState16 = 16;
}

// Steps are made in stretches of this many; where each stretch starts bounds what it can write, so a
// long run that stays near its start leaves a short range for the next restart to clear.
constexpr std::int32_t kStretch = 4096;

// Cells first to last may have been written since the last restart. A run of t steps from the initial
// head writes only cells within t of it, whatever the stretches say.
void TSituatsioon::NoteReach(std::int32_t first, std::int32_t last) {
    first = std::max({first, FTest.InitialHead - FTimeMoment, kTapeFirstCell});
    last = std::min({last, FTest.InitialHead + FTimeMoment, kTapeLastCell});
    FDirtyFirst = std::min(FDirtyFirst, first);
    FDirtyLast = std::max(FDirtyLast, last);
}

void TSituatsioon::Step(std::int32_t target) {
    // One lookup, one byte write and three additions a step; no bounds check (the tape holds every cell
    // a run within the time limit can reach) and no branch on the move. The head is a pointer and the
    // state its row, so that the step's chain of dependent loads (the cell, then the entry, then the
    // head) carries no index arithmetic.
    const CompiledEntry* const table = FCompiledTable.data();
    std::uint8_t* cell = FTapeZero + FHeadPlace;
    const CompiledEntry* row = table + FState16;
    std::uint8_t *lowest = cell, *highest = cell;
    std::int32_t left = target - FTimeMoment;
    bool stopped = false;
    while (left > 0 && !stopped) {
        lowest = std::min(lowest, cell);
        highest = std::max(highest, cell);
        const std::int32_t stretch = std::min(left, kStretch);
        std::int32_t n = stretch;
        for (; n > 0; --n) {
            const CompiledEntry e = row[*cell];
            if (e.next == 0) break;
            *cell = e.write;
            cell += e.move;
            row = table + e.next;
        }
        stopped = n > 0;
        left -= stretch - n;
    }
    int state = static_cast<int>(row - table);
    if (left > 0) {
        // next 0: either no command (write 0) or a command into the passive state, which still runs.
        const CompiledEntry e = row[*cell];
        if (e.write != 0) {
            *cell = e.write;
            cell += e.move;
            state = 0;
            --left;
        }
    }
    FHeadPlace = static_cast<std::int32_t>(cell - FTapeZero);
    FState16 = state;
    FTimeMoment = target - left;
    NoteReach(static_cast<std::int32_t>(lowest - FTapeZero) - kStretch,
              static_cast<std::int32_t>(highest - FTapeZero) + kStretch);
}

void TSituatsioon::RunTo(std::int32_t target) {
    FStopReason.clear();
    FComment.clear();
    target = std::min(target, FTest.TimeLimit);
    const bool rebuilt = FCompiledVersion != FMachine->TableVersion;
    if (rebuilt) Rebuild();
    if (FTimeMoment > target || rebuilt) Restart();
    if (FMachine->TableVersion >= 0) FCompiledVersion = FMachine->TableVersion;

    if (FState16 == 0) return;
    const std::uint8_t symbol = Cell(FHeadPlace);
    if (symbol == kNoCell || FCompiledTable[FState16 + symbol].write == 0 || FTimeMoment >= target) return;
    ForgetUsedExtent();
    Step(target);
    assert(FHeadPlace >= FLeftBound - 1 && FHeadPlace <= FRightBound);
}

}  // namespace lindar
