// The checks of input files before they are read as machines or test sets.
#include "cli/InputCheck.h"

#include <algorithm>
#include <vector>

#include "core/machine/Masin.h"
#include "core/platform/FileIO.h"
#include "core/testset/TooTestidel.h"
#include "core/text/Cp1257.h"
#include "core/text/TextUtil.h"

namespace lindar {
namespace {

// The first five lines that hold more than blanks, without their blanks: what a kind is told by.
std::vector<std::string> FirstNonBlankLines(std::string_view bytes) {
    std::vector<std::string> lines;
    ForEachLine(bytes, [&](std::string_view line) {
        std::string text = RemoveBlanks(line.substr(0, kShortStringCapacity));
        if (!text.empty()) lines.push_back(std::move(text));
        return lines.size() < 5;
    });
    return lines;
}

InputKind KindOfLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line.starts_with("Seisund")) return InputKind::Machine;
    }
    if (lines.size() >= 3 && FindTaskTypeName(lines[1]) >= 0 &&
        lines[2].find_first_not_of(kTestTextAlphabet) == std::string::npos) {
        return InputKind::TestSet;
    }
    return InputKind::Unknown;
}

// UTF-8 with at least one byte above ASCII: code page 1257 text almost never is, as its letters stand
// alone between ASCII bytes.
bool IsUtf8Text(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return true;
    const bool ascii =
        std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return !ascii && IsValidUtf8(bytes);
}

}  // namespace

const char* KindName(InputKind kind) {
    // ORDER INPUTKIND
    static const char* const kNames[] = {"masinafail", "testihulk", "tundmatu fail"};
    return kNames[static_cast<int>(kind)];
}

InputKind GuessKind(std::string_view bytes) { return KindOfLines(FirstNonBlankLines(bytes)); }

std::optional<std::string> InputFault(std::string_view bytes, InputKind expected) {
    if (bytes.find_first_not_of(" \t\r\n") == std::string_view::npos) return "fail on tühi";
    if (bytes.find('\0') != std::string_view::npos) return "ei ole tekstifail (selles on NUL-baite)";
    if (IsUtf8Text(bytes)) {
        return std::string("fail on UTF-8 kodeeringus; ") + KindName(expected) +
               " peab olema koodilehel 1257 (Windows-1257), nagu Lindar selle salvestab";
    }
    const std::vector<std::string> lines = FirstNonBlankLines(bytes);
    if (lines.size() < 2) return std::string("failis on ainult üks rida; see ei ole ") + KindName(expected);
    const InputKind kind = KindOfLines(lines);
    if (kind != InputKind::Unknown && kind != expected) {
        return std::string("see on ") + KindName(kind) + ", mitte " + KindName(expected);
    }
    return std::nullopt;
}

}  // namespace lindar
