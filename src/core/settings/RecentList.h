// The ordered list of recently used file paths behind a recent-files menu.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lindar {

// Paths most recent first, no two equal ignoring letter case, at most Capacity of them.
// Paths are native (UTF-8) byte strings.
class TRecentList {
public:
    static constexpr int MaxCapacity = 16;

    explicit TRecentList(int capacity = 10);

    int Capacity() const { return FCapacity; }
    // Takes k only for 1 <= k <= MaxCapacity (other values are ignored), then drops the oldest paths
    // beyond it.
    void SetCapacity(int k);

    // Removes a path equal to this one ignoring case, then puts this spelling on top; drops the
    // oldest path when the list is over capacity.
    void Add(std::string_view path);
    // Removes the path equal to this one ignoring case, if any.
    void Remove(std::string_view path);

    int Count() const { return static_cast<int>(FPaths.size()); }
    // Path i, 0 being the most recent; 0 <= i < Count().
    const std::string& Get(int i) const { return FPaths[static_cast<std::size_t>(i)]; }
    const std::vector<std::string>& Paths() const { return FPaths; }

private:
    void Trim();

    std::vector<std::string> FPaths;
    int FCapacity;
};

// Whether two paths name the same file when letter case is ignored: code page 1257 case mapping
// for paths the code page can hold, ASCII case mapping for the others.
bool SamePathIgnoringCase(std::string_view a, std::string_view b);

}  // namespace lindar
