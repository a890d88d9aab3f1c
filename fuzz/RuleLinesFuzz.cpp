// Fuzz target: the rule-line reader takes any bytes and gives either a machine or problems; a machine it
// gives is written back without refusal, and those rules read back as the same table, its rows and
// symbols matched up by their names and characters (reading numbers them in order of appearance).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ExchangeFuzzSupport.h"
#include "core/exchange/RuleLines.h"
#include "core/text/Cp1257.h"

namespace {

using lindar::Require;

// b's column of a's column: the same character, the blank for the blank; 0 when b lacks it.
int ColumnIn(const lindar::TMasin& a, int column, const lindar::TMasin& b) {
    if (column == 1) return 1;
    const std::size_t at = b.BlankAlphabet.find(a.SymbolChars[column], 1);
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Every full command of a stands in b at its matched place, and b has no others.
void RequireSameTable(const lindar::TMasin& a, const std::vector<std::string>& names, const lindar::TMasin& b) {
    std::map<std::string, int> rowOf;
    for (int r = 1; r <= b.LastUsedRow; ++r) rowOf[b.Comments[r]] = r;
    const auto matched = [&](int row) {
        const auto it = rowOf.find(lindar::Utf8ToCp1257(names[row]));
        return it == rowOf.end() ? 0 : it->second;
    };
    int commands = 0;
    for (int r = 1; r < static_cast<int>(names.size()); ++r) {
        const int br = matched(r);
        for (int c = 1; c <= a.SymbolCount(); ++c) {
            const lindar::Command& cmd = a.Cells[c][r];
            Require(cmd.IsFull() || cmd.IsEmpty());
            if (!cmd.IsFull()) continue;
            ++commands;
            const int bc = ColumnIn(a, c, b);
            Require(br > 0 && bc > 0);
            const lindar::Command& other = b.Cells[bc][br];
            Require(other.Move == cmd.Move && other.Symbol == ColumnIn(a, cmd.Symbol, b));
            Require(other.NextState == (cmd.NextState == lindar::kPassiveState ? 0 : matched(cmd.NextState)));
        }
    }
    Require(b.CommandCount == commands);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lindar;
    static AbortingMessages noMessages;
    static ScopedServices services({&noMessages, nullptr, nullptr, nullptr});

    const ImportResult first = ReadRuleLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<std::string> text = RequireSoundImport(first, RuleLinesText);
    if (!text) return 0;
    const TMasin& m = *first.Machine;
    Require(m.BlankAlphabet[0] == '_' && m.SymbolCount() <= kMaxSymbols);

    const ImportResult second = ReadRuleLines(*text);
    Require(second.Machine != nullptr);
    RequireSameTable(m, RuleLinesStateNames(m), *second.Machine);
    return 0;
}
