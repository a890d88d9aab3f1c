// The filling of the message table's "%u" and "%s" placeholders.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/machine/Teated.h"

namespace lindar {

using MessageArgument = std::variant<std::int64_t, std::string>;

// The pattern with each "%u" and "%s" replaced, left to right, by the next argument: a number in decimal
// (with its sign), a text as it stands. Placeholders without an argument are left as they are.
std::string FormatMessage(std::string_view pattern, std::initializer_list<MessageArgument> arguments);

}  // namespace lindar
