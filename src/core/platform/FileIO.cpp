// Whole-file reading, the safe save and backup copies.
#include "core/platform/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace lindar {

FileWriteHooks& WriteHooks() {
    static FileWriteHooks hooks;
    return hooks;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return data;
}

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    const long limit = WriteHooks().FailAfterBytes;
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        if (limit >= 0) {
            if (done >= static_cast<std::size_t>(limit)) {
                errno = ENOSPC;
                return false;
            }
            chunk = std::min(chunk, static_cast<std::size_t>(limit) - done);
        }
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path a save writes: `path` itself, or the final target of the symlinks starting there (a relative
// link counts from the folder of the link). Nothing when the links loop.
std::optional<std::string> FinalTarget(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::vector<char> link(static_cast<std::size_t>(std::max<off_t>(st.st_size, 255)) + 1);
        const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return std::nullopt;
        std::string target(link.data(), static_cast<std::size_t>(n));
        path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + "/" + target;
    }
    errno = ELOOP;
    return std::nullopt;
}

// The start of the temporary names of saves of `name`; the writer's process id and a unique part follow.
std::string TempPrefix(const std::string& name) { return "." + name + ".lindar-"; }

// Removes the temporary files of `name` in `folder` whose writer process no longer runs: saves that
// were killed before their rename.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefix = TempPrefix(name);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view entryName = entry->d_name;
        if (entryName.substr(0, prefix.size()) != prefix) continue;
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name + prefix.size(), &end, 10);
        if (end == entry->d_name + prefix.size() || *end != '-' || std::strlen(end + 1) != 6) continue;
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

void SyncFolder(const std::string& folder) {
    // The rename is done; a folder that cannot be flushed (some file systems refuse) does not undo it.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the temporary file the mode and, where permitted, the owner of the file it replaces.
void TakeOverAttributes(int fd, const std::optional<struct stat>& old) {
    if (!old) {
        // mkstemp creates the file as 0600; a new document gets the usual permissions.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        return;
    }
    // Changing the owner needs privileges, changing only the group needs membership; either may be
    // refused, and the file then belongs to the saving user, as any new file would.
    if (::fchown(fd, old->st_uid, old->st_gid) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old->st_gid);
    ::fchmod(fd, old->st_mode & 07777);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::optional<std::string> target = FinalTarget(path);
    if (!target) return false;
    std::optional<struct stat> old;
    struct stat st {};
    if (::stat(target->c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            errno = S_ISDIR(st.st_mode) ? EISDIR : kErrNotRegularFile;
            return false;
        }
        old = st;
    }

    const std::string folder = FolderOf(*target), name = NameOf(*target);
    RemoveStaleTemporaries(folder, name);
    std::string temp = folder + "/" + TempPrefix(name) + std::to_string(::getpid()) + "-XXXXXX";
    std::vector<char> buffer(temp.begin(), temp.end());
    buffer.push_back('\0');
    const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) return false;
    temp.assign(buffer.data());
    TakeOverAttributes(fd, old);

    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && WriteHooks().FailRename) {
        ok = false;
        saved = EACCES;
    }
    if (ok && ::rename(temp.c_str(), target->c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = saved;
        return false;
    }
    SyncFolder(folder);
    return true;
}

bool MakeBackupCopy(const std::string& path, const std::string& backup) {
    if (!WriteHooks().NoHardLinks && ::linkat(AT_FDCWD, path.c_str(), AT_FDCWD, backup.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == EEXIST) return false;
    // A file system without hard links (or a folder that forbids them): copy the bytes into a new file
    // that takes the backup name only if it is free.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const std::optional<std::string> bytes = ReadWholeFile(path);
    if (!bytes) return false;
    const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, *bytes) && ::fsync(fd) == 0;
    const int saved = errno;
    if (::close(fd) != 0) ok = false;
    if (!ok) {
        ::unlink(backup.c_str());
        errno = saved;
    }
    return ok;
}

std::string FileErrorReason(int error) {
    struct Reason {
        int error;
        const char* text;
    };
    // clang-format off
    static const Reason reasons[] = {
        {ENOSPC,             "Kettal pole ruumi"},
        {EDQUOT,             "Kettakvoot on täis"},
        {EACCES,             "Juurdepääs on keelatud"},
        {EPERM,              "Toiming pole lubatud"},
        {EROFS,              "Failisüsteem on kirjutuskaitstud"},
        {ENOENT,             "Faili või kausta pole olemas"},
        {ENOTDIR,            "Tee osa pole kaust"},
        {EISDIR,             "See on kaust"},
        {kErrNotRegularFile, "See pole tavaline fail"},
        {EIO,                "Sisend-väljundviga"},
        {ENAMETOOLONG,       "Failinimi on liiga pikk"},
        {ELOOP,              "Liiga palju sümbolviiteid"},
        {EMFILE,             "Liiga palju avatud faile"},
        {ENFILE,             "Liiga palju avatud faile"},
        {EFBIG,              "Fail on liiga suur"},
        {EXDEV,              "Fail on teisel failisüsteemil"},
        {EBUSY,              "Fail on kasutusel"},
        {ETXTBSY,            "Fail on kasutusel"},
        {EEXIST,             "Fail on juba olemas"},
        {ENOTEMPTY,          "Kaust pole tühi"},
        {ENXIO,              "Seadet pole olemas"},
        {ENODEV,             "Seadet pole olemas"},
        {EPIPE,              "Toru teine ots on suletud"},
        {ENOMEM,             "Mälu ei jätku"},
        {EINVAL,             "Vigane argument"},
        {EAGAIN,             "Ressurss pole ajutiselt saadaval"},
    };
    // clang-format on
    for (const Reason& r : reasons) {
        if (r.error == error) return r.text;
    }
    return std::strerror(error);
}

}  // namespace lindar
