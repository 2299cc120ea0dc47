// The safekeeping of the player's save as the player meets it: the banner while progress cannot
// be saved (the game plays on beneath it), the notice when a damaged save was set aside for a
// backup, the backups panel and going back to one, and the backups taken during play.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "devtools/GameState.h"
#include "devtools/ScenarioRunner.h"
#include "localization/LocalizationManager.h"
#include "platform/StoreShelf.h"
#include "platform/widgets/Widgets.h"
#include "safekeeping/BackupKeeper.h"
#include "safekeeping/SaveWarning.h"
#include "scenes/GameSession.h"
#include "support/ChildProcess.h"

namespace tenfold {
namespace {

namespace fs = std::filesystem;
using devtools::ScenarioRunner;
using testsupport::ScratchFolder;

std::unique_ptr<GameSession> openGame(const std::string& profile = {}) {
    SessionOptions o;
    o.profileDir = profile;
    std::string error;
    auto session = GameSession::open(o, error);
    EXPECT_TRUE(session) << error;
    return session;
}

// Plays scenario lines, failing the test at a bad one.
void play(GameSession& session, const std::string& lines) {
    ScenarioRunner runner(session);
    runner.output = [](const std::string&) {};
    std::istringstream in(lines);
    std::string error;
    EXPECT_TRUE(runner.runStream(in, error)) << error;
}

bool shown(Runtime& rt, const std::string& path) {
    const SceneObject* o = rt.find(path);
    return o && o->activeInHierarchy();
}

std::string labelAt(Runtime& rt, const std::string& path) {
    const SceneObject* o = rt.find(path);
    const Label* l = o ? o->getComponent<Label>() : nullptr;
    return l ? l->text : "(no label at " + path + ")";
}

std::size_t logLines(Runtime& rt, const std::string& part) {
    std::size_t n = 0;
    for (const auto& l : rt.log().lines()) n += l.find(part) != std::string::npos;
    return n;
}

constexpr const char* kBanner = "Canvas/Safekeeping/SaveWarning";
constexpr const char* kNotice = "Canvas/Safekeeping/RestoreNotice";

TEST(SaveWarning, ShowsWhileTheStoreFailsAndNamesWhyWhileTheGamePlaysOn) {
    auto session = openGame();
    Runtime& rt = session->runtime();
    play(*session, "{\"wait\": 2}\n");
    auto& store = dynamic_cast<MemoryPrefStore&>(rt.prefs());
    store.failCommits(true);
    play(*session, "{\"set\": {\"purse\": {\"gold\": \"999999\"}}}\n{\"wait\": 12}\n");

    EXPECT_TRUE(shown(rt, kBanner));
    EXPECT_EQ(labelAt(rt, std::string(kBanner) + "/Reason"),
              LocalizationManager::GetTranslate(rt, "Save_Reason_DiskFull"));
    // Each save tries once more; the frames between do not hammer the store nor fill the log.
    EXPECT_GE(rt.prefs().failedCommits(), 2u);
    EXPECT_LE(rt.prefs().failedCommits(), 4u);
    EXPECT_EQ(logLines(rt, "cannot be saved") + logLines(rt, "commits fail"), 1u);
    // The banner takes no taps: the enemy beneath it still takes them.
    const std::string hpBefore = devtools::stateToJson(rt)["fight"]["enemyHPNow"];
    play(*session, "{\"tap\": 3}\n");
    EXPECT_NE(devtools::stateToJson(rt)["fight"]["enemyHPNow"], hpBefore);
    EXPECT_EQ(devtools::stateToJson(rt)["store"]["saving"], "disk full");

    store.failCommits(false);
    play(*session, "{\"wait\": 6}\n");
    EXPECT_FALSE(shown(rt, kBanner));
    EXPECT_FALSE(rt.prefs().failing());
    EXPECT_FALSE(rt.prefs().hasPendingChanges());  // everything held while it failed went in
    EXPECT_EQ(logLines(rt, "saved again"), 1u);
}

TEST(SaveWarning, EachKindOfFaultHasItsOwnWordsInBothLanguages) {
    auto session = openGame();
    Runtime& rt = session->runtime();
    for (StoreProblem p : {StoreProblem::DiskFull, StoreProblem::ReadOnly, StoreProblem::Busy,
                           StoreProblem::Damaged, StoreProblem::Unopenable, StoreProblem::Io})
        for (int language : {0, 1}) {
            const std::string text =
                LocalizationManager::GetTranslate(rt, SaveWarning::ReasonKey(p), language);
            EXPECT_NE(text, SaveWarning::ReasonKey(p)) << "no text for " << problemName(p);
        }
}

// A profile with a few backups of a game at the given levels, one start each, and its store then
// holding the last level.
void playLevels(const std::string& profile, std::initializer_list<int> levels) {
    for (int lvl : levels) {
        auto session = openGame(profile);
        play(*session, "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": " + std::to_string(lvl) +
                           ", \"lvlMax\": " + std::to_string(lvl) + "}}}\n{\"wait\": 6}\n");
        session->quit();  // the save of this run becomes a backup
    }
}

TEST(RestoreNotice, ADamagedSaveStartsFromItsNewestBackupAndThePlayerIsTold) {
    ScratchFolder profile("notice");
    playLevels(profile.path, {57});
    const std::string store = profile.path + "/tenfold.db";
    fs::resize_file(store, fs::file_size(store) - 3000);

    auto session = openGame(profile.path);
    Runtime& rt = session->runtime();
    ASSERT_TRUE(session->recovery().happened);
    play(*session, "{\"wait\": 2}\n");
    EXPECT_EQ(devtools::stateToJson(rt)["fight"]["lvl"], 57);
    EXPECT_TRUE(shown(rt, kNotice));
    EXPECT_EQ(labelAt(rt, std::string(kNotice) + "/Title"),
              LocalizationManager::GetTranslate(rt, "Restore_Damaged_Title"));
    const auto& restored = *session->recovery().restored;
    EXPECT_NE(labelAt(rt, std::string(kNotice) + "/Text").find(restored.moment->toStoredText().substr(0, 16)),
              std::string::npos);
    const auto state = devtools::stateToJson(rt)["store"];
    EXPECT_EQ(state["recovered"]["reason"], "damaged");
    EXPECT_EQ(state["recovered"]["backup"], restored.name);
    EXPECT_TRUE(fs::exists(session->recovery().keptAs));
    play(*session, "{\"press\": \"Canvas/Safekeeping/RestoreNotice/Ok\"}\n");
    EXPECT_FALSE(shown(rt, kNotice));
}

TEST(SavesPanel, ListsTheBackupsWithTheirLevelsAndGoesBackToTheChosenOne) {
    ScratchFolder profile("saves");
    playLevels(profile.path, {20, 30, 40});
    auto session = openGame(profile.path);
    play(*session, "{\"wait\": 2}\n");
    session->runtime().find("Canvas/Panels/Saves")->setActive(true);
    Runtime& rt = session->runtime();
    const std::string panel = "Canvas/Panels/Saves";
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(shown(rt, panel + "/Row" + std::to_string(row)));
        EXPECT_EQ(labelAt(rt, panel + "/Row" + std::to_string(row) + "/Level"),
                  "Level " + std::to_string(40 - 10 * row));
    }
    EXPECT_FALSE(shown(rt, panel + "/Row3"));
    EXPECT_FALSE(shown(rt, panel + "/Empty"));

    play(*session, "{\"press\": \"Canvas/Panels/Saves/Row2/Restore\"}\n{\"wait\": 2}\n");
    Runtime& now = session->runtime();
    EXPECT_EQ(devtools::stateToJson(now)["fight"]["lvl"], 20);
    EXPECT_TRUE(shown(now, kNotice));
    EXPECT_EQ(labelAt(now, std::string(kNotice) + "/Title"),
              LocalizationManager::GetTranslate(now, "Restore_Chosen_Title"));
    // The game left is itself a backup now, so going back can be undone.
    now.find("Canvas/Panels/Saves")->setActive(true);
    play(*session, "{\"wait\": 0.1}\n");
    EXPECT_EQ(labelAt(now, panel + "/Row0/Level"), "Level 40");
}

// The quit before a restore keeps the game being left as a backup; with all five places taken it
// must push out another one than the backup the player chose.
TEST(SavesPanel, TheOldestOfFiveBackupsCanBeChosenWhileTheGameLeftIsKept) {
    ScratchFolder profile("saves-full");
    playLevels(profile.path, {20, 30, 40, 50, 60});
    auto session = openGame(profile.path);
    play(*session, "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": 70, \"lvlMax\": 70}}}\n{\"wait\": 6}\n");
    session->runtime().find("Canvas/Panels/Saves")->setActive(true);
    play(*session, "{\"wait\": 0.1}\n");
    const std::string panel = "Canvas/Panels/Saves";
    ASSERT_EQ(labelAt(session->runtime(), panel + "/Row4/Level"), "Level 20");

    play(*session, "{\"press\": \"Canvas/Panels/Saves/Row4/Restore\"}\n{\"wait\": 2}\n");
    Runtime& now = session->runtime();
    EXPECT_EQ(devtools::stateToJson(now)["fight"]["lvl"], 20);
    EXPECT_EQ(labelAt(now, std::string(kNotice) + "/Title"),
              LocalizationManager::GetTranslate(now, "Restore_Chosen_Title"));
    now.find("Canvas/Panels/Saves")->setActive(true);
    play(*session, "{\"wait\": 0.1}\n");
    EXPECT_EQ(labelAt(now, panel + "/Row0/Level"), "Level 70");
}

// A platform that keeps the store elsewhere than in a profile folder, as the browser does: the
// entries and the backups live in memory here, each backup a whole copy of what was committed.
using Entries = std::map<std::string, PrefValue>;

class StoreElsewhere : public PrefStore {
public:
    StoreElsewhere(Entries& kept, bool writes) : kept_(kept), writes_(writes) {
        for (const auto& [key, value] : kept) loadEntry(key, value);
    }

protected:
    bool persist(const PrefChanges& changes) override {
        if (!writes_) return false;
        if (changes.clearedAll) kept_.clear();
        for (const auto& [key, value] : changes.keys)
            if (value)
                kept_[key] = *value;
            else
                kept_.erase(key);
        return true;
    }

private:
    Entries& kept_;
    bool writes_;
};

struct ShelfElsewhere {
    Entries entries;
    std::vector<Entries> backups;  // oldest first
    std::vector<Entries> aside;

    SessionOptions options(std::shared_ptr<ShelfElsewhere> self) {
        SessionOptions o;
        o.openStore = [self](std::string&, StoreRecovery&) -> std::unique_ptr<PrefStore> {
            return std::make_unique<StoreElsewhere>(self->entries, true);
        };
        o.takeStoreBackup = [self](PrefStore&, std::string&) {
            self->backups.push_back(self->entries);
            return true;
        };
        o.listStoreBackups = [self](bool) {
            std::vector<BackupInfo> list;
            for (std::size_t i = self->backups.size(); i-- > 0;) {
                BackupInfo b;
                b.sequence = i + 1;
                b.path = "elsewhere:" + std::to_string(i + 1);
                b.name = "backup " + std::to_string(i + 1);
                b.moment = DateTime::fromCivilOrZero(2026, 12, 23, 20, static_cast<int>(i));
                list.push_back(b);
            }
            return list;
        };
        o.openStoreBackup = [self](const BackupInfo& b) -> std::unique_ptr<PrefStore> {
            return std::make_unique<StoreElsewhere>(self->backups.at(b.sequence - 1), false);
        };
        o.restoreStoreBackup = [self](const BackupInfo& b, StoreRecovery& r, std::string&) {
            self->aside.push_back(self->entries);
            self->entries = self->backups.at(b.sequence - 1);
            r.happened = r.chosenByPlayer = true;
            r.restored = b;
            return true;
        };
        return o;
    }
};

TEST(SavesPanel, AStoreKeptElsewhereListsItsBackupsAndGoesBackToTheChosenOne) {
    auto shelf = std::make_shared<ShelfElsewhere>();
    std::string error;
    auto session = GameSession::open(shelf->options(shelf), error);
    ASSERT_TRUE(session) << error;
    for (int lvl : {20, 30, 40}) {
        play(*session, "{\"wait\": 2}\n{\"set\": {\"fight\": {\"lvl\": " + std::to_string(lvl) +
                           ", \"lvlMax\": " + std::to_string(lvl) + "}}}\n{\"wait\": 6}\n");
        ASSERT_TRUE(session->restart(error)) << error;  // the save of this run becomes a backup
    }
    ASSERT_EQ(shelf->backups.size(), 3u);
    play(*session, "{\"wait\": 2}\n");
    Runtime& rt = session->runtime();
    const std::string panel = "Canvas/Panels/Saves";
    rt.find(panel)->setActive(true);
    play(*session, "{\"wait\": 0.1}\n");
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(labelAt(rt, panel + "/Row" + std::to_string(row) + "/Level"),
                  "Level " + std::to_string(40 - 10 * row));
    EXPECT_EQ(labelAt(rt, panel + "/Row0/Moment"), "2026-12-23 20:02");
    EXPECT_FALSE(shown(rt, panel + "/Row3"));
    EXPECT_FALSE(shown(rt, panel + "/Empty"));
    EXPECT_EQ(devtools::stateToJson(rt)["store"]["backups"], 3);

    play(*session, "{\"press\": \"Canvas/Panels/Saves/Row2/Restore\"}\n{\"wait\": 2}\n");
    Runtime& now = session->runtime();
    EXPECT_EQ(devtools::stateToJson(now)["fight"]["lvl"], 20);
    EXPECT_TRUE(shown(now, kNotice));
    EXPECT_EQ(labelAt(now, std::string(kNotice) + "/Title"),
              LocalizationManager::GetTranslate(now, "Restore_Chosen_Title"));
    EXPECT_EQ(shelf->aside.size(), 1u) << "what the store held is set aside";
    // The game left became a backup too, so going back can be undone.
    now.find(panel)->setActive(true);
    play(*session, "{\"wait\": 0.1}\n");
    EXPECT_EQ(labelAt(now, panel + "/Row0/Level"), "Level 40");
    // A backup that is not listed is refused and the game goes on.
    EXPECT_FALSE(session->restoreBackup("elsewhere:99", error));
    EXPECT_TRUE(session->hasRuntime());
}

TEST(SavesPanel, TheSettingsOpenIt) {
    ScratchFolder profile("settings");
    playLevels(profile.path, {30});
    auto session = openGame(profile.path);
    play(*session, "{\"wait\": 2}\n");
    session->runtime().find("Canvas/Panels/Settings")->setActive(true);
    play(*session, "{\"press\": \"Canvas/Panels/Settings/Resets/Backups\"}\n{\"wait\": 0.1}\n");
    Runtime& rt = session->runtime();
    EXPECT_TRUE(shown(rt, "Canvas/Panels/Saves"));
    EXPECT_EQ(labelAt(rt, "Canvas/Panels/Saves/Row0/Level"), "Level 30");
}

TEST(SavesPanel, AGameInMemoryHasNoBackupsAndSaysSo) {
    auto session = openGame();
    Runtime& rt = session->runtime();
    play(*session, "{\"wait\": 1}\n");
    rt.find("Canvas/Panels/Saves")->setActive(true);
    play(*session, "{\"wait\": 0.1}\n");
    EXPECT_FALSE(shown(rt, "Canvas/Panels/Saves/Row0"));
    EXPECT_TRUE(shown(rt, "Canvas/Panels/Saves/Empty"));
    EXPECT_EQ(labelAt(rt, "Canvas/Panels/Saves/Empty"),
              LocalizationManager::GetTranslate(rt, "Saves_InMemory"));
}

// The tests' games run on a stepped clock: a backup every four hours of the game's time.
TEST(BackupKeeper, TakesABackupEveryFourHoursOfASteppedClockWhenSomethingWasSaved) {
    ScratchFolder profile("keeper");
    auto session = openGame(profile.path);
    Runtime& rt = session->runtime();
    const auto count = [&] { return rt.statics<StoreShelf>().listBackups(false).size(); };
    play(*session, "{\"wait\": 14399, \"fps\": 2}\n");
    EXPECT_EQ(count(), 0u);
    play(*session, "{\"wait\": 2, \"fps\": 2}\n");
    EXPECT_EQ(count(), 1u);
    // With the game's time stopped nothing saves: once what was saved before the stop has its
    // backup, four more hours add none. Playing on adds the next.
    rt.setTimeScale(0);
    play(*session, "{\"wait\": 14400, \"fps\": 2}\n");
    const std::size_t afterStop = count();
    play(*session, "{\"wait\": 14400, \"fps\": 2}\n");
    EXPECT_EQ(count(), afterStop);
    rt.setTimeScale(1);
    play(*session, "{\"wait\": 14400, \"fps\": 2}\n");
    EXPECT_EQ(count(), afterStop + 1);
}

// A day of the driver's play takes six backups, not one every five minutes of it; the newest five
// stay.
TEST(BackupKeeper, ADayOnASteppedClockTakesSixBackups) {
    ScratchFolder profile("keeper-day");
    auto session = openGame(profile.path);
    Runtime& rt = session->runtime();
    play(*session, "{\"wait\": 86460, \"fps\": 2}\n");
    const auto backups = rt.statics<StoreShelf>().listBackups(false);
    ASSERT_EQ(backups.size(), StoreBackups::kKept);
    EXPECT_EQ(backups.front().sequence, 6u);
}

TEST(BackupKeeper, BackupsThatCannotBeWrittenAreToldUntilOneIs) {
    ScratchFolder profile("no-backups");
    // A file where the backups folder would be: no backup can be written there.
    testsupport::writeFile(profile.path + "/backups", "not a folder");
    auto session = openGame(profile.path);
    Runtime& rt = session->runtime();
    play(*session, "{\"wait\": 14401, \"fps\": 2}\n");
    EXPECT_TRUE(shown(rt, kBanner));
    EXPECT_EQ(labelAt(rt, std::string(kBanner) + "/Title"),
              LocalizationManager::GetTranslate(rt, "Backup_Failing_Title"));
    EXPECT_FALSE(rt.prefs().failing());  // the saves themselves reach the disk
    EXPECT_GE(logLines(rt, "backup folder"), 1u);

    fs::remove(profile.path + "/backups");
    play(*session, "{\"wait\": 14400, \"fps\": 2}\n");
    EXPECT_EQ(rt.statics<StoreShelf>().listBackups(false).size(), 1u);
    EXPECT_FALSE(shown(rt, kBanner));
}

TEST(RestoreNotice, AMissingSaveBesideItsBackupsIsRestoredAndThePlayerIsTold) {
    ScratchFolder profile("missing");
    playLevels(profile.path, {57});
    fs::remove(profile.path + "/tenfold.db");
    auto session = openGame(profile.path);
    Runtime& rt = session->runtime();
    play(*session, "{\"wait\": 2}\n");
    EXPECT_EQ(devtools::stateToJson(rt)["fight"]["lvl"], 57);
    EXPECT_TRUE(shown(rt, kNotice));
    EXPECT_EQ(labelAt(rt, std::string(kNotice) + "/Title"),
              LocalizationManager::GetTranslate(rt, "Restore_Missing_Title"));
}

}  // namespace
}  // namespace tenfold
