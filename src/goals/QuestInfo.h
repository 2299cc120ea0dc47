// One authored quest record: which action counter it follows, its targets and rewards per tier,
// and the progress last read from the counter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tenfold {

struct QuestInfo {
    std::string name;
    std::string description;
    std::string nameId;         // the translation key of the name
    std::string descriptionId;  // the translation key of the description
    std::string icon;
    std::int32_t id = 0;        // the action counter it follows (an index of QuestsLog)
    std::int32_t typeHave = 0;  // authored, read by nothing
    std::vector<std::int32_t> need;
    std::int32_t typeNow = 0;  // the tier in force: an index of `need` and `rewardCount`
    std::int32_t needNow = 0;  // the counter's value at the last refresh
    bool isGold = false;       // the reward is gold, otherwise ore
    std::vector<std::int32_t> rewardCount;

    // Both arrays hold typeNow (the content load makes sure of it).
    std::int32_t target() const { return need[static_cast<std::size_t>(typeNow)]; }
    std::int32_t reward() const { return rewardCount[static_cast<std::size_t>(typeNow)]; }
    bool finished() const { return needNow >= target(); }
};

}  // namespace tenfold
