// The interpreter: the compiled command table and RunTo, the step loop every run mode is built on.
#include <algorithm>
#include <cstring>

#include "execution/Situatsioon.h"

namespace lindar {

void TSituatsioon::Rebuild() {
    // The pad and row 0 (the passive state) stay zero: looking them up always stops the machine.
    FCompiledTable.fill(CompiledEntry{});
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
    FUsedFirstCache = 9999;
    FUsedLastCache = -1;
    // On a one-way tape the cell left of 0 holds "no cell", which has no command: a left move from
    // cell 0 is carried out and the run then stops with the head on -1.
    if (OneWayTape[FMachine->TaskType]) FTapeZero[-1] = kNoCell;
    FDirtyFirst = -1;
    FDirtyLast = kTestTapeCells - 1;
    FHeadPlace = FTest.InitialHead;
    FTimeMoment = 0;
    FState16 = 16;
}

// A run of t steps from the initial head writes only cells within t of it.
void TSituatsioon::NoteReach() {
    FDirtyFirst = std::max(std::min(FDirtyFirst, FTest.InitialHead - FTimeMoment), kTapeFirstCell);
    FDirtyLast = std::min(std::max(FDirtyLast, FTest.InitialHead + FTimeMoment), kTapeLastCell);
}

void TSituatsioon::Step(std::int32_t target) {
    // One lookup, one byte write and three additions a step; no bounds check (the tape holds every cell
    // a run within the time limit can reach) and no branch on the move.
    const CompiledEntry* const table = FCompiledTable.data();
    std::uint8_t* const tape = FTapeZero;
    std::int32_t head = FHeadPlace;
    int state = FState16;
    std::int32_t left = target - FTimeMoment;
    for (; left > 0; --left) {
        const CompiledEntry e = table[state + tape[head]];
        if (e.next == 0) break;
        tape[head] = e.write;
        head += e.move;
        state = e.next;
    }
    if (left > 0) {
        // next 0: either no command (write 0) or a command into the passive state, which still runs.
        const CompiledEntry e = table[state + tape[head]];
        if (e.write != 0) {
            tape[head] = e.write;
            head += e.move;
            state = 0;
            --left;
        }
    }
    FHeadPlace = head;
    FState16 = state;
    FTimeMoment = target - left;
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
    FUsedFirstCache = 9999;
    FUsedLastCache = -1;
    Step(target);
    NoteReach();
}

}  // namespace lindar
