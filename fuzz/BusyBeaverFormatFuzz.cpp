// Fuzz target: the busy-beaver text reader takes any bytes and gives either a machine or problems; a
// machine it gives is written back without refusal, and that text reads back as the same table.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ExchangeFuzzSupport.h"
#include "core/exchange/BusyBeaverFormat.h"

namespace {

bool SameCells(const lindar::TMasin& a, const lindar::TMasin& b) {
    if (a.BlankAlphabet != b.BlankAlphabet) return false;
    for (int r = 1; r <= lindar::kMaxRow; ++r) {
        for (int c = 1; c <= a.SymbolCount(); ++c) {
            if (!(a.Cells[c][r] == b.Cells[c][r])) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lindar;
    static AbortingMessages noMessages;
    static ScopedServices services({&noMessages, nullptr, nullptr, nullptr});

    const ImportResult first = ReadBusyBeaverText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<std::string> text = RequireSoundImport(first, BusyBeaverText);
    if (!text) return 0;
    const TMasin& m = *first.Machine;
    Require(m.SymbolCount() >= 1 && m.SymbolCount() <= kBusyBeaverMaxSymbols);
    Require(m.LastUsedRow <= kBusyBeaverMaxStates);

    const ImportResult second = ReadBusyBeaverText(*text);
    Require(second.Machine != nullptr && SameCells(m, *second.Machine));
    Require(BusyBeaverText(*second.Machine).Text == *text);
    return 0;
}
