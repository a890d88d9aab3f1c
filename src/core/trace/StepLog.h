// The step log of a run: one record per step made, read from a situation by re-running it, and its CSV.
//
// The CSV text (UTF-8, CR LF line ends, fields quoted as RFC 4180 asks where they hold a comma or a quote):
//
//   | column  | content                                                                   |
//   |---------|---------------------------------------------------------------------------|
//   | aeg     | the time moment the step leads to: 1 for the first step                   |
//   | seisund | the state the step is made in, after the state letter ("q3")              |
//   | sümbol  | the character of the symbol read                                          |
//   | käsk    | the command carried out: symbol written, next state, move ("1 q0 R")      |
//   | pea     | the head place the symbol was read from and written to (signed)           |
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/execution/Situatsioon.h"
#include "core/machine/Masin.h"

namespace lindar {

// One step of a run.
struct StepRecord {
    std::int32_t Time = 0;    // the time moment after the step
    std::int16_t State = 0;   // the state before the step, 1 to 999
    std::uint8_t Symbol = 0;  // the symbol read
    std::int32_t Head = 0;    // the cell read and written
    Command Cmd;              // the machine's command carried out
};

// The time moment at which a run on the situation's machine and test ends: the passive state, a cell
// without a full command, the head off a one-way tape or the time limit. Leaves the situation there.
std::int32_t RunEnd(TSituatsioon& situation);

// The steps that lead from time moment `from` (>= 0) to at most `from` + count, fewer where the run ends
// first. Re-runs the situation from the start when it stands beyond `from`; leaves it after the last step.
std::vector<StepRecord> RecordSteps(TSituatsioon& situation, std::int32_t from, std::int32_t count);

// The last `limit` (>= 1) steps of the run to its end (RunEnd), or all of them when it is shorter.
std::vector<StepRecord> RecordLastSteps(TSituatsioon& situation, std::int32_t limit);

// The texts of one record in the machine's characters (code page 1257): the state after the state
// letter, the symbol read, and the command as "1 q0 R".
std::string StepStateText(const TMasin& machine, const StepRecord& step);
std::string StepSymbolText(const TMasin& machine, const StepRecord& step);
std::string StepCommandText(const TMasin& machine, const StepRecord& step);

// The CSV text of the steps (table above), with its header line.
std::string StepLogCsv(const TMasin& machine, const std::vector<StepRecord>& steps);

}  // namespace lindar
