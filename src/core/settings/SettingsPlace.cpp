// The choice of the settings file's folder and the write at the end of a run.
#include "core/settings/SettingsPlace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "core/platform/FileIO.h"
#include "core/platform/Platform.h"
#include "core/text/Cp1257.h"

namespace lindar {
namespace {

const char kFileName[] = "Lindar.ini";

// An unset variable (null) and an empty one both count as not absolute, since the first character
// of "" is its terminator.
bool Absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// Makes the folder and its missing parents, each new one private to the user as configuration folders are.
bool MakeFolders(const std::filesystem::path& dir) {
    // Grows by one component per step: for /home/u/.config/lindar it is "/", then "/home",
    // "/home/u" and so on, so each parent exists before its child is made.
    std::filesystem::path made;
    for (const auto& part : dir) {
        made /= part;
        // EEXIST is the normal result for the parents already there. After any other failure errno
        // is left for StoreSettings to turn into the warning's reason.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return true;
}

}  // namespace

std::string UserSettingsDirectory(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say.
    if (Absolute(xdgConfigHome)) return std::string(xdgConfigHome) + "/lindar";
    if (Absolute(home)) return std::string(home) + "/.config/lindar";
    return {};
}

bool FolderWritable(const std::string& dir) {
    // mkstemp needs the six X at the end and writes the name it chose over them, so the string
    // must be modifiable, and the unlink below removes that very file.
    std::string probe = dir + "/.Lindar.ini-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

TSettingsPlace FindSettingsPlace(const std::string& programDir, const std::string& userDir) {
    TSettingsPlace place;
    place.ProgramPath = programDir + kFileName;
    if (!userDir.empty()) place.UserPath = userDir + "/" + kFileName;
    // With no user folder the test stops at its first half and no temporary file is tried.
    place.Path = place.UserPath.empty() || FolderWritable(programDir) ? place.ProgramPath : place.UserPath;
    return place;
}

TSettingsPlace FindSettingsPlace(const std::string& programDir) {
    return FindSettingsPlace(programDir, UserSettingsDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

bool StoreSettings(const TSettingsPlace& place, const TSeaded& settings) {
    const bool inUserFolder = place.Path != place.ProgramPath;
    // Cleared so that a failure that sets no errno is not explained by an error left from earlier
    // calls.
    errno = 0;
    // The user folder is made only when there is something to save: with SaveSettings off, a run
    // leaves no empty folder behind.
    const bool folderMade =
        !settings.SaveSettings || !inUserFolder || MakeFolders(std::filesystem::path(place.Path).parent_path());
    if (folderMade && SaveOrDeleteSettings(place.Path, settings)) return true;
    // Taken before the path and message work below, which may change errno.
    const std::string reason = Utf8ToCp1257(FileErrorReason(errno));
    const std::string programDir = std::filesystem::path(place.ProgramPath).parent_path().string();
    ShowMessage(
        MessageKind::Warning,
        inUserFolder
            ? Cp("Parameetreid ei saanud salvestada: programmi kausta\r") + Utf8ToCp1257(programDir) +
                  Cp("\rei saa kirjutada ega faili\r") + Utf8ToCp1257(place.Path) + "\r(" + reason + ")."
            : Cp("Parameetreid ei saanud salvestada faili\r") + Utf8ToCp1257(place.Path) + "\r(" + reason + ").");
    return false;
}

}  // namespace lindar
