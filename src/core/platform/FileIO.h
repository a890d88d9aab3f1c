// Whole-file reading, the safe save that every writer of the model uses, and backup copies.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace lindar {

// The bytes of a file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// errno value of a save refused because the target is a folder, a FIFO, a device or a socket.
inline constexpr int kErrNotRegularFile = 100000;

// Saves `bytes` at `path` so that the name holds the old or the new file at every moment, also when the
// program is killed or the disk is full:
// - a symlink is followed to its final target, which is written and the link kept;
// - a target that exists and is not a regular file is refused (errno kErrNotRegularFile);
// - the bytes go to a temporary file in the target's folder, named ".NAME.lindar-PID-XXXXXX", which is
//   flushed, given the target's mode (and owner, where permitted; a new file gets 0666 less the umask)
//   and renamed over the target; then the folder is flushed;
// - temporary files of the same target left by killed saves (their process is gone) are removed.
// Returns false on any failure (its temporary file is removed then, the target is untouched) and leaves
// errno describing it. Written through FileWriteHooks for tests.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Makes `backup` hold the file now at `path` (through a symlink, its target) without taking the name away:
// a hard link where the file system allows one, otherwise a copy. Never replaces an existing `backup`;
// returns false (errno set) when it exists or nothing could be made.
bool MakeBackupCopy(const std::string& path, const std::string& backup);

// The reason of a failed file operation in Estonian (UTF-8), e.g. ENOSPC "Kettal pole ruumi"; the
// system's own text for an errno the table does not hold.
std::string FileErrorReason(int error);

// Calls onLine for each line of text, split at CR LF, LF alone or CR alone; a final line without an
// ending counts, an empty text has no lines. An onLine that returns bool ends the walk by returning false.
template <typename F>
void ForEachLine(std::string_view text, F&& onLine) {
    const auto call = [&onLine](std::string_view line) {
        if constexpr (std::is_same_v<std::invoke_result_t<F&, std::string_view>, bool>) {
            return onLine(line);
        } else {
            onLine(line);
            return true;
        }
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (!call(text.substr(start, i - start))) return;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) call(text.substr(start));
}

// Test seam: makes WriteFileAtomically fail after writing this many bytes (negative: never), or fail
// at the rename, or makes MakeBackupCopy copy instead of linking. Reset to the defaults by the tests
// that set it.
struct FileWriteHooks {
    long FailAfterBytes = -1;
    bool FailRename = false;
    bool NoHardLinks = false;
};
FileWriteHooks& WriteHooks();

}  // namespace lindar
