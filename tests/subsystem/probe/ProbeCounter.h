// A throwaway subsystem's one manager: a count the save keeps.
#pragma once

#include <cstdint>

#include "platform/Component.h"

namespace tenfold {

struct ProbeSettings {
    std::int32_t start = 0;  // the count of a new game (probe.json)
};

class ProbeCounter : public Component {
public:
    std::int32_t count = 0;
};

}  // namespace tenfold
