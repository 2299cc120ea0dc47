// The declared save catalogue as a whole: every key survives a save and the next start, the reset
// gives every key its declared value, `inspect` explains every key, and a profile written by an
// earlier build loads to the state that build showed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "devtools/GameState.h"
#include "persistence/Reseter.h"
#include "platform/SqlitePrefStore.h"
#include "scenes/GameSession.h"
#include "support/CatalogValues.h"
#include "support/GameFixture.h"

namespace tenfold {
namespace {

using testsupport::GameWorld;

// Gives every key a value of its own (the i-th key gets one derived from 1000 + i).
std::map<std::string, SaveValue> giveEveryKeyAValue(GameWorld& g) {
    std::map<std::string, SaveValue> given;
    std::int64_t i = 0;
    testsupport::forEachStoredKey(g.rt.statics<SaveCatalog>(), [&](const SaveSection&, const SaveKey& key) {
        key.set(testsupport::numberedValue(key, 1000 + i++));
    });
    // Read back after all sets: some keys show another key's value (the best level ever saved).
    testsupport::forEachStoredKey(g.rt.statics<SaveCatalog>(), [&](const SaveSection&, const SaveKey& key) {
        given.emplace(key.storeKey(), key.get());
    });
    return given;
}

TEST(SaveCatalog, EveryDeclaredKeyComesBackAtTheNextStart) {
    GameWorld g;
    const auto given = giveEveryKeyAValue(g);
    ASSERT_FALSE(given.empty());
    g.save->SaveGame();

    auto next = g.reopen();
    next->save->LoadGame();
    std::size_t checked = 0;
    testsupport::forEachStoredKey(next->rt.statics<SaveCatalog>(),
                                  [&](const SaveSection& s, const SaveKey& key) {
                                      ASSERT_TRUE(given.count(key.storeKey())) << key.storeKey();
                                      EXPECT_EQ(key.get().asText(), given.at(key.storeKey()).asText())
                                          << s.name() << ": " << key.storeKey();
                                      ++checked;
                                  });
    EXPECT_EQ(checked, given.size());
}

TEST(SaveCatalog, TheFullResetGivesEveryKeyItsDeclaredValue) {
    GameWorld g;
    const auto given = giveEveryKeyAValue(g);
    g.rt.createObject("Tools").addComponent<Reseter>().ResetAll();
    for (const auto& section : g.rt.statics<SaveCatalog>().sections())
        for (const auto& key : section->keys()) {
            if (!key->bound()) continue;
            if (key->resetValue()) {
                EXPECT_EQ(key->get().asText(), key->resetValue()->asText()) << key->storeKey();
            } else if (given.count(key->storeKey())) {
                EXPECT_EQ(key->get().asText(), given.at(key->storeKey()).asText())
                    << key->storeKey() << " has no reset value and must stay";
            }
        }
    // The reset saves at once.
    EXPECT_EQ(g.store().getInt("lvl"), 1);
}

struct CliResult {
    int exitCode = -1;
    std::string out;
};

CliResult cli(const std::string& args) {
    const std::string cmd = std::string(TENFOLD_BINARY_DIR "/tools/tenfold-cli ") + args + " 2>/dev/null";
    CliResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), p)) r.out += buf.data();
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::filesystem::path freshFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(SaveCatalog, InspectExplainsEveryStoredKey) {
    const auto dir = freshFolder("tenfold-inspect-all");
    {
        std::string error;
        auto store = SqlitePrefStore::open((dir / "tenfold.db").string(), error);
        ASSERT_TRUE(store) << error;
        testsupport::GameSetup setup;
        setup.store = std::move(store);
        GameWorld g(std::move(setup));
        g.save->LoadGame();  // writes the mark of the guarded format
        giveEveryKeyAValue(g);
        g.save->SaveGame();
        g.rt.sendQuit();
    }
    const CliResult r = cli("--profile " + dir.string() + " --json inspect");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto d = nlohmann::json::parse(r.out);
    EXPECT_TRUE(d["other"].empty()) << d["other"].dump();
    EXPECT_TRUE(d["problems"].empty()) << d["problems"].dump();
    std::set<std::string> shown;
    for (const auto& [name, section] : d["sections"].items()) {
        for (const auto& [key, entry] : section["keys"].items()) shown.insert(key);
        if (section.contains("elements"))
            for (const auto& element : section["elements"])
                for (const auto& [key, entry] : element["keys"].items()) shown.insert(key);
    }
    GameWorld probe;
    testsupport::forEachStoredKey(
        probe.rt.statics<SaveCatalog>(), [&](const SaveSection&, const SaveKey& key) {
            EXPECT_TRUE(shown.count(key.storeKey())) << key.storeKey() << " is not shown by inspect";
        });
    std::filesystem::remove_all(dir);
}

// The profile was written by the build before the catalogue was declared by section (the
// scenario beside it shows how); state.json is what that build's `state` showed 2 s after
// opening it, less the two values that follow the damage ticks frame by frame. The game runs on
// the roster and the artifacts that build shipped (roster.json and artifacts.json beside it), since
// the damage and the artifact caps it shows follow from their figures, which balancing changes.
TEST(SaveCatalog, AProfileOfTheEarlierBuildLoadsToTheSameState) {
    const std::filesystem::path fixture = TENFOLD_SOURCE_DIR "/tests/fixtures/earlier-profile";
    const auto dir = freshFolder("tenfold-earlier-profile");
    std::filesystem::copy_file(fixture / "tenfold.db", dir / "tenfold.db");
    const auto content = dir / "content";
    std::filesystem::copy(TENFOLD_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
    for (const char* file : {"roster.json", "artifacts.json"})
        std::filesystem::copy_file(fixture / file, content / file,
                                   std::filesystem::copy_options::overwrite_existing);
    std::ifstream expectedFile(fixture / "state.json");
    const auto expected = nlohmann::json::parse(expectedFile);

    SessionOptions options;
    options.profileDir = dir.string();
    options.contentDir = content.string();
    std::string error;
    auto session = GameSession::open(options, error);
    ASSERT_TRUE(session) << error;
    session->runtime().runFor(2.0);
    auto state = devtools::stateToJson(session->runtime());
    state["fight"].erase("enemyHPNow");
    state["achievements"]["counters"].erase("wimp");
    // Later builds may add fields; every field the earlier build showed stays as it was.
    for (const auto& [field, value] : expected.items())
        EXPECT_EQ(state[field], value) << field << ": " << nlohmann::json::diff(value, state[field]).dump(1);
    session.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tenfold
