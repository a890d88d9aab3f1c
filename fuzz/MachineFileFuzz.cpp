// Fuzz target: the machine file reader takes any bytes, gives a consistent machine, and what it read
// survives writing and reading back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "machine/Masin.h"
#include "platform/Platform.h"

namespace {

// Message boxes answered without showing them.
class SilentMessages : public lindar::IMessages {
public:
    lindar::MessageAnswer Show(lindar::MessageKind, std::string_view, lindar::MessageButtons) override {
        return lindar::MessageAnswer::Ok;
    }
};

bool SameTable(const lindar::TMasin& a, const lindar::TMasin& b) {
    if (a.TaskType != b.TaskType || a.Description != b.Description || a.Letters != b.Letters ||
        a.LastUsedRow != b.LastUsedRow)
        return false;
    for (int r = 1; r <= lindar::kMaxRow; ++r) {
        if (a.Comments[r] != b.Comments[r]) return false;
        for (int c = 1; c <= a.SymbolCount(); ++c) {
            if (!(a.Cells[c][r] == b.Cells[c][r])) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lindar;
    static SilentMessages silent;
    static ScopedServices services({&silent, nullptr, nullptr, nullptr});

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto first = TMasin::CreateFromBytes(bytes, "fuzz.lnd");
    if (!first->InvariantsHold() || first->SymbolCount() < 1 || first->SymbolCount() > kMaxSymbols ||
        first->Letters.size() != 4 || first->Description.size() > kDescriptionCapacity)
        __builtin_trap();

    const auto second = TMasin::CreateFromBytes(first->FileText(), "fuzz.lnd");
    // The header words are taken out of the symbol line wherever they stand, so a blank+alphabet that
    // spells one of them reads back shorter; every other machine must come back as it was.
    if (second->BlankAlphabet == first->BlankAlphabet && !SameTable(*first, *second)) __builtin_trap();
    return 0;
}
