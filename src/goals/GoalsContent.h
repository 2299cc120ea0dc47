// The goals' authored content: the fourteen achievements with their thresholds and the bonus each
// level gives (content/achievements.json), the ten quest records and the board's six card numbers
// (content/quests.json). Read once at start; a fault names the file, the entry and the field.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/GameContent.h"
#include "goals/AchievementBonus.h"
#include "goals/QuestInfo.h"

namespace tenfold {

struct GoalsContent {
    static constexpr std::size_t kQuestRecords = 10;
    static constexpr std::size_t kCards = 6;

    std::vector<AchievementBonus> bonuses;             // per achievement
    std::vector<std::string> achievementDescriptions;  // per achievement: a translation key
    std::vector<QuestInfo> quests;                     // the ten records; the position is the quest type
    std::array<std::int32_t, kCards> cardIds{};

    // Reads both files into the content: the achievement records into content.achievements, the
    // rest as a GoalsContent of its own.
    static void read(const std::string& dir, GameContent& content);
};

}  // namespace tenfold
