// What the fuzz targets share: message services that answer without a window, and a check that stops the
// target in every build.
#pragma once

#include <cstdlib>
#include <string_view>

#include "core/platform/Platform.h"

namespace lindar {

// Answers every message with OK without showing it.
class SilentMessages : public IMessages {
public:
    MessageAnswer Show(MessageKind, std::string_view, MessageButtons) override { return MessageAnswer::Ok; }
};

// For readers that check everything before they build a machine, so that the machine never falls back to
// defaults with a message: any message is a fault.
class AbortingMessages : public IMessages {
public:
    MessageAnswer Show(MessageKind, std::string_view, MessageButtons) override { std::abort(); }
};

// Stops the target when the condition does not hold; unlike assert, also in release builds.
inline void Require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace lindar
