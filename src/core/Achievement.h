// One achievement: authored names, icons and shown targets, and the level reached.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tenfold {

struct Achievement {
    std::string name;
    std::vector<std::string> names;  // per level
    std::vector<std::string> icons;  // per level
    std::uint64_t lvlNow = 0;
    std::uint64_t lvlMax = 0;
    std::vector<std::string> threshold;  // decimal texts; entry k is the target of level k
};

}  // namespace tenfold
