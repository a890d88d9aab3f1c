// Small text helpers shared by the model: letters, blanks, file names, fixed-capacity texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lindar {

// True when the upper-case form of c is A to Z or one of Ä, Š, Õ, Ö, Ü, Ž (code page 1257).
bool IsLetter(char c);

// True for a space or a tab, the blanks that the trimming helpers remove.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without leading and trailing spaces and tabs; CR and LF are kept.
std::string TrimBlanks(std::string_view text);

// The text with every space and tab removed.
std::string RemoveBlanks(std::string_view text);

// The part of a path after its last '/', or the whole path when it has none.
std::string FileNamePart(std::string_view path);

// The text cut to at most `capacity` bytes, as a fixed-capacity short string holds it.
std::string CutTo(std::string_view text, std::size_t capacity);

// The text trimmed, cut to `capacity` and trimmed again: a short string that keeps no blank at either end,
// not even one the cut left, so that writing it to a file and reading it back gives the same text.
std::string CutTrimmed(std::string_view text, std::size_t capacity);

// Assigns text to target, cutting it to capacity.
inline void AssignCut(std::string& target, std::string_view text, std::size_t capacity) {
    target = CutTo(text, capacity);
}

}  // namespace lindar
