// Every artifact's name and bonus, named by its keys in artifacts.json, reads in both languages.
#include <gtest/gtest.h>

#include "localization/LocalizationTable.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

TEST(ArtifactTexts, EveryNameAndBonusHasBothLanguages) {
    const GameContent& content = testsupport::authoredContent();
    const auto& entries = content.find<LocalizationTable>()->entries;
    for (const Artifact& a : content.artifacts)
        for (const std::string& key : {a.nameId, a.bonusId}) {
            const auto it = entries.find(key);
            ASSERT_NE(it, entries.end()) << key;
            ASSERT_GE(it->second.size(), 2u) << key;
            EXPECT_EQ(it->second[0].find("{"), std::string::npos) << key;
            EXPECT_FALSE(it->second[1].empty()) << key;
        }
}

}  // namespace
}  // namespace tenfold::testing
