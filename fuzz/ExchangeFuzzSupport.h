// What the fuzz targets of the exchange formats share: the checks every reader's result must pass.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "FuzzSupport.h"
#include "core/exchange/Exchange.h"

namespace lindar {

// A reader gives a machine without problems, or problems (at most kMaxReportedProblems) without a
// machine. Its machine holds together, is of task type 4 with the letters "qLCR" and no half-filled
// command, and `write` takes it without refusal or note. The text written, or nothing when the reader
// refused the bytes.
inline std::optional<std::string> RequireSoundImport(const ImportResult& read, ExportResult (*write)(const TMasin&)) {
    if (!read.Machine) {
        Require(!read.Problems.empty() && read.Problems.size() <= kMaxReportedProblems);
        return std::nullopt;
    }
    Require(read.Problems.empty());
    const TMasin& m = *read.Machine;
    Require(m.InvariantsHold() && m.TaskType == 4 && m.Letters == "qLCR" && m.HalfFilledCount == 0);
    ExportResult written = write(m);
    Require(written.Ok() && written.Notes.empty());
    return std::move(written.Text);
}

}  // namespace lindar
