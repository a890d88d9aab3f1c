// The test set named on the command line.
#include "editor/app/StartFiles.h"

#include <filesystem>

#include "editor/mainwindow/AknaKontroll.h"

namespace lindar {

void OpenTestSetFromCommandLine(TAken& window, const std::string& testSet, bool machineGiven) {
    if (!machineGiven) window.AvaClick();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(testSet, ec);
    window.OpenTestSetPath(ec ? testSet : absolute.lexically_normal().string());
}

}  // namespace lindar
