// A temporary folder for one test, removed with everything in it at the end.
#pragma once

#include <string>

namespace lindar {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return FPath; }
    // Path of a file inside the folder.
    std::string File(const std::string& name) const { return FPath + "/" + name; }
    // Writes bytes to a file inside the folder and returns its path.
    std::string Write(const std::string& name, const std::string& bytes) const;

private:
    std::string FPath;
};

// The path of a fixture file in testdata/.
std::string TestData(const std::string& relative);

}  // namespace lindar
