#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>

#include "core/SafePrefs.h"
#include "platform/SqlitePrefStore.h"
#include "platform/StoreBackups.h"
#include "support/CatalogValues.h"
#include "support/GameFixture.h"
#include "support/Soak.h"

namespace tenfold {
namespace {

using testsupport::GameSetup;
using testsupport::GameWorld;

constexpr std::size_t kSavedShardHero = 13;  // the first hero of the roster obtained from shards

std::unique_ptr<MemoryPrefStore> storeWith(const std::function<void(PrefStore&)>& fill) {
    auto store = std::make_unique<MemoryPrefStore>();
    fill(*store);
    return store;
}

std::unique_ptr<GameWorld> worldOn(std::unique_ptr<PrefStore> store) {
    GameSetup setup;
    setup.store = std::move(store);
    return std::make_unique<GameWorld>(std::move(setup));
}

// ---------------------------------------------------------------------------------------------
// Load

TEST(SaveLoad, FirstStartOnAnEmptyStoreIsANewGame) {
    GameWorld g;
    g.save->LoadGame();
    const Money& m = g.info->money;
    EXPECT_EQ(static_cast<BigNum>(m.silver), 10);
    EXPECT_EQ(static_cast<BigNum>(m.ether), 100);
    for (const BigNum v : {m.gold, m.ore, m.entitie, m.entities, m.entitiesInactive}) EXPECT_EQ(v, 0);
    EXPECT_EQ(g.hero(0).lvlNow, 1);
    for (std::size_t slot = 1; slot < g.info->Heroes.size(); ++slot) {
        const Hero& h = g.hero(slot);
        EXPECT_EQ(h.lvlNow, 0) << slot;
        EXPECT_EQ(h.rarity, 0) << slot;
        EXPECT_FALSE(h.isDead) << slot;
        EXPECT_EQ(h.deadCallDown, 0) << slot;
        EXPECT_EQ(h.lvlMax, 600) << slot;  // the cap follows the loaded rarity
    }
    EXPECT_EQ(g.fight().lvl, 1);
    EXPECT_EQ(g.fight().lvlMax, 1);
    EXPECT_EQ(g.fight().lvlMob, 1);
    EXPECT_EQ(g.save->timeInSeconds, 0);
    EXPECT_EQ(g.store().getInt("isLoad"), 1);
}

TEST(SaveLoad, EverySavedFieldComesBackAtTheNextStart) {
    GameWorld g;
    g.setCurrency(&Money::gold, BigNum::parse("123456789012345678901234567890").value());
    g.setCurrency(&Money::ore, 7);
    g.setCurrency(&Money::silver, 99);
    g.setCurrency(&Money::entitie, 3);
    g.setCurrency(&Money::ether, 0);
    g.setCurrency(&Money::entities, 12);
    g.setCurrency(&Money::entitiesInactive, 5);
    g.hero(0).lvlNow = 40;
    g.hero(1).lvlNow = 150;
    g.hero(1).rarity = 15;
    g.hero(2).isDead = true;
    g.hero(2).deadCallDown = 5000;
    g.hero(3).isBoughtDonate = true;
    g.hero(kSavedShardHero).isBought = true;
    g.hero(kSavedShardHero).priceShardsHave = 9;
    g.artifact(4).lvlNow = 18446744073709551615ull;
    g.artifact(14).lvlNow = 1;
    g.fight() = {57, 80, 7};
    for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i)
        g.progress->counter(i) = BigNum(1000 + i);
    g.progress->Achievements[13].lvlNow = 4;
    g.vip->vipLvl = 3;
    g.vip->etherConverted = BigNum::parse("98765432109876543210").value();
    g.info->elevations = 6;
    g.info->elevationsInfo = 4;
    g.save->SaveGame();

    auto next = g.reopen();
    next->save->LoadGame();
    const Money& m = next->info->money;
    EXPECT_EQ(static_cast<BigNum>(m.gold).toString(), "123456789012345678901234567890");
    EXPECT_EQ(static_cast<BigNum>(m.ore), 7);
    EXPECT_EQ(static_cast<BigNum>(m.silver), 99);
    EXPECT_EQ(static_cast<BigNum>(m.entitie), 3);
    EXPECT_EQ(static_cast<BigNum>(m.ether), 0);  // a stored 0 is not the new-game 100
    EXPECT_EQ(static_cast<BigNum>(m.entities), 12);
    EXPECT_EQ(static_cast<BigNum>(m.entitiesInactive), 5);
    EXPECT_EQ(next->hero(0).lvlNow, 40);
    EXPECT_EQ(next->hero(1).lvlNow, 150);
    EXPECT_EQ(next->hero(1).rarity, 15);
    EXPECT_EQ(next->hero(1).lvlMax, 4000);
    EXPECT_TRUE(next->hero(2).isDead);
    EXPECT_EQ(next->hero(2).deadCallDown, 5000);
    EXPECT_TRUE(next->hero(3).isBoughtDonate);
    EXPECT_TRUE(next->hero(kSavedShardHero).isBought);
    EXPECT_EQ(next->hero(kSavedShardHero).priceShardsHave, 9);
    EXPECT_EQ(next->artifact(4).lvlNow, 18446744073709551615ull);
    EXPECT_EQ(next->artifact(14).lvlNow, 1u);
    EXPECT_EQ(next->artifact(0).lvlNow, 0u);
    EXPECT_EQ(next->fight().lvl, 57);
    EXPECT_EQ(next->fight().lvlMax, 80);
    EXPECT_EQ(next->fight().lvlMob, 7);
    for (std::size_t i = 0; i < ProgressInfo::kCounterKeys.size(); ++i)
        EXPECT_EQ(next->progress->counter(i), BigNum(1000 + i)) << ProgressInfo::kCounterKeys[i];
    EXPECT_EQ(next->progress->Achievements[13].lvlNow, 4u);
    EXPECT_EQ(next->vip->vipLvl, 3);
    EXPECT_EQ(next->vip->etherConverted.toString(), "98765432109876543210");
    EXPECT_EQ(next->info->elevations, 6);
    EXPECT_EQ(next->info->elevationsInfo, 4);
}

TEST(SaveLoad, StoreKeysFollowTheCatalogue) {
    GameContent content = testsupport::authoredContent();
    content.roster[2].id = 77;  // per-hero keys end in the id, not the roster slot
    GameSetup setup;
    setup.content = &content;
    GameWorld g(std::move(setup));
    g.setCurrency(&Money::silver, 12345);
    g.hero(2).lvlNow = 5;
    g.hero(kSavedShardHero).isBought = false;
    g.hero(kSavedShardHero).priceShardsHave = 4;
    g.progress->Achievements[3].lvlNow = 2;
    g.save->SaveGame();
    const PrefStore& s = g.store();

    EXPECT_EQ(s.getInt("lvlNow77"), 5);
    EXPECT_FALSE(s.hasKey("lvlNow2"));
    // A sharded hero not yet crafted keeps its shards; a hero without shards has neither key.
    const std::string shardId = std::to_string(g.hero(kSavedShardHero).id);
    EXPECT_EQ(s.getInt("isBought" + shardId, -1), 0);
    EXPECT_EQ(s.getInt("shards" + shardId), 4);
    EXPECT_FALSE(s.hasKey("isBought1"));
    EXPECT_FALSE(s.hasKey("shards1"));
    EXPECT_EQ(s.getString("artifact0"), "0");
    EXPECT_EQ(s.getString("achievement3"), "2");
    EXPECT_EQ(s.getString("demonEvent"), "0");
    EXPECT_EQ(s.getString("ExitTime"), g.rt.deviceClock().now().toStoredText());
    EXPECT_FALSE(s.hasKey("isLoad"));  // written by the load only
    // Currencies only through the guarded storage, read back with the game's own pair, which is
    // also what a runtime holds before content sets one.
    EXPECT_FALSE(s.hasKey("silver"));
    EXPECT_EQ(SafePrefs(const_cast<PrefStore&>(s), GuardSettings::kDefault).GetBigInt("silver"), 12345);
    EXPECT_EQ(GuardSettings().salt, GuardSettings::kDefault.salt);
    EXPECT_EQ(GuardSettings().multiplier, GuardSettings::kDefault.multiplier);
}

TEST(SaveLoad, AnEmptyPurseWritesNothing) {
    GameWorld g;
    g.hero(1).lvlNow = 30;
    g.save->SaveGame();
    EXPECT_EQ(g.store().size(), 0u);
    EXPECT_EQ(g.sales->checks, 0);

    g.setCurrency(&Money::entitiesInactive, 1);  // any one currency above 0 is enough
    g.save->SaveGame();
    EXPECT_EQ(g.store().getInt("lvlNow1"), 30);
    EXPECT_EQ(g.sales->checks, 1);
}

TEST(SaveLoad, BestLevelEverSavedOnlyRises) {
    GameWorld g;
    g.setCurrency(&Money::silver, 10);
    g.fight() = {50, 50, 1};
    g.save->SaveGame();
    g.fight() = {3, 20, 1};
    g.save->SaveGame();
    EXPECT_EQ(g.store().getInt("lvlMaxHave"), 50);
    EXPECT_EQ(g.store().getInt("lvlMax"), 20);
}

TEST(SaveLoad, OlderStoreWithPlainCurrenciesIsReadOnceThenGuarded) {
    auto g = worldOn(storeWith([](PrefStore& s) {
        s.setString("gold", "500");
        s.setString("silver", "77");
        s.setString("ore", "not a number");
        s.setInt("lvl", 12);
    }));
    g->setCurrency(&Money::ore, 4);
    g->setCurrency(&Money::ether, 9);
    g->save->LoadGame();
    EXPECT_EQ(static_cast<BigNum>(g->info->money.gold), 500);
    EXPECT_EQ(static_cast<BigNum>(g->info->money.silver), 77);
    EXPECT_EQ(static_cast<BigNum>(g->info->money.ore), 4);    // unreadable: the purse keeps its amount
    EXPECT_EQ(static_cast<BigNum>(g->info->money.ether), 9);  // missing: the same
    EXPECT_EQ(g->fight().lvl, 12);
    EXPECT_EQ(g->store().getInt("isLoad"), 1);

    g->setCurrency(&Money::gold, 650);  // the old plain texts stay in the store, unread from now on
    auto next = g->reopen();
    next->save->LoadGame();
    EXPECT_EQ(static_cast<BigNum>(next->info->money.gold), 650);
    EXPECT_EQ(next->store().getString("gold"), "500");
}

TEST(SaveLoad, DamagedEntriesCountAsMissing) {
    GameWorld writer;
    writer.setCurrency(&Money::silver, 5000);
    writer.setCurrency(&Money::ether, 300);
    writer.save->SaveGame();
    auto store = std::make_unique<MemoryPrefStore>();
    store->copyFrom(writer.store());
    // The silver pair no longer matches its companion; ether is left intact.
    store->setString(SafePrefs::StringHash("silver"),
                     "1" + store->getString(SafePrefs::StringHash("silver")));
    store->setString("artifact2", "12x");
    store->setString("artifact3", "-1");
    store->setInt("artifact4", 5);                             // an int where a text belongs
    store->setString("achievement1", "99999999999999999999");  // beyond 64 bits
    store->setString("demonSlayer", "1e5");
    store->setString("EtherConverted", "");
    store->setString("ExitTime", "yesterday");
    store->setInt("lvl", -4);
    store->setInt("lvlMax", 2000000000);
    store->setInt("lvlMob", 11);
    store->setInt("lvlNow3", 2147483647);
    store->setInt("lvlNow4", -7);

    auto g = worldOn(std::move(store));
    g->artifact(2).lvlNow = 6;
    g->save->LoadGame();
    EXPECT_EQ(static_cast<BigNum>(g->info->money.silver), 10);  // as a new game has it
    EXPECT_EQ(static_cast<BigNum>(g->info->money.ether), 300);
    EXPECT_EQ(g->hero(3).lvlNow, 0);  // a level no hero can reach reads as missing
    EXPECT_EQ(g->hero(4).lvlNow, 0);
    EXPECT_EQ(g->artifact(2).lvlNow, 0u);
    EXPECT_EQ(g->artifact(3).lvlNow, 0u);
    EXPECT_EQ(g->artifact(4).lvlNow, 0u);
    EXPECT_EQ(g->progress->Achievements[1].lvlNow, 0u);
    EXPECT_EQ(g->progress->demonSlayer, 0);
    EXPECT_EQ(g->vip->etherConverted, 0);
    EXPECT_EQ(g->save->timeInSeconds, 0);
    EXPECT_EQ(g->fight().lvl, 1);
    EXPECT_EQ(g->fight().lvlMax, 1);
    EXPECT_EQ(g->fight().lvlMob, 1);
}

// ---------------------------------------------------------------------------------------------
// Time away and death cooldowns

TEST(SaveLoad, TimeAwayRunsDownDeathCooldownsBeforeTheOneDayCap) {
    struct Case {
        std::int64_t away;
        bool dead;
        std::int32_t left;
        std::int32_t offlineSeconds;
    } cases[] = {
        {200, true, 100, 200},
        {300, true, 0, 300},  // exactly run down: still dead until its row revives it
        {301, false, 0, 301},
        {3 * 86400, false, 0, 86400},
        {-3600, true, 3900, -3600},  // the device clock went back: the cooldown grows
    };
    for (const Case& c : cases) {
        GameWorld g;
        g.setCurrency(&Money::silver, 10);
        g.hero(4).lvlNow = 10;
        g.hero(4).isDead = true;
        g.hero(4).deadCallDown = 300;
        g.save->SaveGame();
        auto next = g.reopen(TimeSpan::seconds(c.away));
        next->save->LoadGame();
        EXPECT_EQ(next->hero(4).isDead, c.dead) << c.away << " s away";
        EXPECT_EQ(next->hero(4).deadCallDown, c.left) << c.away << " s away";
        EXPECT_EQ(next->save->timeInSeconds, c.offlineSeconds) << c.away << " s away";
    }
}

TEST(SaveLoad, FractionsOfASecondAwayAreDropped) {
    GameWorld g;
    g.setCurrency(&Money::silver, 10);
    g.save->SaveGame();
    auto next = g.reopen(TimeSpan::fromSeconds(59.9));
    next->save->LoadGame();
    EXPECT_EQ(next->save->timeInSeconds, 59);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

TEST(SaveLifecycle, StartUpLoadsRecountsAndTurnsTheTimeAwayIntoProgress) {
    GameWorld first;
    first.setCurrency(&Money::silver, 10);
    first.hero(1).lvlNow = 50;
    first.save->SaveGame();
    auto g = first.reopen(TimeSpan::seconds(600));
    int reports = 0;
    g->save->onOfflineReport = [&](const OfflineReport& r) {
        ++reports;
        EXPECT_GT(r.kills, 0);
    };

    g->rt.frame(1.0 / 60);
    EXPECT_EQ(g->rt.screen().sleepTimeout, Screen::Sleep::NeverSleep);
    g->rt.runFor(0.9);
    EXPECT_EQ(g->hero(1).lvlNow, 0);  // nothing loaded before 1 s
    g->rt.runFor(0.2);
    EXPECT_EQ(g->hero(1).lvlNow, 50);
    EXPECT_EQ(g->damageValues().DPS, 0);  // the recount waits another half second
    g->rt.runFor(0.5);
    EXPECT_GT(g->damageValues().DPS, 0);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(g->save->offline.ready);
    EXPECT_EQ(g->save->offline.seconds, 601);  // 600 s away plus the second before the load
    EXPECT_GT(g->fight().lvl, 1);
    EXPECT_EQ(g->store().getInt("lvl"), g->fight().lvl);  // saved at once
}

TEST(SaveLifecycle, SavesEveryFiveSecondsAndOnQuit) {
    GameWorld g;
    g.setCurrency(&Money::silver, 10);
    auto savedAt = [](int second) {
        return (testsupport::defaultLocalStart() + TimeSpan::seconds(second)).toStoredText();
    };
    g.rt.runFor(4.9);
    EXPECT_EQ(g.store().getString("ExitTime"), savedAt(1));  // the offline progress at 1.5 s
    g.rt.runFor(0.2);
    EXPECT_EQ(g.store().getString("ExitTime"), savedAt(5));
    g.rt.runFor(5.0);
    EXPECT_EQ(g.store().getString("ExitTime"), savedAt(10));

    g.hero(5).lvlNow = 33;
    g.rt.sendQuit();
    EXPECT_EQ(g.store().getInt("lvlNow5"), 33);
    EXPECT_FALSE(g.store().hasPendingChanges());  // the quit commits what it saved
}

TEST(SaveLifecycle, PauseQuitsTheGameOnlyWhilePausingIsAllowed) {
    GameWorld g;
    g.save->canPaused = false;
    g.rt.sendPause(true);
    EXPECT_FALSE(g.rt.app().quitRequested());
    g.save->canPaused = true;
    g.rt.sendPause(false);
    EXPECT_FALSE(g.rt.app().quitRequested());
    g.rt.sendPause(true);
    EXPECT_TRUE(g.rt.app().quitRequested());
}

TEST(SaveLifecycle, AsksTheGameTimeServiceOnceWhenCreated) {
    auto http = std::make_unique<FakeHttpClient>();
    FakeHttpClient& fake = *http;
    fake.answer("/time/time.php", "2024-05-01-23-59-58");
    GameSetup setup;
    setup.http = std::move(http);
    setup.gameTimeUrl = "https://time.example.org/time/time.php";
    GameWorld g(std::move(setup));
    g.rt.runFor(0.1);
    EXPECT_EQ(g.save->networkDateTime, DateTime::fromCivilOrZero(2024, 5, 1, 23, 59, 58));
    EXPECT_EQ(fake.requestCount("/time/time.php"), 1);

    auto failing = std::make_unique<FakeHttpClient>();
    failing->failAll("Cannot resolve destination host");
    GameSetup down;
    down.http = std::move(failing);
    down.gameTimeUrl = "https://time.example.org/time/time.php";
    GameWorld offline(std::move(down));
    offline.rt.runFor(0.1);
    EXPECT_TRUE(offline.save->networkDateTime.isZero());
    EXPECT_TRUE(offline.rt.log().contains("Ошибка: Cannot resolve destination host"));
}

// ---------------------------------------------------------------------------------------------
// A process killed in the middle of its autosaves

// Every key of the catalogue holds the save number n (dates: n seconds after a fixed moment), so
// a store that mixes two saves shows it at once.
void writeNumberedSave(GameWorld& g, std::int32_t n) {
    if (auto* clock = g.rt.manualDeviceClock())
        clock->set(testsupport::defaultLocalStart() + TimeSpan::seconds(n));
    testsupport::forEachStoredKey(g.rt.statics<SaveCatalog>(), [n](const SaveSection&, const SaveKey& key) {
        key.set(testsupport::numberedValue(key, n));
    });
}

// The save number every catalogue key of the store shows; a key showing another one fails.
std::int32_t checkedSaveNumber(PrefStore& store) {
    const std::int32_t n = store.getInt("lvl", -1);
    GameWorld probe;
    writeNumberedSave(probe, n);
    const GuardSettings& guard = probe.rt.statics<GuardSettings>();
    testsupport::forEachStoredKey(
        probe.rt.statics<SaveCatalog>(), [&](const SaveSection&, const SaveKey& key) {
            const SaveRead r = key.read(store, guard);
            EXPECT_TRUE(r.status == SaveRead::Status::Ok && r.value == key.get())
                << key.storeKey() << " is not from save " << n << ": " << r.value.asText();
        });
    return n;
}

// The child: saves numbered states one after another, from `first` on, one commit per frame, with
// a backup every twenty saves, and tells the parent through the pipe once the first commit is on
// disk. The store writes on the game's thread or, as the game's own does, in the background.
[[noreturn]] void keepSaving(const std::string& path, std::int32_t first, int readyFd, bool background) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that was stopped itself
    std::string error;
    auto store = SqlitePrefStore::open(path, error, background);
    if (!store) _exit(3);
    SqlitePrefStore* sqlite = store.get();
    StoreBackups backups(std::filesystem::path(path).parent_path().string() + "/backups");
    GameSetup setup;
    setup.store = std::move(store);
    GameWorld g(std::move(setup));
    // Let the start-up finish first: its load and offline progress would rewrite the numbered state.
    g.rt.runFor(2.0);
    for (std::int32_t n = first;; ++n) {
        writeNumberedSave(g, n);
        g.save->SaveGame();
        g.rt.frame(1.0 / 60);
        if (n % 20 == 0) backups.take(*sqlite, testsupport::defaultLocalStart(), error);
        if (n == first) {
            if (!sqlite->flush()) _exit(5);
            const char ready = 1;
            if (write(readyFd, &ready, 1) != 1) _exit(4);
            close(readyFd);
        }
    }
}

TEST(SaveCrash, AKilledProcessLeavesExactlyOneEarlierSave) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tenfold-save-crash-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    std::random_device entropy;
    const unsigned seed = entropy();
    std::mt19937 pick(seed);
    SCOPED_TRACE("kill delays from seed " + std::to_string(seed));

    std::int32_t last = 0;
    // A handful of kills here; scripts/soak runs a hundred times as many.
    const int rounds = 6 * testsupport::soakScale();
    for (int round = 0; round < rounds; ++round) {
        const bool background = round % 2 == 1;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            keepSaving(path, last + 1, fds[1], background);
        }
        close(fds[1]);
        char ready = 0;
        ASSERT_EQ(read(fds[0], &ready, 1), 1) << "the saving process did not get going";
        close(fds[0]);
        usleep(std::uniform_int_distribution<useconds_t>(1000, 150000)(pick));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving process ended on its own";

        std::string error;
        auto reopened = SqlitePrefStore::open(path, error);
        ASSERT_TRUE(reopened) << error;
        const std::int32_t n = checkedSaveNumber(*reopened);
        EXPECT_GT(n, last) << "round " << round << (background ? ", written in the background" : "");
        last = n;
        // A backup the kill interrupted is only a scratch file: every backup there is whole.
        for (const auto& b : StoreBackups((dir / "backups").string()).list(true))
            EXPECT_TRUE(b.check.ok()) << "round " << round << ": " << b.check.message;
        if (HasFailure()) break;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tenfold
