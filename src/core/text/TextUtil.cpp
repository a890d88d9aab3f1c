// Small text helpers shared by the model.
#include "core/text/TextUtil.h"

#include "core/text/Cp1257.h"

namespace lindar {

bool IsLetter(char c) {
    // Upper-casing first lets one set of tests serve both cases: š is 0xF0, becomes 0xD0 and
    // matches.
    const auto u = static_cast<unsigned char>(UpperCase(c));
    // Ä Š Õ Ö Ü Ž in code page 1257.
    return (u >= 'A' && u <= 'Z') || u == 0xC4 || u == 0xD0 || u == 0xD5 || u == 0xD6 || u == 0xDC || u == 0xDE;
}

std::string TrimBlanks(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    // For a text of blanks only, begin has reached end, so the result is empty.
    return std::string(text.substr(begin, end - begin));
}

std::string RemoveBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (!IsBlank(c)) out += c;
    }
    return out;
}

std::string FileNamePart(std::string_view path) {
    const auto slash = path.rfind('/');
    // For "dir/" the substring starts at the very end of the path, which substr allows, and is
    // empty.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// substr clamps the length, so a shorter text comes back whole.
std::string CutTo(std::string_view text, std::size_t capacity) { return std::string(text.substr(0, capacity)); }

std::string CutTrimmed(std::string_view text, std::size_t capacity) {
    // The first trim keeps leading blanks from using up the capacity.
    return TrimBlanks(CutTo(TrimBlanks(text), capacity));
}

}  // namespace lindar
