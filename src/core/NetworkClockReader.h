// The network clock as the subsystems below persistence read it. Persistence serves it from the
// game's network clock when the game is wired; until the time service has answered, and in a world
// without a network clock, there is no moment and rules that need one do nothing.
#pragma once

#include <functional>
#include <optional>

#include "platform/DateTime.h"
#include "platform/Runtime.h"

namespace tenfold {

struct NetworkClockReader {
    std::function<std::optional<DateTime>()> now;
};

inline std::optional<DateTime> networkMoment(Runtime& rt) {
    const NetworkClockReader& reader = rt.statics<NetworkClockReader>();
    return reader.now ? reader.now() : std::nullopt;
}

}  // namespace tenfold
