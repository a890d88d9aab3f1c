// Where Lindar.ini is kept: beside the program when that folder can be written, otherwise in the user's
// configuration folder, $XDG_CONFIG_HOME/lindar (by default ~/.config/lindar). The file is read from the
// chosen place at start-up and written (or deleted) there at the end.
#pragma once

#include <string>

#include "core/settings/Seaded.h"

namespace lindar {

struct TSettingsPlace {
    std::string Path;         // the file read at start-up and written at the end
    std::string ProgramPath;  // the program folder's Lindar.ini
    std::string UserPath;     // the user folder's Lindar.ini; empty when the environment names no home
};

// The user's folder of Lindar's settings from the values of XDG_CONFIG_HOME and HOME (either may be null):
// XDG_CONFIG_HOME + "/lindar" when it is an absolute path, else HOME + "/.config/lindar" when HOME is
// absolute, else empty.
std::string UserSettingsDirectory(const char* xdgConfigHome, const char* home);

// Whether a file can be made in the folder; tried with a temporary file, so that modes, read-only mounts
// and access lists all count as they would for the real file.
bool FolderWritable(const std::string& dir);

// The place for a program folder (ending with '/') and a user folder from UserSettingsDirectory: the
// program folder when it can be written or when there is no user folder, otherwise the user folder.
TSettingsPlace FindSettingsPlace(const std::string& programDir, const std::string& userDir);

// The place for the program folder and the environment's user folder.
TSettingsPlace FindSettingsPlace(const std::string& programDir);

// At the end of a run: SaveOrDeleteSettings at the place's Path, making the user folder (mode 0700) when
// the file goes there. When the file cannot be written, shows one warning naming where it was tried and
// why, and returns false.
bool StoreSettings(const TSettingsPlace& place, const TSeaded& settings);

}  // namespace lindar
