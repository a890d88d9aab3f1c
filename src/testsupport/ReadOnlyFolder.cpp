// Read-only folders for tests, on the raw capability calls of Linux.
#include "testsupport/ReadOnlyFolder.h"

#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace lindar {
namespace {

__user_cap_header_struct ThisThread() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }

// A test that went on with the capabilities unchanged would see a writable folder and mislead.
void Require(bool done, const char* what) {
    if (done) return;
    std::perror(what);
    std::abort();
}

}  // namespace

ReadOnlyFolder::ReadOnlyFolder(std::string path) : FPath(std::move(path)) {
    auto header = ThisThread();
    Require(::syscall(SYS_capget, &header, FSaved) == 0, "capget");
    __user_cap_data_struct dropped[_LINUX_CAPABILITY_U32S_3];
    std::memcpy(dropped, FSaved, sizeof dropped);
    dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    Require(::syscall(SYS_capset, &header, dropped) == 0, "capset");
    Require(::chmod(FPath.c_str(), 0555) == 0, "chmod");
}

ReadOnlyFolder::~ReadOnlyFolder() {
    auto header = ThisThread();
    ::syscall(SYS_capset, &header, FSaved);
    ::chmod(FPath.c_str(), 0755);
}

}  // namespace lindar
