// Whole-file reading and the save-by-rename that every writer of the model uses.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lindar {

// The bytes of a file, or nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::string& path);

// Writes `bytes` to a temporary file in the target's folder, flushes it to disk and renames it over
// `path`, so a failure never leaves a truncated target. Returns false on any failure (the temporary
// file is removed then) and leaves errno describing it. Written through FileWriteHooks for tests.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

// Calls onLine for each line of text, split at CR LF, LF alone or CR alone; a final line without an
// ending counts, an empty text has no lines.
template <typename F>
void ForEachLine(std::string_view text, F&& onLine) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            onLine(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < text.size()) onLine(text.substr(start));
}

// Test seam: makes WriteFileAtomically fail after writing this many bytes (negative: never), or fail
// at the rename. Reset to the defaults by the tests that set it.
struct FileWriteHooks {
    long failAfterBytes = -1;
    bool failRename = false;
};
FileWriteHooks& WriteHooks();

}  // namespace lindar
