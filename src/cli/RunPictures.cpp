// The step log CSV and the space-time PNG of a headless run.
#include "cli/RunPictures.h"

#include <cerrno>
#include <ostream>

#include "cli/PngImage.h"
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
    if (options.tracePath) {
        const std::string csv = StepLogCsv(situation.Machine(), RecordLastSteps(situation, options.traceLimit));
        if (!WriteOutput(*options.tracePath, csv, err)) return false;
    }
    if (options.spaceTimePath) {
        const SpaceTimePicture picture = TakeSpaceTime(situation, options.rows);
        const auto png = EncodePng({picture.Columns, picture.Rows(), SpaceTimePixels(picture)});
        if (!png) {
            err << "lindar-run: " << *options.spaceTimePath << ": PNG-pilti ei õnnestunud koostada\n";
            return false;
        }
        if (!WriteOutput(*options.spaceTimePath, *png, err)) return false;
    }
    return true;
}

}  // namespace lindar
