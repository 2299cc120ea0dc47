/*
 * Holds a preference store to committing only the keys whose value really changed, whether they
 * are written by name alone or through a kept slot. The tests write through the public setters;
 * commit() then hands the pending changes to persist(), where RecordingStore notes their keys, and
 * the tests compare those sets with what they expect. The last test puts the same recorder under a
 * whole game, so real saves pass through it. Steps within a test share one store and build on the
 * values left before them, so their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/PrefStore.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

// A store in memory that keeps the keys of every commit it was handed.
class RecordingStore : public PrefStore {
public:
    // One entry per call of persist(), oldest first. A commit with nothing pending adds none,
    // which is how the tests tell a skipped commit from an empty one.
    std::vector<std::set<std::string>> commits;

protected:
    // The values are dropped, as only the keys matter here. Returning true reports the write as
    // done.
    bool persist(const PrefChanges& changes) override {
        // The entry is added before the loop, so a commit handed over without keys would still
        // show in the count.
        std::set<std::string>& keys = commits.emplace_back();
        for (const auto& [key, value] : changes.keys) keys.insert(key);
        return true;
    }
};

TEST(PrefStore, AWriteOfTheHeldValueIsNotCommitted) {
    RecordingStore store;
    store.setInt("lvl", 5);
    store.setFloat("volume", 0.0f);
    store.setString("ExitTime", "2026-01-01 12:00:00");
    ASSERT_TRUE(store.commit());
    ASSERT_EQ(store.commits.size(), 1u);

    // The same values again: nothing to commit, and no commit reaches the back end.
    store.setInt("lvl", 5);
    store.setFloat("volume", 0.0f);
    store.setString("ExitTime", "2026-01-01 12:00:00");
    EXPECT_FALSE(store.hasPendingChanges());
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(store.commits.size(), 1u);

    struct Case {
        const char* what;
        void (*write)(PrefStore&);
        std::set<std::string> committed;
    };
    // The rows run in this order on one store, and a row starts from what the last one left: lvl
    // goes from 5 to 6 and then to the text "6", volume from 0.0 to -0.0. Moving a row can turn
    // its write into one of the held value.
    const Case cases[] = {
        {"a changed value", [](PrefStore& s) { s.setInt("lvl", 6); }, {"lvl"}},
        {"-0.0 is another pattern than 0.0", [](PrefStore& s) { s.setFloat("volume", -0.0f); }, {"volume"}},
        {"the same number as another kind", [](PrefStore& s) { s.setString("lvl", "6"); }, {"lvl"}},
        {"changed and changed back within one commit",
         [](PrefStore& s) {
             // A write is compared with the value held at that moment, not with the last committed
             // one. Both writes here differ from what they replace, so the key is committed
             // although it ends where it began.
             s.setString("ExitTime", "later");
             s.setString("ExitTime", "2026-01-01 12:00:00");
         },
         {"ExitTime"}},
        {"written again after a delete",
         [](PrefStore& s) {
             // The delete leaves no held value, so writing the very same -0.0 counts as a change.
             s.deleteKey("volume");
             s.setFloat("volume", -0.0f);
         },
         {"volume"}},
    };
    for (const Case& c : cases) {
        const std::size_t before = store.commits.size();
        c.write(store);
        ASSERT_TRUE(store.commit()) << c.what;
        ASSERT_EQ(store.commits.size(), before + 1) << c.what;
        EXPECT_EQ(store.commits.back(), c.committed) << c.what;
    }

    // A NaN written twice with the same pattern is the same value.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN is unequal to itself under ==, so comparing as numbers would make this key change on
    // every save. Comparing the bits avoids that, and also tells -0.0 from 0.0.
    store.setFloat("volume", nan);
    ASSERT_TRUE(store.commit());
    store.setFloat("volume", nan);
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(std::isnan(store.getFloat("volume")));

    // After a clear every write counts again.
    store.deleteAll();
    store.setInt("lvl", 6);
    EXPECT_TRUE(store.hasPendingChanges());
    EXPECT_EQ(store.getInt("lvl"), 6);
}

// A kept slot reads and writes what the key does, after deletes, clears, copies and on another store.
TEST(PrefStore, AKeptSlotFollowsItsKeyThroughDeletesAndOtherStores) {
    RecordingStore store;
    // A slot starts unbound and is passed along with its key, so the store can look the key up
    // again when what the slot remembers no longer holds.
    PrefSlot lvl, text;
    store.setInt(lvl, "lvl", 5);
    store.setString(text, "name", "Ann");
    store.setInt("other", 1);
    ASSERT_TRUE(store.commit());
    store.setInt(lvl, "lvl", 5);
    store.setString(text, "name", "Ann");
    EXPECT_FALSE(store.hasPendingChanges());
    store.setInt(lvl, "lvl", 6);
    ASSERT_TRUE(store.commit());
    EXPECT_EQ(store.commits.back(), std::set<std::string>{"lvl"});
    EXPECT_EQ(store.getInt("lvl"), 6);

    store.deleteKey("other");  // any delete: the slot looks again
    EXPECT_EQ(store.getInt(lvl, "lvl"), 6);
    // Now the slot's own key goes: the read must give the default -1, not the 6 it found before.
    store.deleteKey("lvl");
    EXPECT_EQ(store.getInt(lvl, "lvl", -1), -1);
    store.setInt(lvl, "lvl", 6);
    EXPECT_EQ(store.getInt("lvl"), 6);
    store.deleteAll();
    EXPECT_EQ(store.getString("name"), "");
    EXPECT_EQ(store.getInt(lvl, "lvl", -1), -1);
    store.setString(text, "name", "Ann");
    EXPECT_EQ(store.getString("name"), "Ann");
    ASSERT_TRUE(store.commit());
    // The clear also drops what was pending before it, so the earlier changes to other and lvl are
    // not among the keys; only name, written afterwards, is.
    EXPECT_EQ(store.commits.back(), std::set<std::string>{"name"});

    // The same slot on another store, then on a copy that outlives the store it came from.
    auto second = std::make_unique<MemoryPrefStore>();
    // The slot was last used on the first store. It must notice the change of store, or "Bob"
    // would land there.
    second->setString(text, "name", "Bob");
    EXPECT_EQ(store.getString("name"), "Ann");
    EXPECT_EQ(second->getString("name"), "Bob");
    auto copy = std::make_unique<MemoryPrefStore>(*second);
    copy->setString(text, "name", "Cid");
    EXPECT_EQ(second->getString("name"), "Bob");
    // With the source gone, a slot still pointing into it would write to freed memory.
    second.reset();
    copy->setString(text, "name", "Dan");
    EXPECT_EQ(copy->getString("name"), "Dan");

    std::vector<std::string> heard;
    store.onKeyTouched = [&heard](std::string_view key) { heard.emplace_back(key); };
    // A read through a slot still reports its key, once, even though lvl is absent by now.
    store.getInt(lvl, "lvl");
    EXPECT_EQ(heard, std::vector<std::string>{"lvl"});
}

TEST(PrefStore, ASaveCommitsOnlyWhatChangedSinceTheLastOne) {
    auto recording = std::make_unique<RecordingStore>();
    // Taken before the pointer is moved into the setup. The move hands over ownership but leaves
    // the object in place, so the reference holds as long as the game does.
    RecordingStore& store = *recording;
    testsupport::GameSetup setup;
    setup.store = std::move(recording);
    testsupport::GameWorld game(std::move(setup));
    game.setCurrency(&Money::silver, 10);
    game.save->SaveGame();
    // If the save has already committed, this call adds no entry, so back() is the save's commit
    // either way.
    ASSERT_TRUE(store.commit());
    ASSERT_FALSE(store.commits.empty());
    const std::size_t wholeSave = store.commits.back().size();
    // Shows that a full save is large, which gives the bound of 10 keys below its meaning.
    EXPECT_GT(wholeSave, 100u);

    game.save->SaveGame();
    EXPECT_FALSE(store.hasPendingChanges()) << "a save of an unchanged game rewrites keys";

    game.fight().lvl = 7;
    game.hero(1).lvlNow = 3;
    game.save->SaveGame();
    ASSERT_TRUE(store.commit());
    const std::set<std::string>& changed = store.commits.back();
    EXPECT_TRUE(changed.count("lvl"));
    EXPECT_LT(changed.size(), 10u);
}

}  // namespace
}  // namespace tenfold
