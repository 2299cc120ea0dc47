// An artifact: authored data and its level.
#pragma once

#include <cstdint>
#include <string>

namespace tenfold {

struct Artifact {
    std::string name;
    std::string bonus;
    std::string nameId;
    std::string bonusId;
    std::string icon;
    std::int32_t id = 0;
    std::uint64_t lvlNow = 0;
    std::uint64_t lvlMax = 0;
    bool isPurchase = false;
    std::uint64_t price = 0;
};

}  // namespace tenfold
