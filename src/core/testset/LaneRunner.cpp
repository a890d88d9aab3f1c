// The lanes: load a test into each free lane, step the busy ones together, report those whose run ended.
#include "core/testset/LaneRunner.h"

#include <algorithm>
#include <cassert>

namespace lindar {

TLaneRunner::TLaneRunner(int lanes) : FLaneCount(std::clamp(lanes, 1, TSituatsioon::kMaxLanes)) {}

TLaneRunner::~TLaneRunner() = default;

void TLaneRunner::Run(std::span<const TestRecord> tests,
                      const std::function<void(std::size_t, const TSituatsioon&)>& done) {
    assert(FMachine);
    while (FLanes.size() < std::min(static_cast<std::size_t>(FLaneCount), tests.size())) {
        FLanes.push_back(TSituatsioon::Create(*FMachine, tests.front()));
        // Every run ends with a comment, also one that ends at time moment 0.
        FLanes.back()->SetQuietAtStart(false);
    }
    std::vector<TSituatsioon*> busy;
    std::vector<std::size_t> testOf(FLanes.size());  // by lane
    std::vector<std::size_t> free;
    for (std::size_t k = FLanes.size(); k-- > 0;) free.push_back(k);
    const auto laneOf = [&](const TSituatsioon* s) {
        return static_cast<std::size_t>(
            std::find_if(FLanes.begin(), FLanes.end(), [s](const auto& lane) { return lane.get() == s; }) -
            FLanes.begin());
    };
    // A run that can step no further gets the report a blind run gives there.
    const auto finish = [&](std::size_t k) {
        FLanes[k]->RunBlind();
        done(testOf[k], *FLanes[k]);
        free.push_back(k);
    };
    std::size_t next = 0;
    while (next < tests.size() || !busy.empty()) {
        while (!free.empty() && next < tests.size()) {
            const std::size_t k = free.back();
            free.pop_back();
            testOf[k] = next;
            FLanes[k]->Init(*FMachine, tests[next++]);
            if (FLanes[k]->CanStep(kMaxTimeLimit)) {
                busy.push_back(FLanes[k].get());
            } else {
                finish(k);
            }
        }
        if (busy.empty()) continue;
        TSituatsioon::StepTogether(busy.data(), static_cast<int>(busy.size()));
        for (TSituatsioon* s : busy) {
            if (!s->CanStep(kMaxTimeLimit)) finish(laneOf(s));
        }
        std::erase_if(busy, [](TSituatsioon* s) { return !s->CanStep(kMaxTimeLimit); });
    }
}

}  // namespace lindar
