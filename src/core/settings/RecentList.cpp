// The ordered list of recently used file paths.
#include "core/settings/RecentList.h"

#include <algorithm>

#include "core/text/Cp1257.h"

namespace lindar {
namespace {

// The path in a form where letter case no longer matters. A path with characters the code page
// lacks is folded in ASCII only, so that two different such paths never become equal through '?'.
struct TCaseKey {
    bool inCodePage;
    std::string text;
    bool operator==(const TCaseKey&) const = default;
};

TCaseKey CaseKey(std::string_view path) {
    const std::string cp = Utf8ToCp1257(path);
    if (Cp1257ToUtf8(cp) == path) return {true, LowerCase(cp)};
    std::string key(path);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return {false, key};
}

}  // namespace

bool SamePathIgnoringCase(std::string_view a, std::string_view b) { return CaseKey(a) == CaseKey(b); }

TRecentList::TRecentList(int capacity) : FCapacity(10) { SetCapacity(capacity); }

void TRecentList::SetCapacity(int k) {
    if (k < 1 || k > MaxCapacity) return;
    FCapacity = k;
    Trim();
}

void TRecentList::Add(std::string_view path) {
    Remove(path);
    FPaths.insert(FPaths.begin(), std::string(path));
    Trim();
}

void TRecentList::Remove(std::string_view path) {
    const TCaseKey key = CaseKey(path);
    const auto it = std::find_if(FPaths.begin(), FPaths.end(), [&](const std::string& p) { return CaseKey(p) == key; });
    if (it != FPaths.end()) FPaths.erase(it);
}

void TRecentList::Trim() {
    if (FPaths.size() > static_cast<std::size_t>(FCapacity)) FPaths.resize(static_cast<std::size_t>(FCapacity));
}

}  // namespace lindar
