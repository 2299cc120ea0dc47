// The order the subsystems run in is part of what the game stores and shows: the save text and
// `inspect` list the sections in it, the managers are created and get their frames in it, the
// content's faults are found in it. It comes from the build (src/CMakeLists.txt); this pins it.
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/SaveCatalog.h"
#include "scenes/GameModules.h"
#include "support/GameFixture.h"

namespace tenfold::testing {
namespace {

// Collects the names of the modules, save sections and managers in the order the game holds them
// and compares each list whole with the expected one, then does the same for the window and tap
// area paths. Modules and sections give their own names, while managers are known by their C++
// type, which typeName turns into readable text. Because whole vectors are compared, an added,
// removed, renamed or swapped entry fails, and a deliberate change has to be made in the list here
// as well.
std::string typeName(const Component& c) {
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, and the caller must free
    // it. typeid on the reference gives the type of the actual object, not Component.
    char* name = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    // Falls back to the raw type name when demangling fails. The text is copied into out before
    // the buffer is freed, and free accepts the null pointer a failure leaves.
    std::string out = status == 0 && name ? name : typeid(c).name();
    std::free(name);
    return out;
}

TEST(ModuleOrder, SubsystemsSectionsAndManagersKeepTheirOrder) {
    std::vector<std::string> modules;
    // The module list is read without a running game; the sections and managers below need the
    // world.
    for (const GameModule* m : gameModules()) modules.push_back(m->name());
    testsupport::GameWorld world;
    std::vector<std::string> sections;
    for (const auto& s : world.rt.statics<SaveCatalog>().sections()) sections.push_back(s->name());
    std::vector<std::string> managers;
    // The managers are components of one object, the one that holds GameInfo, so their order on it
    // is the order compared.
    for (const auto& c : world.info->object().components()) managers.push_back(typeName(*c));
    EXPECT_EQ(modules, (std::vector<std::string>{"core", "localization", "combat", "goals", "rewards",
                                                 "persistence", "heroes", "ui", "skills", "artifacts", "boss",
                                                 "training", "navigation", "online", "admin", "safekeeping",
                                                 "bonuses", "comfort", "shop"}));
    // This order needs its own list, as it cannot be read off the modules: "heroes" stands before
    // "localization" here and after it above.
    EXPECT_EQ(sections,
              (std::vector<std::string>{
                  "purse",       "heroes",       "artifacts", "elevations", "localization", "fight",
                  "entityDrops", "achievements", "quests",    "questBoard", "vip",          "offers",
                  "session",     "hiring",       "altar",     "skills",     "artifactDraw", "boss",
                  "sound",       "startup",      "online",    "dailyGift",  "dailyRewards", "comfort",
                  "videos",      "purchases",    "grants"}));
    // Full names with their namespace, so moving a class to another namespace fails as a rename
    // does. BoostRecount lives in an unnamed namespace, which the demangler spells out as
    // "(anonymous namespace)".
    EXPECT_EQ(managers, (std::vector<std::string>{"tenfold::GameInfo",
                                                  "tenfold::LocalizationManager",
                                                  "tenfold::Damage",
                                                  "tenfold::Drop",
                                                  "tenfold::DropPopup",
                                                  "tenfold::ProgressInfo",
                                                  "tenfold::QuestsLog",
                                                  "tenfold::Quests",
                                                  "tenfold::VipSystem",
                                                  "tenfold::Bonuses",
                                                  "tenfold::Sales",
                                                  "tenfold::Save",
                                                  "tenfold::LittleHeroChest",
                                                  "tenfold::RarityRewardServer",
                                                  "tenfold::BossKeeper",
                                                  "tenfold::PlayService",
                                                  "tenfold::CloudSaveManager",
                                                  "tenfold::BackupKeeper",
                                                  "tenfold::VipMonthWatch",
                                                  "tenfold::(anonymous namespace)::BoostRecount",
                                                  "tenfold::PurchaseSource"}));
}

// The windows `state` names and the tap areas come from the subsystems that show them, in their order.
TEST(ModuleOrder, TheSubsystemsDeclareTheirWindowsAndTapAreas) {
    // No world is opened in this test: the landmarks are paths compared as text, and their order
    // counts.
    const SceneLandmarks& l = sceneLandmarks();
    EXPECT_EQ(l.windows,
              (std::vector<std::string>{
                  "Canvas/Fight/ElevationInfo", "Canvas/Fight/ElevationInfo2", "Canvas/OfflinePanel",
                  "Canvas/WaitScreen", "Canvas/RarityReward/Window", "Canvas/UpdateWindow",
                  "Canvas/NoInternetWindow", "Canvas/BossReward", "Canvas/Events/EventRules"}));
    // Kept apart from the windows above, for this is a parent object with panels beneath it, such
    // as Canvas/Panels/Gifts.
    EXPECT_EQ(l.windowLists, std::vector<std::string>{"Canvas/Panels"});
    // The fight screen and the boss arena each bring their own area, the fight's first.
    EXPECT_EQ(l.tapAreas,
              (std::vector<std::string>{"Canvas/Fight/TapArea", "Canvas/BossRoom/Arena/TapArea"}));
}

}  // namespace
}  // namespace tenfold::testing
