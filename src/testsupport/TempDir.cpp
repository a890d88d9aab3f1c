// Temporary folders for tests.
#include "testsupport/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "TestPaths.h"

namespace lindar {

// Makes a uniquely named folder under the system's temporary directory, writes fixture files into
// it and deletes the whole tree when the object goes.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lindar-test-XXXXXX").string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkdtemp fills in the six X's in place, so it needs a writable, null-terminated buffer.
    name.push_back('\0');
    if (!::mkdtemp(name.data())) throw std::runtime_error("mkdtemp failed");
    FPath = name.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps this destructor from throwing.
    std::filesystem::remove_all(FPath, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = File(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string TestData(const std::string& relative) { return std::string(kTestDataDir) + "/" + relative; }

}  // namespace lindar
