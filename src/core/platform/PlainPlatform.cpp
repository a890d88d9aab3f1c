// Plain platform services for the headless runner.
#include "core/platform/PlainPlatform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"

namespace lindar {

// Implements the services with nothing but a stream and POSIX calls, so no window system is
// needed. Texts arrive in code page 1257 and are converted to UTF-8 as they are written, titles
// included, while file paths go to the system unchanged. File operations report failure through
// their result, and the directory lookups fall back to a less exact answer.
std::string MessageTitle(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error: return Cp("Viga");
        case MessageKind::Warning: return Cp("Hoiatus");
        case MessageKind::Information: return Cp("Teade");
        case MessageKind::Confirmation: return Cp("Kinnitus");
    }
    return {};
}

MessageAnswer PlainMessages::Show(MessageKind kind, std::string_view text, MessageButtons buttons) {
    std::string shown(text);
    for (char& c : shown) {
        if (c == '\r') c = '\n';
    }
    FOut << Cp1257ToUtf8(MessageTitle(kind)) << ": " << Cp1257ToUtf8(shown) << '\n';
    // Nobody is asked, so the answer follows from the buttons alone and the caller continues at
    // once.
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Yes;
}

void PlainHelp::ShowTopic(std::string_view topic) { std::cerr << "abi: " << Cp1257ToUtf8(topic) << '\n'; }

bool PosixFiles::Exists(const std::string& path) {
    struct stat st {};
    // stat follows symbolic links, so a link whose target is gone counts as not existing, while a
    // directory counts as existing.
    return ::stat(path.c_str(), &st) == 0;
}

bool PosixFiles::CopyNoReplace(const std::string& from, const std::string& to) { return MakeBackupCopy(from, to); }

bool PosixFiles::Delete(const std::string& path) { return ::unlink(path.c_str()) == 0; }

std::string PosixFiles::ExecutableDirectory() {
    std::error_code ec;
    // On Linux this link names the running program; where it cannot be read, the current directory
    // stands in.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? CurrentDirectory() : exe.parent_path().string();
}

std::string PosixFiles::CurrentDirectory() {
    std::error_code ec;
    const auto dir = std::filesystem::current_path(ec);
    return ec ? std::string(".") : dir.string();
}

}  // namespace lindar
