// Runs one machine on many tests on the calling thread, several runs at once in lanes.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/execution/Situatsioon.h"

namespace lindar {

class TMasin;

// Each lane is a situation of its own; the lanes' runs are stepped round-robin, so that their chains
// of dependent loads overlap in the processor, and a lane takes the next test as soon as its run ends.
// A run ends as the test-set runner's does (every stop rule of the interpreter, at the latest at the
// test's time limit) with the same verdict, comment and time moment; only the stop text's
// circumstance is that of a blind run.
class TLaneRunner {
public:
    // The lanes unless told otherwise: as many as step one machine's tests fastest on one core.
    static constexpr int kDefaultLanes = 6;
    explicit TLaneRunner(int lanes = kDefaultLanes);
    ~TLaneRunner();
    TLaneRunner(const TLaneRunner&) = delete;
    TLaneRunner& operator=(const TLaneRunner&) = delete;

    // Any thread: binds the lanes to the machine, which must outlive the binding; each lane takes it
    // with the next test it loads.
    void BindToMachine(const TMasin& machine) { FMachine = &machine; }

    // One thread at a time, any thread: runs the bound machine on every test and calls done(i, lane)
    // with the index of the test and the situation that ran it, as soon as that run has ended (so in
    // the order the runs end). Makes as many lanes as there are tests, up to the runner's number, the
    // first time they are needed. Touches nothing process-wide.
    void Run(std::span<const TestRecord> tests,
             const std::function<void(std::size_t test, const TSituatsioon& lane)>& done);

private:
    std::vector<std::unique_ptr<TSituatsioon>> FLanes;
    int FLaneCount;
    const TMasin* FMachine = nullptr;
};

}  // namespace lindar
