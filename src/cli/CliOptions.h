// How lindar-run's commands declare their options with CLI11: flags that take no value, whole numbers
// within a range, and the names of the positional files.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>

namespace lindar {

// A flag without a value: "--json=yes" is refused, and so is the flag given twice.
CLI::Option* AddFlag(CLI::App& command, const std::string& names, bool& target, const std::string& description);

// Accepts a whole decimal number from min to max ("-" allowed for a negative min); its refusal names
// the range and the value given.
CLI::Validator WholeNumber(std::int64_t min, std::int64_t max);

}  // namespace lindar
