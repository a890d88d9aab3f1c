// The test set's runner: the worker loop in slices, the hand-over on the main thread, dropping a run.
//
// There is no lock around the runner's situation: it belongs to the main thread while the worker is
// suspended or blocked in a hand-over, and to the worker from the moment RunPending resumes it until
// the worker asks for the hand-over. FCurrent is the one value read across threads.
#include "platform/MainThread.h"
#include "tests/TooTestidel.h"
#include "text/TextUtil.h"

namespace lindar {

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
    FSituation->SetTest(Entry(next).Test);
    FRunning = true;
    Resume();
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
        while (FCurrent != 0 && FSituation->Comment().empty()) {
            FSituation->RunToTimeMoment(FSituation->TimeMoment() + kSliceTimeMoments);
        }
        if (!Terminated()) Synchronize([this] { HandOver(); });
        if (Terminated()) return;
    }
}

void TTooTestidel::HandOver() {
    if (Terminated()) return;
    Suspend();
    FInHandOver = true;
    if (const int position = FCurrent; position != 0) {
        TestEntry& entry = Entry(position);
        entry.VerdictCode = FSituation->VerdictKind();
        entry.VerdictText =
            FSituation->Comment().empty() ? NotRunVerdictText() : CutTo(FSituation->Comment(), kVerdictTextCapacity);
        entry.TimeUsed = FSituation->TimeMoment();
        Count(entry.VerdictCode);
        if (OnTestDone) OnTestDone(*this);
    }
    FInHandOver = false;
    FRunning = false;
    if (!FPaused) RunPending();
}

TTooTestidel::~TTooTestidel() {
    Terminate();
    FCurrent = 0;
    Resume();
    WaitFor();
}

}  // namespace lindar
