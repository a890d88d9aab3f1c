// The step log CSV and the space-time PNG of a headless run.
#include "cli/RunPictures.h"

#include <cerrno>
#include <ostream>

#include "cli/Drawing.h"
#include "core/platform/FileIO.h"
#include "core/trace/StepLog.h"

namespace lindar {
namespace {

bool WriteOutput(const std::string& path, const std::string& bytes, std::ostream& err) {
    errno = 0;
    if (WriteFileAtomically(path, bytes)) return true;
    err << "lindar-run: " << path << ": ei saa kirjutada: " << FileErrorReason(errno) << '\n';
    return false;
}

}  // namespace

bool WriteRunPictures(TSituatsioon& situation, const RunPictureOptions& options, std::ostream& err) {
    // Before any file is written, so that a missing module leaves every file as it was.
    const DrawingModule* drawing = nullptr;
    if (options.spaceTimePath && (drawing = LoadDrawingModule(err)) == nullptr) return false;
    if (options.tracePath) {
        const std::string csv = StepLogCsv(situation.Machine(), RecordLastSteps(situation, options.traceLimit));
        if (!WriteOutput(*options.tracePath, csv, err)) return false;
    }
    if (options.spaceTimePath) {
        const SpaceTimePicture picture = TakeSpaceTime(situation, options.rows);
        const auto png = drawing->EncodePng({picture.Columns, picture.Rows(), SpaceTimePixels(picture)});
        if (!png) {
            err << "lindar-run: " << *options.spaceTimePath << ": PNG-pilti ei õnnestunud koostada\n";
            return false;
        }
        if (!WriteOutput(*options.spaceTimePath, *png, err)) return false;
    }
    return true;
}

}  // namespace lindar
