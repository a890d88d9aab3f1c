// What lindar-run checks in a file before a reader sees it: that it can be a machine file or a test
// set at all, and which of the two it looks like.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lindar {

// ORDER INPUTKIND: the words of KindName.
enum class InputKind {
    Machine,  // a machine file (.lnd)
    TestSet,  // a test-set file (.tes)
    Unknown,  // neither of them, as far as its first lines tell
};

// "masinafail" or "testihulk".
const char* KindName(InputKind kind);

// Which kind of file the bytes look like: a machine file has its symbol header line ("Seisund ...")
// among its first lines; a test set has a task type name on its second line and only test-text
// symbols on its third.
InputKind GuessKind(std::string_view bytes);

// Why the bytes cannot be a file of the kind expected, in Estonian, or nothing: an empty file, one
// with NUL bytes, one in UTF-8 (the files are code page 1257), a single line, or a file of the other
// kind. The readers stay tolerant of everything else.
std::optional<std::string> InputFault(std::string_view bytes, InputKind expected);

}  // namespace lindar
