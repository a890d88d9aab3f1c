// The private re-run that follows another situation's machine and test.
#include "core/trace/RunReplay.h"

#include "core/trace/StepLog.h"

namespace lindar {

TRunReplay::TRunReplay() = default;
TRunReplay::~TRunReplay() = default;

bool TRunReplay::Follow(const TSituatsioon& shown) {
    const TMasin& machine = shown.Machine();
    // A negative TableVersion is never compiled for good, so such a machine is taken as changed each time.
    const bool sameRun = FSituation && FMachine == &machine && FSerial == machine.Serial &&
                         FTableVersion == machine.TableVersion && machine.TableVersion >= 0 &&
                         TestRecordsEqual(FTest, shown.Test());
    if (sameRun) return false;
    // The machine object may be new: the situation is bound to it again before anything reads its old one.
    if (!FSituation) {
        FSituation = TSituatsioon::Create(machine);
    } else if (FMachine != &machine || FSerial != machine.Serial) {
        FSituation->Init(machine);
    }
    FSituation->LoadTest(shown.Test());
    FMachine = &machine;
    FSerial = machine.Serial;
    FTableVersion = machine.TableVersion;
    FTest = shown.Test();
    FEnd.reset();
    return true;
}

std::int32_t TRunReplay::EndMoment() {
    if (!FEnd) FEnd = RunEnd(*FSituation);
    return *FEnd;
}

void TRunReplay::Release() {
    FSituation.reset();
    FMachine = nullptr;
    FEnd.reset();
}

}  // namespace lindar
