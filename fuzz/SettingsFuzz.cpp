// Fuzz target: the settings reader takes any bytes, and what it accepted survives writing and reading back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "core/settings/Seaded.h"

// Parses the input into one settings object, turns that into text, parses the text into a second
// object and aborts through Require when a compared field differs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lindar;
    TSeaded first;
    ApplySettingsText(std::string_view(reinterpret_cast<const char*>(data), size), first);
    // Starts as fresh as the first did, so a changed setting that the written text drops shows up
    // as a difference.
    TSeaded second;
    ApplySettingsText(SettingsText(first), second);
    // The recent list is held only to not growing; its entries are not compared.
    Require(first.Colours == second.Colours && first.BandOrder == second.BandOrder &&
            first.DefaultTaskType == second.DefaultTaskType && first.DefaultLetters == second.DefaultLetters &&
            first.DefaultTimeLimit == second.DefaultTimeLimit && first.FontName == second.FontName &&
            first.FontSize == second.FontSize && first.FontStyle == second.FontStyle && first.Backup == second.Backup &&
            first.Maximized == second.Maximized && second.RecentMachines.Count() <= first.RecentMachines.Count());
    (void)SavedPlacement(second, 1280, 1024);
    return 0;
}
