// One achievement: authored names, icons and targets, and the level reached. The targets are the
// achievement's ladder: the goals count levels on them and nowhere else.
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
    std::vector<std::string> threshold;  // decimal texts; entry k is the target of level k, entry 0 "0"
};

}  // namespace tenfold
