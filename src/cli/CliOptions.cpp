// Option helpers of the lindar-run commands.
#include "cli/CliOptions.h"

#include "cli/CliSupport.h"

namespace lindar {

CLI::Option* AddFlag(CLI::App& command, const std::string& names, bool& target, const std::string& description) {
    // CLI11 takes a repeated flag silently; RunLindarRun refuses any option counted twice.
    return command.add_flag(names, target, description)->disable_flag_override();
}

CLI::Validator WholeNumber(std::int64_t min, std::int64_t max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            if (ParseInteger(text, min, max)) return {};
            return "on lubatud täisarv " + std::to_string(min) + " kuni " + std::to_string(max) + ", mitte '" + text +
                   "'";
        },
        "");
}

}  // namespace lindar
