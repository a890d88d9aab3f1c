// The test set named on the command line.
#include "editor/app/StartFiles.h"

#include <filesystem>

#include "editor/mainwindow/AknaKontroll.h"
#include "editor/mainwindow/FileHandler.h"
#include "editor/mainwindow/TestSetHandler.h"

namespace lindar {

// Settles the machine first, through the open command if none was given, then hands the set's
// normalised absolute path to the test-set handler.
void OpenTestSetFromCommandLine(TAken& window, const std::string& testSet, bool machineGiven) {
    if (!machineGiven) window.Files().AvaClick();
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(testSet, ec);
    // If absolute() fails, the name is passed on as it was given.
    window.TestSets().OpenTestSetPath(ec ? testSet : absolute.lexically_normal().string());
}

}  // namespace lindar
