// The interpreter: the compiled command table and RunTo, the step loop every run mode is built on.
#include <algorithm>
#include <cassert>
#include <cstring>

#include "core/execution/Situatsioon.h"

namespace lindar {

CompiledEntry MakeCompiledEntry(int nextState, std::uint8_t write, int move) {
    CompiledEntry e;
    e.Write = write;
    e.Move = static_cast<std::int8_t>(move);
    // A stay knows the symbol it will read next: the one it writes. A stay into the passive state thus
    // jumps to row 0, whose entries stop the machine, and needs no stop of its own.
    e.Jump = static_cast<std::int16_t>(nextState * 16 + (move == 0 ? write : 0));
    e.KeepLeft = move < 0 ? 0xFF : 0;
    e.KeepRight = move > 0 ? 0xFF : 0;
    e.NextRow = static_cast<std::int16_t>(nextState * 16);
    return e;
}

void TSituatsioon::Rebuild() {
    // The pad, row 0 (the passive state) and the rows past FBuiltRows stay zero: looking them up always
    // stops the machine. A test-set runner rebuilds once per test, so only the rows that were built
    // are cleared.
    std::memset(static_cast<void*>(FCompiledTable.data() + 16), 0, sizeof(CompiledEntry) * 16 * FBuiltRows);
    const TMasin& m = *FMachine;
    const int rows = std::clamp(m.LastUsedRow, 0, kMaxRow);
    const int symbols = std::min(m.SymbolCount(), kMaxSymbols);
    for (int r = 1; r <= rows; ++r) {
        for (int s = 1; s <= symbols; ++s) {
            const Command& c = m.Cells[s][r];
            if (!c.IsFull()) continue;
            const int move = c.Move == kMoveLeft ? -1 : c.Move == kMoveRight ? 1 : 0;
            FCompiledTable[r * 16 + s] = MakeCompiledEntry(c.NextState, c.Symbol, move);
        }
    }
    FBuiltRows = rows;
}

void TSituatsioon::Restart() {
    // Every cell outside the touched range counts as blank, so the range shrinking to cells 0 to 999
    // is all it takes to blank the rest. Since the last restart the run has made FTimeMoment steps from
    // InitialHead, each writing the cell under the head, so only the cells that near it can differ from
    // the initial tape: a short run restarts at the cost of its steps, not of the 1000 cells.
    std::int32_t first = 0, last = kTestTapeCells - 1;
    if (FTapeHoldsTest) {
        first = std::max(first, FTest.InitialHead - FTimeMoment);
        last = std::min(last, FTest.InitialHead + FTimeMoment);
    }
    if (first <= last) {
        std::memcpy(FTapeZero + first, FTest.InitialTape.data() + first, static_cast<std::size_t>(last - first + 1));
    }
    FTapeHoldsTest = true;
    FTouchedFirst = 0;
    FTouchedLast = kTestTapeCells - 1;
    ForgetUsedExtent();
    // On a one-way tape the cell left of 0 holds "no cell", which has no command: a left move from
    // cell 0 is carried out and the run then stops with the head on -1.
    if (OneWayTape[FMachine->TaskType]) {
        FTapeZero[-1] = kNoCell;
        FTouchedFirst = -1;
    }
    FHeadPlace = FTest.InitialHead;
    FTimeMoment = 0;
    FState16 = 16;
}

void TSituatsioon::TouchCells(std::int32_t first, std::int32_t last) {
    first = std::max(first, kTapeFirstCell - 1);
    last = std::min(last, kTapeLastCell + 1);
    if (first < FTouchedFirst) {
        std::memset(FTapeZero + first, kBlank, static_cast<std::size_t>(FTouchedFirst - first));
        FTouchedFirst = first;
    }
    if (last > FTouchedLast) {
        std::memset(FTapeZero + FTouchedLast + 1, kBlank, static_cast<std::size_t>(last - FTouchedLast));
        FTouchedLast = last;
    }
}

void TSituatsioon::Touch(std::int32_t reach) {
    // The step loop reads both neighbours of the head. A head that started on InitialHead is never
    // further from it than the time moment, which bounds the range on a long run that stays near.
    const std::int32_t far = FTimeMoment + reach + 1;
    TouchCells(std::max(FHeadPlace - reach - 1, FTest.InitialHead - far),
               std::min(FHeadPlace + reach + 1, FTest.InitialHead + far));
}

// Stretches start short and grow with the run up to kStretch, so that the cells a stretch touches are
// never many more than the run has had time to reach.
constexpr std::int32_t kFirstStretch = 16;
constexpr std::int32_t kStretch = 4096;

std::int32_t TSituatsioon::StretchTowards(std::int32_t target) const {
    return std::min(target - FTimeMoment, std::clamp(FTimeMoment, kFirstStretch, kStretch));
}

bool TSituatsioon::CanStep(std::int32_t target) const {
    if (FState16 == 0 || FTimeMoment >= std::min(target, FTest.TimeLimit)) return false;
    // "No cell" has no command, like every other entry that stops the machine.
    return FCompiledTable[FState16 + Cell(FHeadPlace)].Write != 0;
}

namespace {

// A head as the step loop keeps it: its cell, the row of its state and the symbol that picks the
// entry from the row. After a stay the row is the next state's shifted by the symbol the stay wrote
// (its jump) and the symbol 0, so the state is always (row - table) + symbol - the cell's symbol.
struct Head {
    std::uint8_t* cell;
    const CompiledEntry* row;
    std::uint32_t symbol;
};

// Hides a value's range from the optimiser, which would otherwise narrow the masking to byte
// operations and then widen the result again on the chain from one step to the next.
inline std::uint32_t Opaque(std::uint32_t value) {
#if defined(__GNUC__)
    asm("" : "+r"(value));
#endif
    return value;
}

// One step; false, making none, at an entry whose jump is 0 (no command, or a move into the passive
// state, which the caller makes). Both neighbours are loaded before the entry is looked at, and the
// next symbol is chosen by masks, so the chain from one step's entry to the next one's is the entry's
// load and two logic operations, with no branch on the move.
inline bool StepHead(Head& h, const CompiledEntry* table) {
    const std::uint32_t left = Opaque(h.cell[-1]), right = Opaque(h.cell[1]);
    const CompiledEntry& e = h.row[h.symbol];
    if (e.Jump == 0) return false;
    *h.cell = e.Write;
    h.cell += e.Move;
    h.symbol = (left & e.KeepLeft) | (right & e.KeepRight);
    h.row = table + e.Jump;
    return true;
}

// A head among several stepped together keeps only the entry it looks at next, so that the heads fit
// in the registers. Up to four heads step as StepHead does, which costs one addition on the chain
// from one step to the next. More heads take the fewer operations of table[nextRow + the cell after
// the move]: a longer chain (the entry's load, the move, the load of the cell), which the other heads'
// steps cover, while the operations of all heads' steps are what bounds a round.
struct LaneHead {
    std::uint8_t* cell;
    const CompiledEntry* entry;
};

template <int Lanes>
inline bool StepLane(LaneHead& h, const CompiledEntry* table) {
    if constexpr (Lanes <= 4) {
        const std::uint32_t left = Opaque(h.cell[-1]), right = Opaque(h.cell[1]);
        const CompiledEntry& e = *h.entry;
        if (e.Jump == 0) return false;
        *h.cell = e.Write;
        h.cell += e.Move;
        const std::uint64_t symbol = (left & e.KeepLeft) | (right & e.KeepRight);
        h.entry = table + (static_cast<std::int64_t>(e.Jump) + static_cast<std::int64_t>(symbol));
    } else {
        const CompiledEntry& e = *h.entry;
        if (e.NextRow == 0) return false;
        *h.cell = e.Write;
        h.cell += e.Move;
        // The row first, then the symbol: one scratch register for the step, so that six heads fit.
        const CompiledEntry* row = table + e.NextRow;
#if defined(__GNUC__)
        asm("" : "+r"(row));
#endif
        h.entry = row + *h.cell;
    }
    return true;
}

// At most n rounds, each one step of every head in turn, until a head meets an entry that stops it.
// Returns how many of the n rounds were not made in full; `stopped` is the head that met the entry
// (Lanes when none did); the heads before it have made one step more.
template <int Lanes>
std::int32_t StepRounds(Head* heads, const CompiledEntry* table, std::int32_t n, int& stopped) {
    if constexpr (Lanes == 1) {
        std::int32_t round = 0;
        Head h = heads[0];
        while (round < n && StepHead(h, table)) ++round;
        heads[0] = h;
        stopped = round < n ? 0 : 1;
        return n - round;
    } else {
        LaneHead h[Lanes];
        for (int k = 0; k < Lanes; ++k) h[k] = {heads[k].cell, heads[k].row + heads[k].symbol};
        stopped = Lanes;
        std::int32_t rest = n;
        for (; rest > 0; --rest) {
#pragma GCC unroll 8
            for (int k = 0; k < Lanes; ++k) {
                if (!StepLane<Lanes>(h[k], table)) {
                    stopped = k;
                    goto out;
                }
            }
        }
    out:
        for (int k = 0; k < Lanes; ++k) heads[k] = {h[k].cell, h[k].entry, 0};
        return rest;
    }
}

// What the caller of the round loop needs after it, kept in memory across it: six heads and the loop
// take every register, and the compiler would otherwise keep these and move heads' cells to the stack.
struct LanesCall {
    TSituatsioon* const* lanes;
    const std::int32_t* targets;
    std::int32_t rounds;  // asked for
};

// The compiler must read `call` again after this, so it keeps nothing of it in registers before.
inline void KeepInMemory(LanesCall& call) {
#if defined(__GNUC__)
    asm volatile("" : "+m"(call));
#endif
}

}  // namespace

template <int Lanes>
void TSituatsioon::StepLanes(TSituatsioon* const* lanesGiven, const std::int32_t* targetsGiven) {
    LanesCall call{lanesGiven, targetsGiven, 0};
    for (;;) {
        Head heads[Lanes];
        int stopped = Lanes;
        std::int32_t notMade = 0;
        {
            TSituatsioon* const* const lanes = call.lanes;
            const std::int32_t* const targets = call.targets;
            const CompiledEntry* const table = lanes[0]->FCompiledTable.data();
            std::int32_t n = kMaxTimeLimit;
            for (int k = 0; k < Lanes; ++k) n = std::min(n, lanes[k]->StretchTowards(targets[k]));
            for (int k = 0; k < Lanes; ++k) {
                TSituatsioon& s = *lanes[k];
                s.Touch(n);
                std::uint8_t* const cell = s.FTapeZero + s.FHeadPlace;
                heads[k] = {cell, table + s.FState16, *cell};
            }
            call.rounds = n;
            notMade = StepRounds<Lanes>(heads, table, n, stopped);
        }
        KeepInMemory(call);
        const std::int32_t rounds = call.rounds - notMade;
        TSituatsioon* const* const lanes = call.lanes;
        const std::int32_t* const targets = call.targets;
        const CompiledEntry* const table = lanes[0]->FCompiledTable.data();
        bool ended = false;
        for (int k = 0; k < Lanes; ++k) {
            TSituatsioon& s = *lanes[k];
            Head& h = heads[k];
            s.FTimeMoment += rounds + (stopped < Lanes && k < stopped ? 1 : 0);
            const CompiledEntry& e = h.row[h.symbol];
            if (k == stopped && s.FTimeMoment < targets[k] && e.Write != 0) {
                // A move into the passive state still runs.
                *h.cell = e.Write;
                h.cell += e.Move;
                h.row = table;
                h.symbol = *h.cell;
                ++s.FTimeMoment;
            }
            s.FHeadPlace = static_cast<std::int32_t>(h.cell - s.FTapeZero);
            s.FState16 = static_cast<int>(h.row - table) + static_cast<int>(h.symbol) - *h.cell;
            assert(s.FHeadPlace >= s.FLeftBound - 1 && s.FHeadPlace <= s.FRightBound);
            ended = ended || !s.CanStep(targets[k]);
        }
        if (ended) return;
    }
}

bool TSituatsioon::BeginRun(std::int32_t& target) {
    FStopReason.clear();
    FComment.clear();
    target = std::min(target, FTest.TimeLimit);
    const bool rebuilt = FCompiledVersion != FMachine->TableVersion;
    if (rebuilt) Rebuild();
    if (FTimeMoment > target || rebuilt) Restart();
    if (FMachine->TableVersion >= 0) FCompiledVersion = FMachine->TableVersion;
    if (!CanStep(target)) return false;
    ForgetUsedExtent();
    return true;
}

void TSituatsioon::RunTo(std::int32_t target) {
    if (!BeginRun(target)) return;
    TSituatsioon* const self = this;
    StepLanes<1>(&self, &target);
}

void TSituatsioon::StepTogether(TSituatsioon* const* lanes, int count) {
    assert(count >= 1 && count <= kMaxLanes);
    std::int32_t targets[kMaxLanes];
    bool oneMachine = true;
    for (int k = 0; k < count; ++k) {
        targets[k] = kMaxTimeLimit;
        if (!lanes[k]->BeginRun(targets[k])) return;
        oneMachine = oneMachine && lanes[k]->FMachine == lanes[0]->FMachine;
    }
    // The lanes share one compiled table, which needs one machine; others are stepped one by one.
    if (!oneMachine) {
        for (int k = 0; k < count; ++k) lanes[k]->RunTo(kMaxTimeLimit);
        return;
    }
    switch (count) {
        case 1: StepLanes<1>(lanes, targets); break;
        case 2: StepLanes<2>(lanes, targets); break;
        case 3: StepLanes<3>(lanes, targets); break;
        case 4: StepLanes<4>(lanes, targets); break;
        case 5: StepLanes<5>(lanes, targets); break;
        case 6: StepLanes<6>(lanes, targets); break;
        case 7: StepLanes<7>(lanes, targets); break;
        default: StepLanes<8>(lanes, targets); break;
    }
}

}  // namespace lindar
