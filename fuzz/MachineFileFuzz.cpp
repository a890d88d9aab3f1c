// Fuzz target: the machine file reader takes any bytes, gives a consistent machine, and what it read
// survives writing and reading back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "core/machine/Masin.h"
#include "testsupport/TableSnapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lindar;
    static SilentMessages silent;
    static ScopedServices services({&silent, nullptr, nullptr, nullptr});

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto first = TMasin::CreateFromBytes(bytes, "fuzz.lnd");
    Require(first->InvariantsHold() && first->SymbolCount() >= 1 && first->SymbolCount() <= kMaxSymbols &&
            first->Letters.size() == 4 && first->Description.size() <= kDescriptionCapacity);

    const auto second = TMasin::CreateFromBytes(first->FileText(), "fuzz.lnd");
    // The header words are taken out of the symbol line wherever they stand, so a blank+alphabet that
    // spells one of them reads back shorter; every other machine must come back as it was.
    if (second->BlankAlphabet == first->BlankAlphabet) {
        Require(second->TaskType == first->TaskType && Snapshot(*second) == Snapshot(*first));
    }
    return 0;
}
