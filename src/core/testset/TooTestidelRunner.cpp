// The test set's runner: the worker loop in slices, the hand-over on the main thread, dropping a run.
//
// There is no lock around the runner's situation: it belongs to the main thread while the worker is
// suspended or blocked in a hand-over, and to the worker from the moment RunPending resumes it until
// the worker asks for the hand-over; so does the copy of the test to load (FNextTest). FCurrent is the
// one value read across threads while both run.
#include <algorithm>
#include <system_error>

#include "core/machine/Masin.h"
#include "core/platform/MainThread.h"
#include "core/testset/LaneRunner.h"
#include "core/testset/TooTestidel.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

// Whether the situation's report would find the machine still going: not in the passive state, not
// off a one-way tape, on a full command and short of the time limit. The same conditions as the
// report's, so that a slice which leaves the machine going can skip the report (and the formatting
// of its circumstance), which costs a good part of what the slice's steps cost.
bool GoesOn(const TSituatsioon& situation) {
    const TMasin& m = situation.Machine();
    const int state = situation.State();
    const std::uint8_t symbol = situation.SymbolAtHead();
    if (state == 0 || (OneWayTape[m.TaskType] && situation.HeadPlace() == -1)) return false;
    if (symbol < 1 || symbol > m.SymbolCount() || !m.Cells[symbol][state].IsFull()) return false;
    return situation.TimeMoment() != situation.Test().TimeLimit;
}

}  // namespace

void TTooTestidel::RunPending() {
    FPaused = false;
    // A run in progress calls this again when it is handed over; an unbound set has nothing to run on.
    if (FRunning || !FBound || !FSituation || Terminated()) return;
    int next = 0;
    for (int i = 1; i <= FCount && next == 0; ++i) {
        if (Entry(i).VerdictCode == kVerdictNotRun) next = i;
    }
    if (next == 0) return;
    FCurrent = static_cast<std::uint8_t>(next);
    // Loading the test (SetTest) is left to the worker, apart from what it does to the process-wide
    // default time limit, which belongs to this thread. The worker gets its own copy, since the entry
    // may be edited while the run goes on.
    FNextTest = Entry(next).Test;
    FNextTestWaiting = true;
    SetDefaultTimeLimit(std::clamp(FNextTest.TimeLimit, 1, kMaxTimeLimit));
    FRunning = true;
    try {
        Resume();
    } catch (const std::system_error&) {
        // No worker: the set stays as it was before the call, with nothing running.
        FRunning = false;
        FNextTestWaiting = false;
        FCurrent = 0;
        throw;
    }
}

void TTooTestidel::Pause() {
    FCurrent = 0;
    FPaused = true;
    SettleRun();
}

void TTooTestidel::SettleRun() {
    if (!FRunning || FInHandOver) return;
    const bool paused = FPaused;
    FCurrent = 0;
    FPaused = true;  // so that the hand-over starts nothing
    MainThread().ServeUntil([this] { return !FRunning; });
    FPaused = paused;
}

void TTooTestidel::Execute() {
    for (;;) {
        if (FNextTestWaiting) {
            FSituation->LoadTest(FNextTest);
            FNextTestWaiting = false;
        }
        while (FCurrent != 0 && FSituation->Comment().empty()) {
            // A slice is RunToTimeMoment(TimeMoment + 1000); its report only says something once the
            // machine has stopped, so it is made then, by running the slice again: a stopped machine
            // makes no further step and the report is the one the slice itself would have given. A
            // slice that ends short of its target has stopped the machine.
            const std::int32_t target = FSituation->TimeMoment() + kSliceTimeMoments;
            FSituation->RunTo(target);
            if (FSituation->TimeMoment() != target || !GoesOn(*FSituation)) FSituation->RunToTimeMoment(target);
        }
        if (!Terminated()) Synchronize([this] { HandOver(); });
        if (Terminated()) return;
    }
}

void TTooTestidel::HandOver() {
    if (Terminated()) return;
    Suspend();
    FInHandOver = true;
    if (const int position = FCurrent; position != 0) StoreResult(position, *FSituation);
    FInHandOver = false;
    FRunning = false;
    if (!FPaused) RunPending();
}

void TTooTestidel::StoreResult(int position, const TSituatsioon& run) {
    TestEntry& entry = Entry(position);
    entry.VerdictCode = run.VerdictKind();
    entry.VerdictText = run.Comment().empty() ? NotRunVerdictText() : CutTo(run.Comment(), kVerdictTextCapacity);
    entry.TimeUsed = run.TimeMoment();
    entry.StopReason = run.StopText();
    Count(entry.VerdictCode);
    if (OnTestDone) OnTestDone(*this);
}

void TTooTestidel::RunPendingIn(TLaneRunner& lanes) {
    if (FRunning || !FBound) return;
    std::vector<int> positions;
    std::vector<TestRecord> tests;
    for (int i = 1; i <= FCount; ++i) {
        if (Entry(i).VerdictCode != kVerdictNotRun) continue;
        positions.push_back(i);
        tests.push_back(Entry(i).Test);
    }
    // OnTestDone finds the test in Current(), as in a hand-over.
    lanes.Run(tests, [&](std::size_t k, const TSituatsioon& run) {
        FCurrent = static_cast<std::uint8_t>(positions[k]);
        StoreResult(positions[k], run);
        FCurrent = 0;
    });
}

TTooTestidel::~TTooTestidel() {
    Terminate();
    FCurrent = 0;
    // A worker never started has nothing to end; starting one only to end it would need threads.
    if (!Started()) return;
    Resume();
    WaitFor();
}

}  // namespace lindar
