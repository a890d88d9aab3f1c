// Filling the placeholders of the message table's entries.
#include "core/execution/Tekstid.h"

namespace lindar {

std::string FormatMessage(std::string_view pattern, std::initializer_list<MessageArgument> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // There is no escape for a percent sign: in "%%u" the first one is copied and the "%u"
        // after it still takes an argument, so 5 gives "%5".
        const bool placeholder =
            pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == 'u' || pattern[i + 1] == 's');
        if (!placeholder || next == arguments.end()) {
            out += pattern[i];
            continue;
        }
        if (const auto* number = std::get_if<std::int64_t>(&*next)) {
            out += std::to_string(*number);
        } else {
            out += std::get<std::string>(*next);
        }
        ++next;
        // Steps over the placeholder's letter; the loop's own increment passes the '%'.
        ++i;
    }
    return out;
}

}  // namespace lindar
