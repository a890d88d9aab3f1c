// The run modes built on RunTo, the stop report and the verdict on the test.
#include <algorithm>
#include <memory>

#include "core/execution/Arvud.h"
#include "core/execution/Situatsioon.h"
#include "core/execution/Tekstid.h"
#include "core/machine/Teated.h"

namespace lindar {
namespace {

// The state letter, which the stop reports write before a state's number.
std::string Letter(const TMasin& machine) { return machine.Letters.substr(0, 1); }

}  // namespace

void TSituatsioon::RunToTimeMoment(std::int32_t t) {
    RunTo(t);
    Report(FormatMessage(Message(FTimeMoment == t ? kMsgAtTimeMoment : kMsgBeforeTimeMoment), {std::int64_t{t}}));
}

void TSituatsioon::RunToHeadPlace(std::int32_t p) {
    const std::int32_t start = FTimeMoment;
    if (p >= kTapeFirstCell && p <= kTapeLastCell) {
        // The first step lets a head already standing on p move on; the marker then stops the machine
        // with the head on p, before the command there runs.
        RunTo(start + 1);
        TouchCells(p, p);
        const std::uint8_t saved = Cell(p);
        FTapeZero[p] = kNoCell;
        RunTo(kMaxTimeLimit);
        FTapeZero[p] = saved;
    } else {
        RunTo(kMaxTimeLimit);
    }
    const int text = FHeadPlace == p ? kMsgAtHeadPlace : kMsgNotAtHeadPlace;
    Report(FormatMessage(Message(text), {std::int64_t{start}, std::int64_t{p}}));
}

void TSituatsioon::RunToState(std::int32_t s) {
    const std::int32_t start = FTimeMoment;
    RunTo(start + 1);
    if (s >= 1 && s <= kMaxRow) {
        // A row without commands stops the machine as soon as it enters the state.
        CompiledEntry* const row = &FCompiledTable[s * 16];
        std::array<CompiledEntry, 16> saved;
        std::copy(row, row + 16, saved.begin());
        std::fill(row + 1, row + 16, CompiledEntry{});
        RunTo(kMaxTimeLimit);
        std::copy(saved.begin(), saved.end(), row);
    } else {
        // The passive state has no commands: the run ends there anyway.
        RunTo(kMaxTimeLimit);
    }
    const int text = State() == s ? kMsgAtState : kMsgNotAtState;
    Report(FormatMessage(Message(text), {std::int64_t{start}, Letter(*FMachine), std::int64_t{s}}));
}

void TSituatsioon::RunToCommand(std::int32_t s, int k) {
    const std::int32_t start = FTimeMoment;
    RunTo(start + 1);
    if (s >= 1 && s <= kMaxRow && k >= 1 && k <= kMaxSymbols) {
        CompiledEntry& entry = FCompiledTable[s * 16 + k];
        const CompiledEntry saved = entry;
        entry = CompiledEntry{};
        RunTo(kMaxTimeLimit);
        entry = saved;
    } else {
        RunTo(kMaxTimeLimit);
    }
    const int text = State() == s && SymbolAtHead() == k ? kMsgAtCommand : kMsgNotAtCommand;
    const std::string symbol(1, SymbolChar(static_cast<std::uint8_t>(std::clamp(k, 0, 255))));
    Report(FormatMessage(Message(text), {std::int64_t{start}, Letter(*FMachine), std::int64_t{s}, symbol}));
}

void TSituatsioon::RunToTapeChange() {
    const std::int32_t start = FTimeMoment;
    RunTo(start + 1);
    // Only the commands that write the symbol they read stay; the machine stops before any other.
    const auto saved = std::make_unique<std::array<CompiledEntry, kCompiledEntries>>();
    std::copy(FCompiledTable.begin(), FCompiledTable.end(), saved->begin());
    const int symbols = std::min(FMachine->SymbolCount(), kMaxSymbols);
    for (int r = 1; r <= kMaxRow; ++r) {
        for (int k = 1; k <= symbols; ++k) {
            CompiledEntry& e = FCompiledTable[r * 16 + k];
            if (e.Write != k) e = CompiledEntry{};
        }
    }
    RunTo(kMaxTimeLimit);
    const int index = FState16 + SymbolAtHead();
    const bool reached = FState16 != 0 && FCompiledTable[index] != (*saved)[index];
    std::copy(saved->begin(), saved->end(), FCompiledTable.begin());
    Report(FormatMessage(Message(reached ? kMsgAtTapeChange : kMsgNotAtTapeChange), {std::int64_t{start}}));
}

void TSituatsioon::RunBlind() {
    RunTo(kMaxTimeLimit);
    Report(Message(kMsgBlind));
}

void TSituatsioon::Refresh() { RunToTimeMoment(FTimeMoment); }

void TSituatsioon::Report(std::string_view circumstance) {
    if (FTimeMoment == 0 && FQuietAtStart) return;
    FVerdictKind = kVerdictPassed;
    const TMasin& m = *FMachine;
    const int state = State();
    const std::uint8_t symbol = SymbolAtHead();
    // The machine's own cell tells an empty cell from a half-filled one; a symbol the machine lacks
    // (only on a faulty test) has no cell and counts as empty.
    const Command cell =
        state >= 1 && symbol >= 1 && symbol <= m.SymbolCount() ? m.Cells[symbol][state] : kEmptyCommand;
    if (state == 0) {
        FStopReason = Message(kMsgPassiveState);
    } else if (OneWayTape[m.TaskType] && FHeadPlace == -1) {
        FStopReason = Message(kMsgHeadOffTape);
        FComment = Message(kMsgHeadOffTapeComment);
        FVerdictKind = kVerdictFailed;
    } else if (cell.IsEmpty()) {
        FStopReason = Message(kMsgEmptyCell);
    } else if (!cell.IsFull()) {
        FStopReason = Message(kMsgHalfFilledCell);
        FVerdictKind = kVerdictPassedHalf;
    } else if (FTimeMoment == FTest.TimeLimit) {
        FStopReason = FormatMessage(Message(kMsgTimeLimitReached), {std::int64_t{FTest.TimeLimit}});
        FComment = Message(kMsgDidNotFinish);
        FVerdictKind = kVerdictFailed;
    } else {
        return;  // not stopped: nothing to report
    }
    FStopTextLength = FStopReason.size();
    FStopReason += circumstance;
    if (!FComment.empty()) return;
    if (m.TaskType <= 2) {
        JudgeNumbers();
    } else {
        JudgeTapes();
    }
    if (FComment != Message(kMsgSuccess) && FVerdictKind != kVerdictUnintelligible) FVerdictKind = kVerdictFailed;
}

void TSituatsioon::JudgeNumbers() {
    const int type = FMachine->TaskType;
    if (FJudgedType != type) JudgeTest();
    const NumberTuple& e = *FAnswerTuple;
    FComment = FTestCheck;
    if (!FComment.empty()) {
        FVerdictKind = kVerdictUnintelligible;
        return;
    }
    // Cells past the touched range are blank, so decoding may stop there instead of at RightBound.
    NumberTuple f;
    DecodeTuple(type, FTapeZero, std::min(FRightBound, FTouchedLast) + 1, f);
    const auto agree = [&](int count) {
        return std::equal(f.Numbers.begin(), f.Numbers.begin() + count, e.Numbers.begin());
    };
    if (f.Count == 0) {
        FComment = Message(kMsgFinalTapeEmpty);
    } else if (e.Count == f.Count + 1 && agree(f.Count)) {
        FComment = Message(kMsgNoAnswer);
    } else if (e.Count != f.Count) {
        FComment = Message(kMsgFinalTapeDiffers);
    } else {
        int m = 0;
        while (m < e.Count && e.Numbers[m] == f.Numbers[m]) ++m;
        if (m < e.Count - 1) {
            FComment = Message(kMsgArgumentsNotKept);
        } else if (m == e.Count - 1) {
            FComment = FormatMessage(Message(kMsgWrongValue), {std::int64_t{e.Numbers[m]}, std::int64_t{f.Numbers[m]}});
        } else if (FHeadPlace != FTest.AnswerHead) {
            FComment = Message(kMsgHeadElsewhere);
        } else {
            FComment = Message(kMsgSuccess);
        }
    }
}

bool TSituatsioon::RunningTapeEqualsAnswer() const {
    // Outside the touched range every cell is blank, so only its part beyond 0 to 999 needs a look.
    for (std::int32_t c = std::max(FLeftBound, FTouchedFirst); c < 0; ++c) {
        if (FTapeZero[c] != kBlank) return false;
    }
    for (std::int32_t c = kTestTapeCells, last = std::min(FRightBound, FTouchedLast); c <= last; ++c) {
        if (FTapeZero[c] != kBlank) return false;
    }
    return std::equal(FTest.AnswerTape.begin(), FTest.AnswerTape.end(), FTapeZero);
}

void TSituatsioon::JudgeTapes() {
    if (FJudgedType != FMachine->TaskType) JudgeTest();
    FComment = FTestCheck;
    if (!FComment.empty()) return;
    if (!RunningTapeEqualsAnswer()) {
        FComment = Message(kMsgFinalTapeDiffers);
    } else if (FHeadPlace == FTest.AnswerHead) {
        FComment = Message(kMsgSuccess);
    } else {
        FComment = Message(kMsgHeadElsewhere);
    }
}

}  // namespace lindar
