// A private re-run of the run that another situation shows, for the views of a whole run: its own
// situation, bound to the same machine and loaded with the same test, so that reading the run from its
// start to its end never moves the situation being followed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "core/execution/Situatsioon.h"

namespace lindar {

class TRunReplay {
public:
    TRunReplay();
    ~TRunReplay();
    TRunReplay(const TRunReplay&) = delete;
    TRunReplay& operator=(const TRunReplay&) = delete;

    // Takes on the followed situation's machine, the machine's current table and its test: makes the
    // private situation on first use and reloads it when any of them changed since the last call. True
    // when it did, that is, when what was read from the run before no longer holds.
    bool Follow(const TSituatsioon& shown);

    // The private situation; only after Follow. Callers may run it anywhere.
    TSituatsioon& Situation() { return *FSituation; }

    // The time moment at which the run ends (RunEnd), computed once per run followed.
    std::int32_t EndMoment();

    // Frees the private situation (about 2 MB); the next Follow makes it again.
    void Release();

private:
    std::unique_ptr<TSituatsioon> FSituation;
    const TMasin* FMachine = nullptr;
    std::int32_t FSerial = 0;
    std::int32_t FTableVersion = 0;
    TestRecord FTest;
    std::optional<std::int32_t> FEnd;
};

}  // namespace lindar
