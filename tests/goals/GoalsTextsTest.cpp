// The translation keys the quest and achievement records name have their texts in the table.
#include <gtest/gtest.h>

#include "goals/GoalsContent.h"
#include "localization/LocalizationTable.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

TEST(GoalsTexts, EveryKeyOfTheRecordsIsInTheTable) {
    const GameContent& content = testsupport::authoredContent();
    const LocalizationTable& table = *content.find<LocalizationTable>();
    const GoalsContent& goals = *content.find<GoalsContent>();
    std::vector<std::string> keys = goals.achievementDescriptions;
    for (const Achievement& a : content.achievements) keys.insert(keys.end(), a.names.begin(), a.names.end());
    for (const QuestInfo& q : goals.quests) {
        keys.push_back(q.nameId);
        keys.push_back(q.descriptionId);
    }
    for (const std::string& key : keys) EXPECT_TRUE(table.entries.count(key)) << key;
}

}  // namespace
}  // namespace tenfold::testing
