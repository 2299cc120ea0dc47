// The cloud record: when the last cloud save succeeded and how many have.
#pragma once

#include <cstdint>

#include "platform/DateTime.h"

namespace tenfold {

struct SaveState {
    DateTime LastSaveTime;
    std::int32_t SaveCount = 0;
    bool operator==(const SaveState&) const = default;
};

}  // namespace tenfold
