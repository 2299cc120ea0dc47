// Every key the game reads, writes or deletes in its store is one the save catalogue declares: the
// example scenarios and an autoplay run (with its visits and quits) touch no other.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "autoplay/Autoplayer.h"
#include "core/SafePrefs.h"
#include "core/SaveCatalog.h"
#include "devtools/ScenarioRunner.h"
#include "scenes/GameSession.h"

namespace tenfold::testing {
namespace {

struct KeyWatch {
    std::set<std::string> touched;
    std::set<std::string> declared;

    void watch(SessionOptions& o) {
        o.onStoreOpened = [this](PrefStore& store) {
            store.onKeyTouched = [this](std::string_view key) { touched.emplace(key); };
        };
    }
    // The catalogue of the running game; the keys of every start are the same, the roster and the
    // content being the same.
    void learn(Runtime& rt) {
        for (const auto& section : rt.statics<SaveCatalog>().sections())
            for (const auto& key : section->keys()) {
                declared.insert(key->storeKey());
                // A guarded value is kept under its key's hash, its check beside it.
                if (key->kind() == SaveKind::GuardedBig) {
                    declared.insert(SafePrefs::StringHash(key->storeKey()));
                    declared.insert(SafePrefs::CompanionKey(key->storeKey()));
                }
            }
    }
    std::string undeclared() const {
        std::string out;
        for (const std::string& k : touched)
            if (!declared.count(k)) out += " \"" + k + "\"";
        return out;
    }
};

std::unique_ptr<GameSession> open(KeyWatch& watch, int startScene) {
    SessionOptions o;
    o.contentDir = TENFOLD_SOURCE_DIR "/content";
    o.startScene = startScene;
    watch.watch(o);
    std::string error;
    auto session = GameSession::open(o, error);
    EXPECT_TRUE(session) << error;
    return session;
}

TEST(StoredKeys, TheExampleScenariosTouchOnlyDeclaredKeys) {
    for (const char* name : {"chests.jsonl", "daily-boss.jsonl", "elevate-and-draw.jsonl", "heroes.jsonl",
                             "quest-reward.jsonl", "reproduce-save.jsonl", "shop.jsonl", "tutorial.jsonl"}) {
        KeyWatch watch;
        auto session = open(watch, std::string(name) == "tutorial.jsonl" ? 0 : 1);
        ASSERT_TRUE(session);
        devtools::ScenarioRunner runner(*session);
        runner.output = [](const std::string&) {};
        std::string error;
        EXPECT_TRUE(runner.runFile(TENFOLD_SOURCE_DIR "/examples/scenarios/" + std::string(name), error))
            << name << ": " << error;
        if (session->hasRuntime()) watch.learn(session->runtime());
        EXPECT_FALSE(watch.touched.empty()) << name;
        EXPECT_EQ(watch.undeclared(), "") << name;
    }
}

TEST(StoredKeys, AnAutoplayRunTouchesOnlyDeclaredKeys) {
    for (const char* policy : {"active", "idle"}) {
        KeyWatch watch;
        auto session = open(watch, 1);
        ASSERT_TRUE(session);
        session->setNetworkTime(session->runtime().deviceClock().now());
        autoplay::Autoplayer player(*session, *autoplay::Policy::named(policy));
        std::string error;
        EXPECT_TRUE(player.run(1.5, error)) << error;
        if (session->hasRuntime()) watch.learn(session->runtime());
        EXPECT_EQ(watch.undeclared(), "") << policy;
    }
}

}  // namespace
}  // namespace tenfold::testing
